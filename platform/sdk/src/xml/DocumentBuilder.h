#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"
#include "model/Extras.h"
#include "model/placement.h"
#include "model/values.h"
#include "xml/Namespaces.h"

namespace dravo_api::detail {

/// Makes objects of the events of an XML parser that does no namespace processing of its own. Throws Exception for
/// what makes the file unreadable.
class DocumentBuilder {
public:
    /// `attributes` holds names and values in turn, and ends with null.
    void startElement(std::string_view name, const char** attributes);
    void endElement();
    void addText(std::string_view text) { text_ += text; }
    void addStylesheet(std::string_view data) { stylesheets_.emplace_back(data); }

    /// Adds to `warnings` what is wrong with a document that could be read all the same.
    std::unique_ptr<Object> finish(Result& warnings);

private:
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    struct Name {
        const std::string* namespaceURI;
        std::string_view prefix;
        std::string_view local;

        bool isSchemaType() const { return local == "type" && *namespaceURI == schemaInstanceURI; }
        XmlName keep() const { return {*namespaceURI, std::string{prefix}, std::string{local}}; }
    };

    struct OpenElement {
        Object* object = nullptr;
        bool isUnknown = false;
        std::size_t namespaceMark = 0;
        values::Builder values;
        std::string content;
    };

    struct KnownPlacement {
        const std::string* namespaceURI;
        std::string local;
        Placement placement;
    };

    bool bindNamespaces();
    void checkRoot(std::string_view name, const ClassDescriptor* type) const;
    Name resolve(std::string_view name, bool isAttribute) const;
    const ClassDescriptor* declaredType() const;
    Placement place(const Name& name, const ClassDescriptor* type);
    OpenElement& open(const Name& name, Placement placement);
    void addAttribute(OpenElement& element, const Attribute& attribute, bool isTyped);
    void takeText(bool isAtEnd);

    std::unique_ptr<Object> root_;
    /// In document order, so that the first of two holds.
    std::vector<IdIndex::Entry> ids_;
    /// Those of the element being opened.
    std::vector<Attribute> attributes_;
    Namespaces namespaces_;
    /// The first depth_ are open; the others are kept for their buffers.
    std::vector<OpenElement> elements_;
    std::size_t depth_ = 0;
    std::string text_;
    /// By the id of the owner's class.
    std::vector<std::vector<KnownPlacement>> placements_;
    std::vector<std::string> stylesheets_;
};

}  // namespace dravo_api::detail
