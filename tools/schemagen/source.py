"""Writes a binding's source file: one line for each member, and the tables that the SDK learns the classes from."""

from .accessors import members_of
from .kinds import KINDS
from .model import Class, Enum, Field, Schema
from .text import RUNTIME, file_text, indented, literal, namespace


def source_text(schema: Schema) -> str:
    enums, classes = schema.enums.values(), schema.classes.values()
    identity = ", ".join(map(literal, (schema.version, schema.uri, schema.prefix)))
    registrations = [[f"constexpr {RUNTIME}::SchemaInfo schema{{{identity}}};"], *map(registration, classes)]
    definitions = [
        *map(enum_definition, enums),
        *map(class_definition, classes),
        namespace("", registrations),
    ]
    return file_text(
        [f'#include "{schema.header}"'],
        ['#include "schema_runtime.h"'],
        namespace(schema.namespace, definitions),
    )


def enum_definition(enum: Enum) -> list[str]:
    name, table = f"e{enum.name}", f"dravoEnumValues{enum.name}"
    text_types = ("const char*", "const dravo_api::String&")
    return [
        f"constexpr const char* {table}[] = {{{', '.join(map(literal, enum.values))}, nullptr}};",
        *(
            f"{name}::{name}({text} text) {{ {RUNTIME}::initEnum(*this, {table}, text); }}"
            for text in text_types
        ),
        f"int {name}::Set(const char* text) {{ return {RUNTIME}::setEnum(*this, {table}, text); }}",
        f"int {name}::Set(const dravo_api::String& text) {{ return {RUNTIME}::setEnum(*this, text); }}",
        *(
            f"const {name}& {name}::operator=({text} text) "
            f'{{ {RUNTIME}::assignEnum(*this, text, "{name}"); return *this; }}'
            for text in text_types
        ),
        f"const char* const* {name}::Values() {{ return {table}; }}",
        f"int operator==(const {name}& a, const {name}& b) {{ return {RUNTIME}::sameEnum(a, b); }}",
        f"int operator!=(const {name}& a, const {name}& b) {{ return !(a == b); }}",
        f"int dravoFieldEnum{enum.name} = dravo_api::EnumBase::Init();",
        *(f"{name} {enum.constant(value)}{{{literal(value)}}};" for value in enum.values),
    ]


def class_definition(described: Class) -> list[str]:
    name = described.name
    return [
        f"short dravoClass{name} = dravo_api::dravoClassUnregistered;",
        f"{name}::{name}() {{ InitData(dravoClass{name}); }}",
        f"{name}::{name}(dravo_api::Object* owner) : {name}{{}} "
        f"{{ {RUNTIME}::attach(*this, owner, &{name}::InitData); }}",
        f"{name}::~{name}() = default;",
        *(member.definition for field in described.fields for member in members_of(field)),
    ]


def registration(described: Class) -> list[str]:
    name = described.name
    base = described.base.key(described.schema.qualified_bases)
    texts = ", ".join(map(literal, (name, described.type_name, base, described.equivalence)))
    return [
        f"int {name}ClassInit(void* context) {{",
        f"    constexpr {RUNTIME}::ClassInfo info{{{texts}, {RUNTIME}::make<{name}>}};",
        f"    return {RUNTIME}::registerClass(context, dravoClass{name}, schema, info, {{",
        *indented(indented(map(field_row, described.fields))),
        "    });",
        "}",
        f"const dravo_api::LinkNode {name}ClassLink{{{name}ClassInit, dravo_api::LinkNodeClassDescriptor}};",
    ]


def field_row(field: Field) -> str:
    enum = field.enum
    sdk_type = f"dravo_api::{KINDS[field.kind].sdk_type}"
    cells = {
        "name": literal(field.name),
        "type": f"{enum.schema.namespace}::dravoFieldEnum{enum.name}" if enum else sdk_type,
        "classKey": literal(field.class_key) if field.class_key else None,
        "length": field.length,
        "allowedValues": f"{enum.cpp_name}::Values()" if enum else None,
        "defaultValue": None if field.default is None else literal(field.default),
        "required": "true" if field.required else None,
    }
    return "{" + ", ".join(f".{key} = {value}" for key, value in cells.items() if value is not None) + "},"
