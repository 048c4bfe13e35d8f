#include "xml/writer.h"

#include <map>
#include <set>
#include <system_error>

#include "base/os.h"
#include "base/text.h"
#include "model/Extras.h"
#include "model/placement.h"
#include "model/values.h"
#include "model/walk.h"
#include "registry/ClassRegistry.h"
#include "xml/Namespaces.h"
#include "xml/XmlOutput.h"

namespace dravo_api::detail {
namespace {

constexpr std::string_view writtenVersion = "6.0";

/// Declares the namespaces of one start tag. A prefix that the tag uses already is not bound anew.
class TagNamespaces {
public:
    explicit TagNamespaces(Namespaces& namespaces) : namespaces_{namespaces} {}

    std::string prefixFor(std::string_view uri, std::string_view preferred) {
        std::string prefix{preferred};
        while (!use(prefix, uri)) prefix += '_';
        return prefix;
    }

    std::string prefixFor(const ClassDescriptor& schema) {
        return prefixFor(schema.GetNamespaceURI().View(), schema.GetNamespacePrefix().View());
    }

    /// False when the tag needs that prefix for another namespace.
    bool use(const std::string& prefix, std::string_view uri) {
        const auto* bound = namespaces_.find(prefix);
        const bool isNewHere = used_.insert(prefix).second;
        if (bound && *bound == uri) return true;
        if (!isNewHere) return false;
        namespaces_.bind(prefix, uri);
        // A load keeps only the prefixed declarations, so the default one needs a place that does not depend on them.
        const bool goesSecond = prefix.empty() && !declared_.empty();
        declared_.insert(goesSecond ? declared_.begin() + 1 : declared_.end(), prefix);
        return true;
    }

    void writeDeclarations(XmlOutput& output) const {
        for (const auto& prefix : declared_) {
            const auto& uri = *namespaces_.find(prefix);
            prefix.empty() ? output.attribute("", declarationPrefix, uri)
                           : output.attribute(declarationPrefix, prefix, uri);
        }
    }

private:
    Namespaces& namespaces_;
    std::set<std::string> used_;
    std::vector<std::string> declared_;
};

class ElementWriter {
public:
    ElementWriter(const Object& top, XmlOutput& output) : top_{top}, output_{output} {
        const auto* tree = Tree::find(top);
        idsHaveChanged_ = tree && tree->hasDepartures();
    }

    void write() {
        prepare();
        writeElement(top_, 0, true);
    }

private:
    struct Tag {
        std::string prefix;
        std::string_view local;
    };

    bool mayHaveLinks(const Object& object) const {
        const auto* extras = findExtras(object);
        return idsHaveChanged_ || (extras && !extras->linkFields.empty());
    }

    /// Finds the classes in use, and gives ids to the targets of references, which may be written before those.
    void prepare() {
        isUsed_.resize(ClassRegistry::get().size());
        forEachInSubtree(top_, [&](const Object& object) {
            if (!foreignNameOf(object)) isUsed_[object.GetClassDescriptor()->GetClass()] = true;
            if (!mayHaveLinks(object)) return;
            for (const int field : referenceFieldsOf(object)) ReferenceField{object, field}.textForFile();
        });
    }

    /// Blanks for layout are left out wherever they would become part of a text.
    void writeElement(const Object& object, std::size_t depth, bool isLaidOut) {
        if (depth == deepestNesting) throw Exception{ErrorCodeFailed, "elements are nested too deeply"};
        const auto namespaceMark = namespaces_.mark();
        const auto tag = writeStartTag(object);
        const auto content = values::find(*object.GetImplementation(), values::contentKey);
        if (content || firstChildOf(object)) {
            output_.markup(">");
            if (content) output_.text(*content);
            writeChildren(object, depth, isLaidOut && !content && !foreignNameOf(object));
            output_.markup("</");
            output_.name(tag.prefix, tag.local);
            output_.markup(">");
        } else {
            output_.markup("/>");
        }
        namespaces_.rewind(namespaceMark);
        output_.flushIfFull();
    }

    void writeChildren(const Object& owner, std::size_t depth, bool isLaidOut) {
        for (const auto* child = firstChildOf(owner); child; child = nextSiblingOf(*child)) {
            if (isLaidOut) output_.newLine(depth + 1);
            writeElement(*child, depth + 1, isLaidOut);
            if (!foreignNameOf(owner)) continue;
            output_.text(values::find(*child->GetImplementation(), values::tailKey).value_or(""));
        }
        if (isLaidOut) output_.newLine(depth);
    }

    Tag writeStartTag(const Object& object) {
        const auto& name = nameOf(object);
        const auto prefix = name.schema->GetNamespacePrefix().View();
        const auto* bound = namespaces_.find(prefix);
        const bool isPlain = &object != &top_ && !findExtras(object) && !name.needsType && bound &&
                             *bound == name.schema->GetNamespaceURI().View();
        if (!isPlain) return writeStartTagWithNamespaces(object, name);
        Tag tag{std::string{prefix}, name.local};
        writeNameAndFields(tag, object, nullptr);
        return tag;
    }

    Tag writeStartTagWithNamespaces(const Object& object, const ElementName& name) {
        TagNamespaces used{namespaces_};
        keepDefaultNamespace(object, used);
        const auto* foreign = foreignNameOf(object);
        Tag tag = foreign ? Tag{used.prefixFor(foreign->namespaceURI, foreign->prefix), foreign->local}
                          : Tag{used.prefixFor(*name.schema), name.local};
        const auto attributes = otherAttributes(object, name.needsType && !foreign, used);
        if (&object == &top_) declareUsedSchemas(used);
        writeNameAndFields(tag, object, &used);
        for (const auto& [attribute, value] : attributes) output_.attribute(attribute.prefix, attribute.local, value);
        return tag;
    }

    /// Comes before the element's name, which can do with any prefix, as a value cannot.
    static void keepDefaultNamespace(const Object& object, TagNamespaces& used) {
        const auto* extras = findExtras(object);
        if (!extras) return;
        for (const auto& [name, value] : extras->foreignAttributes) {
            if (name.prefix == declarationPrefix && name.local.empty()) used.use("", value);
        }
    }

    /// The attributes that are no field's, with the prefixes that they get in this tag.
    static std::vector<ForeignAttribute> otherAttributes(const Object& object, bool needsType, TagNamespaces& used) {
        std::vector<ForeignAttribute> attributes;
        if (needsType) {
            const auto& type = *object.GetClassDescriptor();
            const auto prefix = used.prefixFor(type);
            attributes.push_back({{"", used.prefixFor(schemaInstanceURI, "xsi"), "type"},
                                  concat(prefix, prefix.empty() ? "" : ":", type.GetSchemaName().View())});
        }
        const auto* extras = findExtras(object);
        if (!extras) return attributes;
        for (auto [name, value] : extras->foreignAttributes) {
            if (name.prefix == declarationPrefix) {
                used.use(name.local, value);
            } else if (!needsType || name.namespaceURI != schemaInstanceURI || name.local != "type") {
                if (!name.prefix.empty()) name.prefix = used.prefixFor(name.namespaceURI, name.prefix);
                attributes.push_back({std::move(name), std::move(value)});
            }
        }
        return attributes;
    }

    void declareUsedSchemas(TagNamespaces& used) const {
        for (const auto* type : ClassDescriptor::GetAll()) {
            if (!isUsed_[type->GetClass()]) continue;
            used.use(std::string{type->GetNamespacePrefix().View()}, type->GetNamespaceURI().View());
        }
    }

    void writeNameAndFields(const Tag& tag, const Object& object, const TagNamespaces* used) {
        output_.markup("<");
        output_.name(tag.prefix, tag.local);
        if (used) used->writeDeclarations(output_);
        const auto& type = *object.GetClassDescriptor();
        if (&object == &top_ && type.IsDocument() && !object.HasField("schemaVersion", dravoFieldCategoryAttribute)) {
            output_.attribute("", "schemaVersion", writtenVersion);
        }
        // prepare() has settled the references, so reading them again leaves the block of values alone.
        values::forEach(*object.GetImplementation(), [&](int key, std::string_view text) {
            if (key < values::tailKey) writeField(object, key, text);
            return true;
        });
    }

    void writeField(const Object& object, int index, std::string_view text) {
        const auto& field = object.GetClassDescriptor()->GetFields()[index];
        if (!field.IsReference() || !mayHaveLinks(object)) return output_.attribute("", field.GetName().View(), text);
        const auto references = ReferenceField{object, index}.textForFile();
        if (references) output_.attribute("", field.GetName().View(), *references);
    }

    const ElementName& nameOf(const Object& object) {
        const auto* owner = &object == &top_ ? nullptr : object.GetOwner()->GetClassDescriptor();
        const Placement placement{object.GetClassDescriptor(), owner ? object.GetImplementation()->field : -1};
        const std::tuple key{owner, placement.type, placement.field};
        const auto known = names_.find(key);
        return known != names_.end() ? known->second : names_.emplace(key, nameElement(owner, placement)).first->second;
    }

    const Object& top_;
    XmlOutput& output_;
    bool idsHaveChanged_;
    Namespaces namespaces_;
    /// By class id.
    std::vector<bool> isUsed_;
    std::map<std::tuple<const ClassDescriptor*, const ClassDescriptor*, int>, ElementName> names_;
};

void writeProlog(const Object& root, const String& stylesheet, XmlOutput& output) {
    output.markup("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const auto* tree = root.GetOwner() ? nullptr : Tree::find(root);
    if (!stylesheet.IsEmpty()) {
        output.markup("<?xml-stylesheet type=\"text/xsl\"");
        output.attribute("", "href", stylesheet.View());
        output.markup("?>\n");
    } else if (tree) {
        for (const auto& data : tree->stylesheets) output.markup("<?xml-stylesheet ", data, "?>\n");
    }
}

Result saveFailure(const String& path, std::string_view reason) {
    return Result{ErrorCodeFailed, concat("Cannot write \"", path.View(), "\": ", reason)};
}

}  // namespace

Result writeDocument(const Object& root, const String& path, const String& stylesheet) try {
    os::ReplacingFile file{path.View()};
    XmlOutput output{[&](std::string_view bytes) { file.write(bytes); }};
    writeProlog(root, stylesheet, output);
    ElementWriter{root, output}.write();
    output.markup("\n");
    output.flush();
    file.commit();
    return {};
} catch (const std::system_error& error) {
    return saveFailure(path, error.code().message());
} catch (const Exception& error) {
    return saveFailure(path, error.what());
} catch (const std::bad_alloc&) {
    return Result{ErrorCodeOutOfMemory, "Out of memory"};
}

}  // namespace dravo_api::detail

dravo_api::Result dravo_api::Object::GetXML(String& text) const try {
    String xml;
    detail::XmlOutput output{[&](std::string_view bytes) { xml += bytes; }};
    detail::ElementWriter{*this, output}.write();
    output.flush();
    text = std::move(xml);
    return {};
} catch (const Exception& error) {
    return Result{error.GetCode(), error.GetMessage()};
}
