#include "adapters/entity_path.h"

#include <algorithm>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <unordered_map>

#include "support/errors.h"
#include "support/host_memory.h"
#include "support/kernel.h"
#include "support/reference_path.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using dravo_api::String;
using Component = DRAVO_zj_uri_component_s;
using Tags = std::vector<int>;

/// Empty when nothing can match.
using Filter = std::function<bool(int entity)>;

struct Element {
    const char* name;
    int entityClass;
    int (*askOfBody)(int body, int* count, int** entities);
};

const Element elements[] = {
    {"body", kernel::bodyClass, nullptr},
    {"face", kernel::faceClass, WV_BODY_ask_faces},
    {"edge", kernel::edgeClass, WV_BODY_ask_edges},
    {"vertex", kernel::vertexClass, WV_BODY_ask_vertices},
};

/// By the predicate's name in upper case.
auto& attributeHandlers() {
    static auto& handlers = *new std::unordered_map<std::string, zj_rep_attribute_handler_t>;
    return handlers;
}

zj_rep_attribute_handler_t FindZJRepAttributeHandler(const char* name) {
    const auto found = attributeHandlers().find(STR_copy_uc(name));
    return found == attributeHandlers().end() ? nullptr : found->second;
}

std::optional<Component> parseComponent(const String& text) {
    const dravo_api::Array<String> pieces = text.Split("[]");
    if (pieces.empty() || hasOpenBracket(text)) return std::nullopt;
    if (pieces.size() == 1) return Component{pieces[0], {}, {}};
    const dravo_api::Array<String> predicate = pieces[1].Split("='");
    if (!pieces[1].View().starts_with('@') || predicate.size() != 2) return std::nullopt;
    return Component{pieces[0], predicate[0], predicate[1]};
}

/// With an `identifier`, it may leave out those that have another.
Tags EntitiesOfElement(int tag, const char* name, std::optional<int> identifier = {}) {
    const int entityClass = kernelClassOf(tag);
    for (const Element& element : elements) {
        if (!equalsIgnoringCase(name, element.name)) continue;
        if (entityClass == element.entityClass) return {tag};
        if (entityClass != kernel::bodyClass) break;
        if (identifier) return kernelList(WV_BODY_find_topology, tag, element.entityClass, *identifier);
        return kernelList(element.askOfBody, tag);
    }
    return {};
}

bool selectsByIndex(const Component& component) {
    return component.element == "body" && component.attribute == "@index";
}

Tags bodyAtIndex(const Tags& bodies, const char* value) {
    const std::optional<int> index = readInt(value);
    const bool exists = index && *index >= 0 && *index < std::ssize(bodies) && WV_ENTITY_is(bodies[*index]);
    return exists ? Tags{bodies[*index]} : Tags{};
}

Tags askHandler(zj_rep_attribute_handler_t handler, std::span<const int> tags, const Component& component,
                const ZJRepContext* context) {
    UniqueTags selected;
    for (const int tag : tags) {
        const Tags candidates = EntitiesOfElement(tag, component.element);
        int count = 0;
        int* produced = nullptr;
        const int candidateCount = static_cast<int>(candidates.size());
        if (!handler(component.value, candidates.data(), candidateCount, context, &count, &produced)) continue;
        const HostRecord<int> owner{produced};
        if (produced && count > 0) selected.add({produced, static_cast<std::size_t>(count)});
    }
    return std::move(selected).list();
}

/// Passes an entity for which `ask` succeeds with the `wanted` number.
template <class Number>
Filter numberFilter(int (*ask)(int, Number*), std::optional<Number> wanted) {
    if (!wanted) return {};
    return [=](int entity) {
        Number number{};
        return ask(entity, &number) == kernel::noError && number == *wanted;
    };
}

Filter textFilter(bool (*ask)(int, std::string*), const String& wanted) {
    return [=](int entity) {
        std::string text;
        return ask(entity, &text) && text == wanted.View();
    };
}

/// Passes a kernel attribute that holds `value`.
Filter valueFilter(int definition, const String& value) {
    switch (kernelValue(WV_ATTDEF_ask, definition).fieldType) {
        case kernel::integerField: return numberFilter(WV_ATTRIB_ask_nth_int, readInt(value));
        case kernel::realField: return numberFilter(WV_ATTRIB_ask_nth_double, readDouble(value));
        case kernel::stringField: return textFilter(PX_ATT_get_string_field, value);
        default: return {};
    }
}

Filter predicateFilter(const char* name, const String& value) {
    if (equalsIgnoringCase(name, "id")) return numberFilter(WV_ENTITY_ask_identifier, readInt(value));
    if (equalsIgnoringCase(name, "name")) return textFilter(PX_get_name, value);
    int definition = 0;
    WV_ATTDEF_find(name, &definition);
    const Filter holdsValue = definition ? valueFilter(definition, value) : Filter{};
    if (!holdsValue) return {};
    return [=](int entity) {
        const Tags attributes = kernelList(WV_ENTITY_ask_attribs, entity, definition);
        return std::any_of(attributes.begin(), attributes.end(), holdsValue);
    };
}

std::optional<int> identifierIn(const Component& component) {
    int identifier = 0;
    const bool isGiven = equalsIgnoringCase(component.attribute, "@id") && STR_to_int(component.value, &identifier);
    return isGiven ? std::optional{identifier} : std::nullopt;
}

Tags candidatesOf(std::span<const int> tags, const Component& component) {
    // A document may name each face of a large body by its identifier.
    const std::optional<int> identifier = identifierIn(component);
    UniqueTags candidates;
    for (const int tag : tags) candidates.add(EntitiesOfElement(tag, component.element, identifier));
    return std::move(candidates).list();
}

Tags EvaluateComponent(std::span<const int> tags, const Component& component, const ZJRepContext* context) {
    if (component.attribute.IsEmpty()) return candidatesOf(tags, component);
    if (selectsByIndex(component)) return bodyAtIndex(CollectBodies(tags), component.value);
    const char* name = component.attribute.GetUTF8() + 1;
    if (const auto handler = FindZJRepAttributeHandler(name)) return askHandler(handler, tags, component, context);

    Tags candidates = candidatesOf(tags, component);
    if (candidates.empty()) return {};
    const Filter passes = predicateFilter(name, component.value);
    std::erase_if(candidates, [&](int entity) { return !passes || !passes(entity); });
    return candidates;
}

}  // namespace

std::optional<ZJRepHandle::Path> parseEntityPath(const String& control) {
    dravo_api::Array<String> texts;
    SplitControlString(control, texts);
    ZJRepHandle::Path path;
    for (const String& text : texts) {
        std::optional<Component> component = parseComponent(text);
        if (!component) return std::nullopt;
        path.push_back(std::move(*component));
    }
    return path;
}

Tags evaluatePath(const ZJRepHandle::Path& path, const PathStart& start, const ZJRepContext* context) {
    if (path.empty()) return {};
    const Component& first = path.front();
    Tags tags = start.bodies && selectsByIndex(first) ? bodyAtIndex(*start.bodies, first.value)
                                                      : EvaluateComponent(start.entities, first, context);
    for (const Component& component : std::span{path}.subspan(1)) tags = EvaluateComponent(tags, component, context);
    return tags;
}

}  // namespace KQR::Dravo

void DRAVO_register_zj_rep_attribute_handler(const char* name, zj_rep_attribute_handler_t handler) try {
    if (name) KQR::Dravo::attributeHandlers()[STR_copy_uc(name)] = handler;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

void DRAVO_remove_zj_rep_attribute_handler(const char* name) try {
    if (name) KQR::Dravo::attributeHandlers().erase(STR_copy_uc(name));
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
