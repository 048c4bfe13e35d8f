"""Checks that each room of the library includes only rooms below it, and never the host's side for programs.

usage: check_rooms.py SOURCE_FOLDER
"""

import re
import sys
from pathlib import Path

# Lowest first. The rooms of one level do not use each other; "." is the top folder.
LEVELS = [
    ["support"],
    ["values"],
    ["objects"],
    ["adapters"],
    ["references"],
    ["representations"],
    ["documents"],
    ["configuration"],
    ["comparison", "markup", "reports", "validation", "requirements"],
    ["."],
]
LEVEL_OF = {room: level for level, rooms in enumerate(LEVELS) for room in rooms}
FOR_PROGRAMS_ONLY = {"kqhost/model.h", "kqhost/settings.h"}


def is_allowed(room, header):
    used = header.split("/")[0]
    return header not in FOR_PROGRAMS_ONLY and (used == room or LEVEL_OF.get(used, -1) < LEVEL_OF[room])


def faults_of(folder, source):
    room = source.parent.relative_to(folder).as_posix()
    headers = re.findall(r'^#include "(.+)"', source.read_text(encoding="utf-8"), re.MULTILINE)
    return [f"{source} includes {header}" for header in headers if not is_allowed(room, header)]


def main(folder):
    sources = [*folder.rglob("*.h"), *folder.rglob("*.cpp")]
    if not sources:
        return f"no sources in {folder}"
    return "\n".join(fault for source in sorted(sources) for fault in faults_of(folder, source)) or 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
