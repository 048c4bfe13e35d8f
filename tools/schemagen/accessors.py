"""Names the accessors of a field."""

import re
from dataclasses import dataclass

from .kinds import FIXED_REALS, KINDS, OPEN_REALS, Accessor
from .model import Field, capitalised
from .text import RUNTIME

# Written out in full, since a schema may have classes of the same names.
SDK_TYPE = re.compile(r"(?<![\w:{])(Array|Configuration|Handle|Result|String|Vector)\b")
DECLARATION = re.compile(r"(?P<result>\S+) (?P<signature>\w+\((?P<parameters>.*)\).*)")


@dataclass(frozen=True)
class Member:
    declaration: str
    definition: str


def stem_of(field: Field) -> str:
    return field.stem or capitalised(field.name.removesuffix(KINDS[field.kind].suffix))


def plural_of(stem: str) -> str:
    if stem.endswith("y"):
        return stem[:-1] + "ies"
    return stem if stem.endswith("s") else stem + "s"


def accessors_of(field: Field) -> list[Accessor]:
    if not field.accessors:
        return []
    if field.kind == "double" and field.length is not None:
        return FIXED_REALS if field.length else OPEN_REALS
    return KINDS[field.kind].accessors


def fill_in(pattern: str, field: Field) -> str:
    return SDK_TYPE.sub(r"dravo_api::\1", pattern).format(
        stem=stem_of(field),
        plural=plural_of(stem_of(field)),
        child=field.holds_elements and field.classes[0].cpp_name,
        enum=field.enum and field.enum.cpp_name,
        class_key=field.class_key,
        length=field.length,
    )


def member_of(field: Field, accessor: Accessor) -> Member:
    declaration = fill_in(accessor.declaration, field)
    parts = DECLARATION.fullmatch(declaration.replace(" = nullptr", ""))
    arguments = ["*this", f'"{field.key}"', *re.findall(r"(\w+)(?:,|$)", parts["parameters"])]
    if accessor.extra_argument:
        arguments.append(fill_in(accessor.extra_argument, field))
    call = f"{RUNTIME}::{fill_in(accessor.function, field)}({', '.join(arguments)})"
    body = call if parts["result"] == "void" else f"return {call}"
    return Member(f"{declaration};", f"{parts['result']} {field.owner.name}::{parts['signature']} {{ {body}; }}")


def members_of(field: Field) -> list[Member]:
    return [member_of(field, accessor) for accessor in accessors_of(field)]
