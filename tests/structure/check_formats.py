"""Checks that the platform names none of the handle formats that the library defines.

usage: check_formats.py PLATFORM_FOLDER HANDLES_HEADER

A real SDK serves any adapter, so it cannot know the library's formats, and the host knows no handles at all. Only the
base schemas' enumerations may list the names, as values that a document may hold.
"""

import re
import sys
from pathlib import Path

FORMAT = re.compile(r'^constexpr const char\* \w+ = "(\w+)";', re.MULTILINE)
SECTION = re.compile(r"^\s*\[(.*)\]\s*$")


def formats_of(header):
    """The names of the namespace handleFormat."""
    text = header.read_text(encoding="utf-8")
    start = text.index("namespace handleFormat {")
    return FORMAT.findall(text[start : text.index("}", start)])


def names_in(line, names):
    return [name for name in names if re.search(rf"(?<!\w){re.escape(name)}(?!\w)", line)]


def faults_of(source, root, names):
    faults = []
    in_enumerations = False
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        section = SECTION.match(line) if source.suffix == ".toml" else None
        if section:
            in_enumerations = section.group(1) == "enum"
        elif not in_enumerations:
            faults += [f"{source.relative_to(root)}:{number} names {name}" for name in names_in(line, names)]
    return faults


def main(platform, header):
    names = formats_of(header)
    if not names:
        return f"no handle formats in {header}"
    sources = sorted(path for path in platform.rglob("*") if path.is_file())
    if not sources:
        return f"no sources in {platform}"
    return "\n".join(fault for source in sources for fault in faults_of(source, platform.parent, names)) or 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]), Path(sys.argv[2])))
