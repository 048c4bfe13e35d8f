"""Reads and checks the description of a schema: the TOML files of one folder."""

from pathlib import Path

from .fields import read_field
from .model import UNSET, Class, Enum, Schema
from .tables import DescriptionError, Table

SWITCHES = ("qualified_bases", "qualified_classes", "qualified_element_keys")


def read_schema(folder: Path, extends: Schema | None = None) -> Schema:
    files = [Table.load(path) for path in sorted(folder.glob("*.toml"))]
    for file in files:
        file.allow_only(("schema", "class", "enum"))
    schema = read_settings(folder, files, extends)
    for file in files:
        read_enums(schema, file)
    read_classes(schema, files)
    return schema


def read_settings(folder: Path, files: list[Table], extends: Schema | None) -> Schema:
    tables = [file.inner("schema", file.entries["schema"]) for file in files if "schema" in file.entries]
    if len(tables) != 1:
        raise DescriptionError(f"{folder}: exactly one file must have a [schema] table")
    table = tables[0]
    table.allow_only(("namespace", "name", "uri", "prefix", "version", *SWITCHES))
    namespace = table.identifier(table.required("namespace", str))
    return Schema(
        name=table.identifier(table.optional("name", str, namespace)),
        namespace=namespace,
        uri=table.required("uri", str),
        prefix=table.optional("prefix", str, ""),
        version=table.required("version", str),
        extends=extends,
        **{switch: table.optional(switch, bool, False) for switch in SWITCHES},
    )


def read_enums(schema: Schema, file: Table) -> None:
    enums = file.optional("enum", dict, {})
    for name in enums:
        table = file.inner(f"enumeration {name}", enums)
        if name in schema.enums:
            table.refuse("is described twice")
        enum = Enum(schema, table.identifier(name), [UNSET, *table.texts(name)])
        if len({table.identifier(enum.constant(value)) for value in enum.values}) != len(enum.values):
            table.refuse("two of its values have the same name")
        schema.enums[name] = enum


def read_classes(schema: Schema, files: list[Table]) -> None:
    tables = class_tables(files)
    for name in tables:
        add_class(schema, name, tables)
    for name, described in schema.classes.items():
        read_fields(described, tables[name])


def class_tables(files: list[Table]) -> dict[str, Table]:
    tables = {}
    for file in files:
        for name, entries in file.optional("class", dict, {}).items():
            table = file.inner(f"class {name}", entries)
            table.allow_only(("base", "type", "equivalence", "fields", "members"))
            if name in tables:
                table.refuse("is described twice")
            tables[table.identifier(name)] = table
    return tables


def add_class(schema: Schema, name: str, tables: dict[str, Table], waiting: tuple[str, ...] = ()) -> None:
    """Adds its bases first. `waiting` are the derived classes that led here."""
    if name in schema.classes:
        return
    table = tables[name]
    if name in waiting:
        table.refuse("derives from itself")
    base_name = table.required("base", str)
    if base_name in tables:
        add_class(schema, base_name, tables, (*waiting, name))
    base = schema.find_class(base_name) or table.refuse(f"unknown base '{base_name}'")
    equivalence = table.optional("equivalence", str, "")
    if equivalence and all(ancestor.name != equivalence for ancestor in base.lineage()):
        table.refuse(f"the equivalence class '{equivalence}' is none of its bases")
    type_name = table.optional("type", str, f"{name}Type")
    schema.classes[name] = Class(schema, name, base, type_name, equivalence, table.optional("members", str, ""))


def read_fields(owner: Class, table: Table) -> None:
    for number, entries in enumerate(table.optional("fields", list, []), start=1):
        label = entries.get("name", number) if isinstance(entries, dict) else number
        owner.fields.append(read_field(owner, table.inner(f"field {label}", entries)))
