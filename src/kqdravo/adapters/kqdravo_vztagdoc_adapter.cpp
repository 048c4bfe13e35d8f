/*
 * Turns control strings into pairs of tag handles, by one of two routes that the first input
 * handle selects. A handle that carries an object takes the occurrence route, which accepts a
 * single component and looks it up through the reference manager of the occurrence's prototype
 * part. A handle with null data takes the node route, which folds the whole path into one
 * colon-joined key and an id. A part name can be stored beforehand in a static string; it is put
 * in front of the next path that does not mention a part, and is then used up.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "adapters/frame.h"
#include "adapters/ngid_resolution.h"
#include "kqhost/assembly.h"
#include "kqhost/occurrence.h"
#include "kqhost/visualisation.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/reference_path.h"
#include "support/text.h"
#include "support/trace.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;
using KQR::OM::TaggedObject;

AdapterType type{.format = "VZTag", .description = "VZTag Format"};
const PluginLink<VZTagDOCAdapter, type> link;

/// The id that asks for a node itself, and not for an object in its part.
constexpr int nodeId = -1;
constexpr std::string_view typeSuffix = ":type";

/// What the host's visualisation maps are asked for.
struct TagKey {
    // On the node route this is the part value followed by the names of the later components.
    // Their values never enter the key, but may set the id.
    std::string key;
    std::optional<int> id;
};

// Out-of-range numbers saturate, so "99999999999" gives INT_MAX, and text that does not start with
// a number gives 0.
int leniently(const char* number) {
    return static_cast<int>(std::clamp<long long>(std::strtoll(number, nullptr, 10), INT_MIN, INT_MAX));
}

// On a text that does not parse, the returned id is empty, so callers must check the result before
// they dereference it.
TagKey ParseTagComponent(const String& text, Result& result) {
    if (const auto component = parseKeyedComponent(text)) {
        return {component->name.GetUTF8(), leniently(component->value)};
    }
    addError(result, "VZTagDOCAdapter: Could not obtain secondaryKey from component string");
    return {};
}

// A part with value "A" followed by a component "face" with value "12" gives the key "A:face" and
// the id 12. A further "type" with value "QN" makes that "A:face:type" and nodeId, while any other
// type value lengthens the key and leaves the id alone. A part component replaces whatever key was
// gathered before it.
void extend(TagKey& tag, const KeyedComponent& component) {
    if (component.name == "part") {
        tag.key = component.value.View();
        return;
    }
    tag.key.append(":").append(component.name.View());
    if (component.name != "type") {
        tag.id = leniently(component.value);
    } else if (equalsIgnoringCase(component.value, "QN")) {
        tag.id = nodeId;
    }
}

/// A malformed path has no id.
TagKey ParseTagPath(const Array<String>& components, Result& result) {
    TagKey tag;
    bool malformed = false;
    for (const String& text : components) {
        if (const auto component = parseKeyedComponent(text)) {
            extend(tag, *component);
        } else if (!text.IsEmpty()) {
            // The loop goes on after a bad component, so several bad ones add an error apiece.
            addError(result, "VZTagDOCAdapter: Could not obtain primaryKey from component string");
            malformed = true;
        }
    }
    if (malformed) tag.id.reset();
    return tag;
}

// Handles are appended two at a time, occurrence first. The node route passes NULL_TAG as the
// occurrence so that its output keeps the same shape.
void addPair(Handles& output, tag_t partOccurrence, const TaggedObject& object) {
    output.insert(output.end(), {VZTagToHandle(partOccurrence), VZTagToHandle(object.GetTag())});
}

void locateInOccurrence(tag_t partOccurrence, const Array<String>& components, Handles& output, Result& result) {
    if (components.size() != 1) return;
    const auto [key, id] = ParseTagComponent(components.front(), result);
    if (isTracing(token::referenceCache)) {
        trace(token::referenceCache,
              "VZTagDOCAdapter::LocateObjects: (partOcc != nullptr ): primaryKey: \"%s\"   secondaryKey: %d\n",
              printable(key).c_str(), id.value_or(0));
    }
    // This check must precede the use of *id, which is empty after a failed parse. An occurrence
    // whose part is not loaded ends the search without an error, unlike a failed lookup.
    if (!result.Ok() || !OCC_is_part_of_part_occ_loaded(partOccurrence)) return;
    const auto* manager = KQR::Part::FindQnRefMgrOfPart(OCC_ask_prototype_of_occ(partOccurrence));
    const TaggedObject* object = manager ? manager->LookupVzObjectFromQnRef(key, *id) : nullptr;
    if (!object) return addError(result, "VZTagDOCAdapter: Could not resolve prototype in LocateObjects");
    addPair(output, partOccurrence, *object);
}

const TaggedObject* findInNode(const std::string& key, int id) {
    // The node name is the key up to its last colon, so "A:face" searches the manager of "A". A
    // key without a colon is used whole, because rfind then returns npos and substr takes
    // everything.
    const auto* manager = KQR::Part::FindQnRefMgrFromVisNodeName(key.substr(0, key.rfind(':')));
    return manager ? manager->LookupVzObjectFromQnRef(key, id) : KQR::Part::LookupVzObjectFromQnRef(key, id);
}

// The key is taken by value because it is edited: "A:type" becomes "A" before the map is asked. A
// tag that is not allocated yields null and is never turned into a pointer.
const TaggedObject* findNode(std::string key) {
    if (const std::size_t suffix = key.rfind(typeSuffix); suffix != key.npos) key.erase(suffix, typeSuffix.size());
    if (key.empty()) return nullptr;
    const tag_t instance = KQR::Part::ForeignQn::DravoUtils::QnFindInQNPropNameNodeNameMap(key);
    return TAG_allocated_tag(instance) ? TAG_ask_pointer_of_tag(partOccurrenceInRootPart(instance)) : nullptr;
}

void locateByNode(const Array<String>& components, Handles& output, Result& result) {
    const auto [key, id] = ParseTagPath(components, result);
    if (isTracing(token::referenceCache)) {
        trace(token::referenceCache,
              "VZTagDOCAdapter::LocateObjects: (partOcc == nullptr ): primaryKey: \"%s\"   secondaryKey: %d\n",
              printable(key).c_str(), id.value_or(0));
    }
    // There is no id when the path was malformed, or when nothing in it set one, as with a lone
    // part component.
    if (!id) return;
    const TaggedObject* object = *id == nodeId ? findNode(key) : findInNode(key, *id);
    if (object && !KQR::OM::IsSubClass(object->GetClassId(), SET_setClassId)) addPair(output, NULL_TAG, *object);
}

}  // namespace

// Shared by all instances, so a name set through one adapter is consumed by whichever instance
// next needs it. A second set replaces a name still waiting.
KQR::UString VZTagDOCAdapter::m_ContextPartString;

VZTagDOCAdapter::VZTagDOCAdapter() : KQAdapter{type} {}

PluginDescriptor* VZTagDOCAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

KQR::UString VZTagDOCAdapter::NGIDGetPartInfo() { return m_ContextPartString; }

void VZTagDOCAdapter::NGIDSetPartInfo(const KQR::UString& partName) { m_ContextPartString = partName; }

// With "A" stored, "face" becomes "part[@name='A']/face". A control string that contains "part"
// anywhere, even inside a value, is returned as it is and leaves the name stored.
String VZTagDOCAdapter::takePartInfoInto(const String& control) {
    if (m_ContextPartString.empty() || control.Find("part") >= 0) return control;
    // The string that exchange returns lives until the end of this full expression, so the pointer
    // from utf8_str stays valid while Format reads it.
    return String::Format("part[@name='%s']/", std::exchange(m_ContextPartString, {}).utf8_str()) + control;
}

void VZTagDOCAdapter::LoadHandles(Handles& output, Result& result) {
    const EnclosingLevel enclosing{*this, result};
    // This handle has null data, which is what later sends LocateObjects down the node route.
    if (!enclosing.exists()) output.emplace_back(nullptr, handleFormat::hostObject);
    if (enclosing.hasFormat("NGID")) enclosing.getHandles(output);
}

void VZTagDOCAdapter::LocateObjects(const Handles& inputs, const String& control, Handles& output, Result& result) {
    if (control.IsEmpty()) return;
    const String path = takePartInfoInto(control);
    if (inputs.empty()) return addError(result, "VZTagDOCAdapter: No handles were provided to LocateObjects");
    if (!hasFormat(inputs.front(), handleFormat::hostObject)) {
        return addError(result, "VZTagDOCAdapter: Handle is not a tag");
    }
    if (isTracing(token::referenceCache)) {
        trace(token::referenceCache, "VZTagDOCAdapter::LocateObjects:  controlString: \"%s\"\n",
              printable(path.View()).c_str());
    }
    Array<String> components;
    SplitControlString(path, components);
    if (const auto* partOccurrence = static_cast<const TaggedObject*>(inputs.front().GetData())) {
        locateInOccurrence(partOccurrence->GetTag(), components, output, result);
    } else {
        locateByNode(components, output, result);
    }
}

}  // namespace dravo_adapter
