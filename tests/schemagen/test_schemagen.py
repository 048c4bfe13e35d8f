"""Runs the generator as the build does. What the generated code does is tested in tests/schemas."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SETTINGS = '[schema]\nnamespace = "toys"\nuri = "urn:toys"\nversion = "1.0"\n'


def toy(fields: str) -> str:
    return f'[class.Toy]\nbase = "IdObject"\nfields = [{fields}]\n[enum]\nSize = ["small", "large"]\n'


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.output = self.folder / "generated"
        self.description = self.folder / "toys.toml"
        (self.folder / "schema.toml").write_text(SETTINGS)

    def generate(self, description: str, hash_seed: int = 0) -> subprocess.CompletedProcess:
        self.description.write_text(description)
        command = [sys.executable, "-B", "-m", "schemagen", self.folder, "--output", self.output]
        command += ["--extends", ROOT / "platform/sdk/schemas/dravo60"]
        command += ["--export-macro", "TOYS_API", "--export-header", "toys/export.h"]
        environment = os.environ | {"PYTHONHASHSEED": str(hash_seed)}
        return subprocess.run(command, cwd=ROOT / "tools", env=environment, capture_output=True, text=True)

    def assert_refused(self, description: str, message: str):
        with self.subTest(message):
            run = self.generate(description)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stderr, f"{self.description}: {message}\n")
            self.assertFalse(self.output.exists())

    def test_a_faulty_field_is_refused_with_its_file_class_and_name(self):
        cases = [
            ('kind = "colour"', "unknown kind 'colour'"),
            ("required = true", "'kind' is missing"),
            ('kind = "element", class = "Wheel"', "unknown class 'Wheel'"),
            ('kind = "elements"', "'class' must name one class"),
            ('kind = "uris", class = ["Toy", "Wheel"]', "unknown class 'Wheel'"),
            ('kind = "enum", enum = "Shape"', "unknown enumeration 'Shape'"),
            ('kind = "enum", enum = "Size", default = "huge"', "the default 'huge' is no value of this field"),
            ('kind = "logical", default = "yes"', "the default 'yes' is no value of this field"),
            ('kind = "int", default = "1.5"', "the default '1.5' is no value of this field"),
            ('kind = "vector", default = "1,2"', "the default '1,2' is no value of this field"),
            ('kind = "int", default = 1', "'default' must be a text"),
            ('kind = "double", length = -1', "'length' must be 0, for an open list, or at least 2"),
            ('kind = "string", length = 3', "'length' has no meaning here"),
            ('kind = "int", stem = "Two words"', "'Two words' cannot be a name in C++"),
        ]
        for line, reason in cases:
            self.assert_refused(toy(f'{{ name = "x", {line} }}'), f"class Toy: field x: {reason}")

    def test_a_faulty_class_or_enumeration_is_refused(self):
        cases = [
            ('[class.Toy]\nbase = "Thing"', "class Toy: unknown base 'Thing'"),
            ('[class.A]\nbase = "B"\n[class.B]\nbase = "A"', "class A: derives from itself"),
            ('[class.Toy]\nbase = "Object"\nfeilds = []', "class Toy: 'feilds' has no meaning here"),
            (
                '[class.Toy]\nbase = "IdObject"\nequivalence = "Attribute"',
                "class Toy: the equivalence class 'Attribute' is none of its bases",
            ),
            (
                toy('{ name = "id", kind = "int" }'),
                "class Toy: field id: the class has a field of this name already",
            ),
            (toy('"size"'), "class Toy: field 1: must be a table"),
            ('[enum]\nSize = ["small", "Small"]', "enumeration Size: two of its values have the same name"),
            ("[class.Toy", "Expected ']' at the end of a table declaration (at end of document)"),
        ]
        for description, message in cases:
            self.assert_refused(description, message)

    def test_a_name_is_described_in_one_file_only(self):
        (self.folder / "more.toml").write_text(toy(""))
        self.assert_refused('[class.Toy]\nbase = "Object"', "class Toy: is described twice")
        self.assert_refused('[enum]\nSize = ["big"]', "enumeration Size: is described twice")

    def test_only_a_file_whose_text_changes_is_written_again(self):
        field = '{{ name = "size", kind = "enum", enum = "Size", default = "{}" }}'
        self.generate(toy(field.format("small"))).check_returncode()
        files = sorted((self.output / "toys").iterdir())
        for file in files:
            os.utime(file, (0, 0))

        for seed, (default, rewritten) in enumerate([("small", []), ("large", ["toys.cpp"])], start=1):
            self.generate(toy(field.format(default)), seed).check_returncode()
            self.assertEqual([file.name for file in files if file.stat().st_mtime], rewritten)


if __name__ == "__main__":
    unittest.main()
