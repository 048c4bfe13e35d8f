"""TOML tables that know where they stand, so that a refusal can say so."""

from __future__ import annotations

import re
import tomllib
from collections.abc import Iterable
from pathlib import Path
from typing import Any, NoReturn

TYPE_NAMES = {str: "a text", bool: "true or false", int: "a whole number", list: "a list", dict: "a table"}


class DescriptionError(Exception):
    """A fault in a description. The message starts with its place."""


class Table:
    def __init__(self, place: str, entries: Any):
        self.place = place
        if not isinstance(entries, dict):
            self.refuse("must be a table")
        self.entries = entries

    @staticmethod
    def load(path: Path) -> Table:
        try:
            return Table(str(path), tomllib.loads(path.read_text(encoding="utf-8")))
        except (tomllib.TOMLDecodeError, UnicodeDecodeError) as error:
            raise DescriptionError(f"{path}: {error}") from error

    def inner(self, label: str, entries: Any) -> Table:
        return Table(f"{self.place}: {label}", entries)

    def refuse(self, reason: str) -> NoReturn:
        raise DescriptionError(f"{self.place}: {reason}")

    def allow_only(self, keys: Iterable[str]) -> None:
        for key in sorted(self.entries.keys() - keys):
            self.refuse(f"'{key}' has no meaning here")

    def optional(self, key: str, expected: type, absent: Any = None) -> Any:
        if key not in self.entries:
            return absent
        if type(self.entries[key]) is not expected:
            self.refuse(f"'{key}' must be {TYPE_NAMES[expected]}")
        return self.entries[key]

    def required(self, key: str, expected: type) -> Any:
        if key not in self.entries:
            self.refuse(f"'{key}' is missing")
        return self.optional(key, expected)

    def texts(self, key: str) -> list[str]:
        """One text, or a list of them."""
        value = self.entries.get(key, [])
        texts = value if isinstance(value, list) else [value]
        if not all(isinstance(text, str) for text in texts):
            self.refuse(f"'{key}' must be a text or a list of texts")
        return texts

    def identifier(self, name: str) -> str:
        if not re.fullmatch(r"[A-Za-z]\w*", name, re.ASCII):
            self.refuse(f"'{name}' cannot be a name in C++")
        return name
