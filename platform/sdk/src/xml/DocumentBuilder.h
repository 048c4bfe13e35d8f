#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"
#include "model/Extras.h"
#include "model/placement.h"
#include "model/values.h"
#include "xml/Namespaces.h"

namespace dravo_api::detail {

/// UTF-8, as a namespace-aware SAX parser hands it over.
using XmlByte = unsigned char;

/// A start tag after namespace processing. Its names are interned: equal names have one address for as long as the
/// parse lasts. A null prefix or URI is none.
struct StartTag {
    const XmlByte* local;
    const XmlByte* prefix;
    const XmlByte* namespaceURI;
    /// A prefix, null for the default namespace, and its URI for each declaration of the tag.
    std::span<const XmlByte* const> declarations;
    /// A local name, prefix, URI, and the start and end of the value, for each other attribute.
    std::span<const XmlByte* const> attributes;
};

/// Makes objects of the events of a namespace-aware XML parser that refuses namespace errors itself. Throws
/// Exception for what makes the file unreadable.
class DocumentBuilder {
public:
    void startElement(const StartTag& tag);
    void endElement();
    void addText(std::string_view text) { text_ += text; }
    void addStylesheet(std::string_view data) { stylesheets_.emplace_back(data); }

    /// Whether the root element has been closed.
    bool isComplete() const { return root_ && depth_ == 0; }

    /// Adds to `warnings` what is wrong with a document that could be read all the same.
    std::unique_ptr<Object> finish(Result& warnings);

private:
    /// Interned like the names of a StartTag, but "" for no namespace and for no prefix.
    struct Name {
        const char* namespaceURI;
        const char* prefix;
        const char* local;

        bool isSchemaType() const { return std::string_view{local} == "type" && namespaceURI == schemaInstanceURI; }
        XmlName keep() const { return {namespaceURI, prefix, local}; }
    };

    struct Attribute {
        Name name;
        std::string_view value;
    };

    struct OpenElement {
        Object* object = nullptr;
        bool isUnknown = false;
        std::size_t namespaceMark = 0;
        values::Builder values;
        std::string content;
    };

    /// What a name means in a class, found once for each class and name.
    struct KnownName {
        const char* namespaceURI;
        const char* local;
        Placement placement;
    };

    struct KnownAttribute {
        const char* local;
        int field;
    };

    void bindNamespaces(const StartTag& tag);
    void checkRoot(const StartTag& tag, const ClassDescriptor* type) const;
    const ClassDescriptor* declaredType(const StartTag& tag) const;
    Placement place(const Name& name, const ClassDescriptor* type);
    OpenElement& open(const Name& name, Placement placement);
    void addAttributes(OpenElement& element, const StartTag& tag, bool isTyped);
    int attributeField(const ClassDescriptor& type, const char* local);
    void addForeign(OpenElement& element, const Attribute& attribute, bool isTyped);
    void takeText(bool isAtEnd);

    std::unique_ptr<Object> root_;
    /// In document order, so that the first of two holds.
    IdIndex::Entries ids_;
    Namespaces namespaces_;
    /// The first depth_ are open; the others are kept for their buffers.
    std::vector<OpenElement> elements_;
    std::size_t depth_ = 0;
    std::string text_;
    /// By the id of the owner's class. Only names that mean something are kept, so that a scan stays short.
    std::vector<std::vector<KnownName>> placements_;
    /// By the id of the class, the attributes that are fields.
    std::vector<std::vector<KnownAttribute>> fields_;
    std::vector<std::string> stylesheets_;
};

}  // namespace dravo_api::detail
