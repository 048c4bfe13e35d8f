"""The command line."""

import argparse
import sys
from pathlib import Path

from .header import header_text
from .reader import read_schema
from .source import source_text
from .tables import DescriptionError


def parse_arguments() -> argparse.Namespace:
    parser = argparse.ArgumentParser(prog="schemagen", description="Writes the C++ binding of a schema.")
    parser.add_argument("folder", type=Path, help="the folder that holds the description's TOML files")
    parser.add_argument("--extends", type=Path, help="the folder of the schema whose classes this one builds on")
    parser.add_argument("--output", type=Path, required=True, help="the root of the generated include paths")
    parser.add_argument("--export-macro", required=True, help="marks what the library exports")
    parser.add_argument("--export-header", required=True, help="the header that defines the macro")
    return parser.parse_args()


def write_if_changed(path: Path, text: str) -> None:
    """An unchanged file keeps its date, so that nothing is compiled again."""
    data = text.encode()
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main() -> None:
    arguments = parse_arguments()
    try:
        extended = read_schema(arguments.extends) if arguments.extends else None
        schema = read_schema(arguments.folder, extended)
    except DescriptionError as error:
        sys.exit(str(error))
    header = arguments.output / schema.header
    write_if_changed(header, header_text(schema, arguments.export_macro, arguments.export_header))
    write_if_changed(header.with_suffix(".cpp"), source_text(schema))


if __name__ == "__main__":
    main()
