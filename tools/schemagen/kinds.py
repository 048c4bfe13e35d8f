"""The kinds of field, and the accessors that each one gets.

An accessor is its declaration and the function of the runtime (runtime/schema_runtime.h) that it forwards to. That
function is given the object, the field's key, the accessor's own parameters and whatever else its row lists.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Accessor:
    declaration: str
    function: str
    extra_argument: str = ""


@dataclass(frozen=True)
class Kind:
    sdk_type: str
    accessors: list[Accessor]
    options: tuple[str, ...] = ()
    """What a field of this kind may say, besides what every field may."""
    suffix: str = ""
    """The end of a field's name that its accessors' names leave out."""
    length: int | None = None


CONFIGURATION = "Configuration* configuration = nullptr"

PRESENCE = [
    Accessor("int Has{stem}() const", "hasAttribute"),
    Accessor("Result Unset{stem}()", "resetAttribute"),
]


def returned_value(result: str, parameter: str) -> list[Accessor]:
    return [
        Accessor(f"{result} Get{{stem}}() const", f"valueOf<{result}>"),
        Accessor(f"Result Set{{stem}}({parameter} value)", "setValue"),
        *PRESENCE,
    ]


def filled_value(value: str) -> list[Accessor]:
    return [
        Accessor(f"Result Get{{stem}}({value}& value) const", "getValue"),
        Accessor(f"Result Set{{stem}}(const {value}& value)", "setValue"),
        *PRESENCE,
    ]


OPEN_REALS = filled_value("Array<double>")

FIXED_REALS = [
    Accessor("Result Get{stem}(double* values) const", "getReals", "{length}"),
    Accessor("Result Set{stem}(const double* values)", "setReals", "{length}"),
    *PRESENCE,
]

ENUM = [
    Accessor("{enum} Get{stem}() const", "valueOf<String>"),
    Accessor("Result Set{stem}(const {enum}& value)", "setEnumerated"),
]

ELEMENT = [
    Accessor("{child}* Add{stem}()", "addOnlyChild<{child}>", '"{class_key}"'),
    Accessor("{child}* Get{stem}() const", "child<{child}>", "0"),
    Accessor("Result Set{stem}({child}* child)", "attachChild"),
    Accessor("void Delete{stem}()", "deleteChildren"),
]

ELEMENTS = [
    Accessor("{child}* Add{stem}()", "addChild<{child}>", '"{class_key}"'),
    Accessor("Result Add{stem}({child}* child)", "attachChild"),
    Accessor("{child}* Get{stem}(int index) const", "child<{child}>"),
    Accessor("void Get{plural}(Array<{child}*>& children) const", "getChildren"),
    Accessor("int NumberOf{plural}() const", "countChildren"),
    Accessor("void Delete{stem}(int index)", "deleteChild"),
    Accessor("void Delete{stem}({child}* child)", "deleteChild"),
    Accessor("void Delete{plural}()", "deleteChildren"),
]

URI = [
    Accessor("String Get{stem}URI() const", "valueOf<String>"),
    Accessor("Result Get{stem}URI(Handle& handle) const", "getURI"),
    Accessor("Result Set{stem}URI(const String& uri)", "setValue"),
    Accessor("Result Set{stem}URI(const Handle& handle)", "setURI"),
    Accessor(f"Result Resolve{{stem}}URI(Handle& handle, {CONFIGURATION})", "resolveURI"),
    Accessor("int Has{stem}URI() const", "hasAttribute"),
    Accessor("Result Delete{stem}URI()", "resetAttribute"),
]

URIS = [
    Accessor("Result Add{stem}URI(const String& uri)", "addURI"),
    Accessor("Result Add{stem}URI(const Handle& handle)", "addURI"),
    Accessor("String Get{stem}URI(int index) const", "entryText"),
    Accessor("Result Get{stem}URI(int index, Handle& handle) const", "getURI"),
    Accessor("Result Set{stem}URI(int index, const String& uri)", "setURI"),
    Accessor("Result Set{stem}URI(int index, const Handle& handle)", "setURI"),
    Accessor("Result Delete{stem}URI(int index)", "deleteEntry"),
    Accessor("Result Delete{stem}URIs()", "resetAttribute"),
    Accessor(f"Result Resolve{{stem}}URI(int index, Handle& handle, {CONFIGURATION})", "resolveURI"),
    Accessor("int NumberOf{stem}URIs() const", "countEntries"),
    Accessor("int Has{stem}URIs() const", "hasAttribute"),
]

IDREF = [
    Accessor("String Get{stem}Id() const", "idOf"),
    Accessor("int Set{stem}Id(const String& id)", "setId"),
    Accessor("int Set{stem}Ref(dravo60::IdObject* target)", "setRef"),
    Accessor("int Has{stem}Ref() const", "hasAttribute"),
    Accessor("void Remove{stem}Ref()", "resetAttribute"),
    Accessor(f"dravo60::IdObject* Resolve{{stem}}Ref({CONFIGURATION})", "resolveRef"),
]

IDREFS = [
    Accessor("int Add{stem}Id(const String& id)", "addId"),
    Accessor("int Add{stem}Ref(dravo60::IdObject* target)", "addRef"),
    Accessor("String Get{stem}Id(int index) const", "idOf"),
    Accessor("void Get{stem}Ids(Array<String>& ids) const", "appendIds"),
    Accessor("int Set{stem}Id(int index, const String& id)", "setId"),
    Accessor("int Set{stem}Ref(int index, dravo60::IdObject* target)", "setRef"),
    Accessor("void Remove{stem}Ref(int index)", "removeRef"),
    Accessor("void Remove{stem}Ref(const String& text)", "removeRef"),
    Accessor("void Remove{stem}Ref(dravo60::IdObject* target)", "removeRef"),
    Accessor("void Remove{stem}Refs()", "resetAttribute"),
    Accessor(f"dravo60::IdObject* Resolve{{stem}}Ref(int index, {CONFIGURATION})", "resolveRef"),
    Accessor(f"void Resolve{{stem}}Refs(Array<dravo60::IdObject*>& targets, {CONFIGURATION})", "appendTargets"),
    Accessor("int NumberOf{stem}Refs() const", "countEntries"),
    Accessor("int Has{stem}Refs() const", "hasAttribute"),
]

KINDS = {
    "logical": Kind("dravoFieldLogical", returned_value("int", "int"), ("default",)),
    "int": Kind("dravoFieldInt", returned_value("int", "int"), ("default",)),
    "double": Kind("dravoFieldDouble", returned_value("double", "double"), ("default", "length")),
    "string": Kind("dravoFieldString", returned_value("String", "const String&"), ("default",)),
    "vector": Kind("dravoFieldVector", filled_value("Vector"), ("default",), length=3),
    "matrix": Kind("dravoFieldMatrix", OPEN_REALS, length=16),
    "enum": Kind("", ENUM, ("default", "enum")),
    "element": Kind("dravoFieldElement", ELEMENT, ("class",)),
    "elements": Kind("dravoFieldElementList", ELEMENTS, ("class",)),
    "uri": Kind("dravoFieldURI", URI, ("class",), suffix="Ref"),
    "uris": Kind("dravoFieldURIList", URIS, ("class",), suffix="Refs"),
    "idref": Kind("dravoFieldIdRef", IDREF, ("class",), suffix="Ref"),
    "idrefs": Kind("dravoFieldIdRefList", IDREFS, ("class",), suffix="Refs"),
}
