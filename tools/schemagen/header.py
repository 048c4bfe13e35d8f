"""Writes a binding's header. It holds declarations only, since many files include it."""

from .accessors import members_of
from .model import Class, Enum, Schema
from .text import file_text, indented, namespace, paragraphs


def header_text(schema: Schema, export: str, export_header: str) -> str:
    includes = {"dravo_api/EnumBase.h", "dravo_api/Object.h", export_header}
    if schema.extends:
        includes.add(schema.extends.header)
    classes = schema.classes.values()
    declarations = [
        [f"class {described.name};" for described in classes],
        [f"extern {export} short dravoClass{described.name};" for described in classes],
        *(enum_declaration(enum, export) for enum in schema.enums.values()),
        *(class_declaration(described, export) for described in classes),
    ]
    return file_text(
        ["#pragma once"],
        [f'#include "{path}"' for path in sorted(includes)],
        namespace(schema.namespace, declarations),
    )


def enum_declaration(enum: Enum, export: str) -> list[str]:
    name = f"e{enum.name}"
    return [
        f"class {export} {name} : public dravo_api::EnumBase {{",
        "public:",
        f"    {name}(const char* text = nullptr);",
        f"    {name}(const dravo_api::String& text);",
        "    int Set(const char* text) override;",
        "    int Set(const dravo_api::String& text) override;",
        f"    const {name}& operator=(const char* text);",
        f"    const {name}& operator=(const dravo_api::String& text);",
        "    static const char* const* Values();",
        "};",
        "",
        f"{export} int operator==(const {name}& a, const {name}& b);",
        f"{export} int operator!=(const {name}& a, const {name}& b);",
        f"extern {export} int dravoFieldEnum{enum.name};",
        *(f"extern {export} {name} {enum.constant(value)};" for value in enum.values),
    ]


def class_declaration(described: Class, export: str) -> list[str]:
    name, base = described.name, described.base
    skeleton = [
        f"{name}();",
        f"explicit {name}(dravo_api::Object* owner);",
        f"~{name}() override;",
        f"static short GetStaticClass() {{ return dravoClass{name}; }}",
    ]
    accessors = ([member.declaration for member in members_of(field)] for field in described.fields)
    return [
        f"class {export} {name} : public {base.cpp_name} {{",
        "public:",
        *indented(paragraphs([skeleton, *accessors, described.members.splitlines()])),
        "};",
    ]
