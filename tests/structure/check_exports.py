"""Checks that the library exports the functions of functions.txt, its public classes, and none of its internals.

usage: check_exports.py NM LIBRARY
"""

import re
import subprocess
import sys
from pathlib import Path

PUBLIC_NAME = re.compile(
    r"(dravo60|dravo_(kzw_mig|markup|mig_options|report|validation)60)::"
    r"|dravo_adapter::(KQ\w*(Adapter|Representation)|\w+DOCAdapter)\b"
    r"|KQR::Dravo::(ZJRepHandle|VZAttribute|ColorData|FieldValue|NameToAttributeValueMap|ControlString)\b"
)
# The compiler emits these wherever a visible class is used, so they belong to public classes, ours or the platform's.
TYPE_DATA = re.compile(r"(vtable|VTT|typeinfo|typeinfo name) for (KQR|dravo\w*)::")
SANITIZER_DATA = re.compile(r"__odr_asan")


def exported_symbols(nm, library):
    listing = subprocess.check_output([nm, "--dynamic", "--defined-only", "--demangle", library], text=True)
    return {line.split(" ", 2)[2] for line in listing.splitlines()}


def main(nm, library):
    functions = set(Path(__file__).with_name("functions.txt").read_text().split())
    symbols = exported_symbols(nm, library)
    allowed = (PUBLIC_NAME, TYPE_DATA, SANITIZER_DATA)
    unexpected = {symbol for symbol in symbols - functions if not any(pattern.match(symbol) for pattern in allowed)}
    faults = [f"missing: {name}" for name in sorted(functions - symbols)]
    faults += [f"unexpected: {name}" for name in sorted(unexpected)]
    return "\n".join(faults) or 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
