"""Reads and checks the line that describes a field."""

import re

from .kinds import KINDS
from .model import CONTENT, Class, Field
from .tables import Table

COMMON_OPTIONS = ("name", "kind", "required", "stem", "accessors")
REAL = re.compile(r"-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?")


def read_field(owner: Class, table: Table) -> Field:
    name = table.identifier(table.required("name", str))
    if any(name == other.name for ancestor in owner.lineage() for other in ancestor.fields):
        table.refuse("the class has a field of this name already")
    kind = table.required("kind", str)
    if kind not in KINDS:
        table.refuse(f"unknown kind '{kind}'")
    table.allow_only(COMMON_OPTIONS + KINDS[kind].options)

    field = Field(
        owner,
        name,
        kind,
        length=table.optional("length", int, KINDS[kind].length),
        default=table.optional("default", str),
        required=table.optional("required", bool, False),
        stem=table.identifier(table.optional("stem", str)) if "stem" in table.entries else None,
        accessors=table.optional("accessors", bool, name != CONTENT),
    )
    look_up_classes(field, table)
    look_up_enum(field, table)
    check_values(field, table)
    return field


def look_up_classes(field: Field, table: Table) -> None:
    names = table.texts("class") or (["IdObject"] if field.holds_ids else [])
    if field.holds_elements and len(names) != 1:
        table.refuse("'class' must name one class")
    for name in names:
        field.classes.append(field.owner.schema.find_class(name) or table.refuse(f"unknown class '{name}'"))


def look_up_enum(field: Field, table: Table) -> None:
    if field.kind == "enum":
        name = table.required("enum", str)
        field.enum = field.owner.schema.find_enum(name) or table.refuse(f"unknown enumeration '{name}'")


def check_values(field: Field, table: Table) -> None:
    if field.length is not None and (field.length < 0 or field.length == 1):
        table.refuse("'length' must be 0, for an open list, or at least 2")
    if field.default is not None and not is_value_of(field, field.default):
        table.refuse(f"the default '{field.default}' is no value of this field")


def is_value_of(field: Field, text: str) -> bool:
    match field.kind:
        case "enum":
            return text in field.enum.values
        case "logical":
            return text in ("true", "false")
        case "int":
            return bool(re.fullmatch(r"-?\d+", text))
        case "double" | "vector":
            reals = text.replace(",", " ").split()
            count = 1 if field.length is None else field.length
            return count in (0, len(reals)) and all(map(REAL.fullmatch, reals))
    return True
