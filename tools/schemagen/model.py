"""A schema whose description has been checked, and whose names have been looked up."""

from __future__ import annotations

from collections.abc import Iterator
from dataclasses import dataclass, field

UNSET = "unset"
"""The first value of every enumeration."""

CONTENT = "Content"
"""The field that is an element's text."""


def capitalised(word: str) -> str:
    return word[:1].upper() + word[1:]


@dataclass(eq=False)
class Schema:
    name: str
    namespace: str
    uri: str = ""
    prefix: str = ""
    version: str = ""
    qualified_bases: bool = False
    qualified_classes: bool = False
    qualified_element_keys: bool = False
    extends: Schema | None = None
    classes: dict[str, Class] = field(default_factory=dict)
    """Each class stands after its base."""
    enums: dict[str, Enum] = field(default_factory=dict)

    @property
    def header(self) -> str:
        return f"{self.namespace}/{self.name}.h"

    def find_class(self, name: str) -> Class | None:
        if name in self.classes:
            return self.classes[name]
        if self.extends:
            return self.extends.find_class(name)
        return OBJECT if name == OBJECT.name else None

    def find_enum(self, name: str) -> Enum | None:
        return self.enums.get(name) or (self.extends and self.extends.find_enum(name))


@dataclass(eq=False)
class Enum:
    schema: Schema
    name: str
    values: list[str]

    @property
    def cpp_name(self) -> str:
        return f"{self.schema.namespace}::e{self.name}"

    def constant(self, value: str) -> str:
        words = "".join(letter if letter.isalnum() else " " for letter in value).split()
        return f"e{self.name}{''.join(map(capitalised, words))}"


@dataclass(eq=False)
class Class:
    schema: Schema
    name: str
    base: Class | None = None
    type_name: str = ""
    equivalence: str = ""
    members: str = ""
    fields: list[Field] = field(default_factory=list)

    @property
    def cpp_name(self) -> str:
        return f"{self.schema.namespace}::{self.name}"

    def key(self, qualified: bool) -> str:
        """The name by which the SDK is told of this class."""
        return f"{self.schema.uri}:{self.name}" if qualified and self.schema.uri else self.name

    def lineage(self) -> Iterator[Class]:
        yield self
        if self.base:
            yield from self.base.lineage()


@dataclass(eq=False)
class Field:
    owner: Class
    name: str
    kind: str
    classes: list[Class] = field(default_factory=list)
    enum: Enum | None = None
    length: int | None = None
    default: str | None = None
    required: bool = False
    stem: str | None = None
    accessors: bool = True

    @property
    def holds_elements(self) -> bool:
        return self.kind in ("element", "elements")

    @property
    def holds_ids(self) -> bool:
        return self.kind in ("idref", "idrefs")

    @property
    def key(self) -> str:
        """The name by which an accessor asks the SDK for this field."""
        qualified = self.holds_elements and self.owner.schema.qualified_element_keys
        return f"{self.owner.key(True)}:{self.name}" if qualified else self.name

    @property
    def class_key(self) -> str:
        """Its enumeration, or the classes that it holds or points at, as the SDK is told of them."""
        if self.enum:
            return self.enum.name
        qualified = self.holds_ids or self.owner.schema.qualified_classes
        return " ".join(target.key(qualified) for target in self.classes)


OBJECT = Class(Schema("dravo_api", "dravo_api"), "Object")
