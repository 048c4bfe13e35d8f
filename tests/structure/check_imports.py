"""Checks that the library takes from the SDK and the host exactly what imports.txt lists.

usage: check_imports.py [--update] NM LIBRARY SDK HOST

A new dependency on the platform is a decision: make it, say in docs/architecture.md why where no caller's
description names the operation, and then rewrite the list with --update.
"""

import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

LIST = Path(__file__).with_name("imports.txt")
HEADER = """\
# What libkqdravo takes from the SDK and the host: its undefined symbols that they define, demangled.
# Grouped by library, then by class or namespace, or by the prefix of a host function's name. A class's vtable and
# type information are left out: the compiler takes them for a class that is used, more or less with its options.
# Rewrite with: tests/structure/check_imports.py --update nm LIBKQDRAVO LIBDRAVO_SDK LIBKQHOST
"""
COMPILER_DATA = re.compile(r"^(?:vtable|VTT|typeinfo|typeinfo name|construction vtable|guard variable) for ")
ENTRY = re.compile(r"^\s*(?:[0-9a-fA-F]+\s+)?[A-Za-z]\s+(.+?)(?:@@?[\w.]+)?$")


def symbols(nm, library, selection):
    listing = subprocess.check_output([nm, "--dynamic", "--demangle", selection, library], text=True)
    return {entry.group(1) for entry in map(ENTRY.match, listing.splitlines()) if entry}


def qualified_name(symbol):
    """The name before the parameters."""
    depth = 0
    for position, character in enumerate(symbol):
        depth += {"<": 1, ">": -1}.get(character, 0)
        if character == "(" and depth == 0 and position > 0 and not symbol.startswith("operator", position - 8):
            return symbol[:position]
    return symbol


def group_of(symbol):
    name = qualified_name(symbol)
    parts, depth, start = [], 0, 0
    for position, character in enumerate(name):
        depth += {"<": 1, ">": -1}.get(character, 0)
        if depth == 0 and name.startswith("::", position):
            parts.append(name[start:position])
            start = position + 2
    if parts:
        return "::".join(parts)
    return name.split("_")[0] if "_" in name.strip("_") else name


def listing(nm, library, platform):
    imported = {symbol for symbol in symbols(nm, library, "--undefined-only") if not COMPILER_DATA.match(symbol)}
    claimed = set()
    lines = [HEADER]
    for owner in platform:
        offered = (imported & symbols(nm, owner, "--defined-only")) - claimed
        claimed |= offered
        groups = defaultdict(list)
        for symbol in offered:
            groups[group_of(symbol)].append(symbol)
        lines.append(f"[{Path(owner).name}]\n")
        for group in sorted(groups):
            lines.append(f"## {group}\n" + "".join(f"{symbol}\n" for symbol in sorted(groups[group])) + "\n")
    return "\n".join(line.rstrip("\n") + "\n" for line in lines)


def entries(text):
    return {line for line in text.splitlines() if line and not line.startswith(("#", "["))}


def main(arguments):
    update = arguments[:1] == ["--update"]
    nm, library, *platform = arguments[1:] if update else arguments
    actual = listing(nm, library, platform)
    if update:
        LIST.write_text(actual)
        return 0
    listed = LIST.read_text()
    if actual == listed:
        return 0
    faults = [f"new: {line}" for line in sorted(entries(actual) - entries(listed))]
    faults += [f"gone: {line}" for line in sorted(entries(listed) - entries(actual))]
    faults = faults or ["the same symbols, in another order or group"]
    return "\n".join(faults) + f"\nIf that is meant, run: {Path(__file__).name} --update " + " ".join(arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
