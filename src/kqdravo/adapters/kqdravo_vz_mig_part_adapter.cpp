#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "adapters/frame.h"
#include "adapters/migrated_components.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/reference_path.h"
#include "support/text.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;
using namespace KQR::Dravo::Migrated;

AdapterType type{.format = "VZMGPRT", .description = "VZ Migrated Part", .traceName = "KQVZMIGPRTAdapter adapter"};
const PluginLink<KQVZMIGPRTAdapter, type> link;

/// In the order of DATUM_CSYS_components_t.
constexpr const char* datumComponents[] = {"origin", "xyplane", "yzplane", "zxplane", "xaxis", "yaxis", "zaxis"};

/// The object that the next component starts from, with its part occurrence if it has one.
std::optional<DRAVO__occ_tag_data_s> parentOf(const Handle& handle, Result& result) {
    if (hasFormat(handle, handleFormat::tag)) return DRAVO__occ_tag_data_s{HandleToVZTag(handle), NULL_TAG};
    if (hasFormat(handle, handleFormat::occurrenceTag)) return *static_cast<DRAVO__occ_tag_data_s*>(handle.GetData());
    addError(result, "KQVZMIGPRTAdapter: Unsupported format for parent handle: %s",
             printable(handle.GetFormat().View()).c_str());
    return std::nullopt;
}

/// Runs one of the library's own component resolutions, which append to `handles` what they find from `current`.
template <class Resolution>
Result appendFound(KQVZMIGPRTAdapter& adapter, tag_t current, tag_t& occTag, Handles& handles, Resolution&& resolve) {
    Result result;
    OwnedHandles found;
    resolve(Step{adapter, current, occTag, found, result});
    found.moveTo(handles);
    return result;
}

/// The same for one that finds a single object.
template <class Resolution>
Result writeFound(KQVZMIGPRTAdapter& adapter, tag_t current, tag_t& occTag, tag_t* tag, Resolution&& resolve) {
    Result result;
    OwnedHandles found;
    const tag_t object = resolve(Step{adapter, current, occTag, found, result});
    if (tag) *tag = object;
    return result;
}

}  // namespace

KQVZMIGPRTAdapter::KQVZMIGPRTAdapter() : KQAdapter{type} {}

PluginDescriptor* KQVZMIGPRTAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

void KQVZMIGPRTAdapter::LoadHandles(Handles& output, Result& result) {
    const EnclosingLevel enclosing{*this, result};
    if (!enclosing.hasFormat("ZW")) return;
    if (const tag_t part = enclosing.locateTag()) output.push_back(VZTagToHandle(part));
}

void KQVZMIGPRTAdapter::LocateObjects(const Handles& inputs, const String& control, Handles& output, Result& result) {
    if (control.IsEmpty()) {
        if (!inputs.empty()) output.push_back(inputs.front());
        return;
    }
    if (inputs.empty()) return addError(result, "KQVZMIGPRTAdapter: No handles were provided to locateObjects");
    const tag_t part = HandleToVZTag(inputs.front());
    if (part == NULL_TAG) return addError(result, "KQVZMIGPRTAdapter: Handle is not a part tag");
    Array<String> components;
    SplitControlString(control, components);
    OwnedHandles found;
    found.handles.push_back(VZTagToHandle(part));
    result.Merge(processControlStringComponents(components, found.handles));
    found.moveTo(output);
}

bool KQVZMIGPRTAdapter::isResolvingOcc(tag_t* occTag) const {
    if (occTag) *occTag = occTag_;
    return occTag_ != NULL_TAG;
}

Result KQVZMIGPRTAdapter::processControlStringComponents(Array<String>& components, Handles& handles) {
    Result result;
    for (std::size_t next = 0; next < components.size() && result.Ok() && !handles.empty();) {
        const auto parent = parentOf(handles.front(), result);
        if (!parent) break;
        OwnedHandles{}.handles.swap(handles);
        result = processComponent(components, next, *parent, handles);
    }
    return result;
}

Result KQVZMIGPRTAdapter::processComponent(const Array<String>& components, std::size_t& next,
                                           const DRAVO__occ_tag_data_s& parent, Handles& handles) {
    using FindsOne = Result (KQVZMIGPRTAdapter::*)(tag_t, const String&, tag_t*);
    using FindsMany = Result (KQVZMIGPRTAdapter::*)(tag_t, const String&, Handles&);
    static constexpr std::pair<const char*, FindsOne> findingOne[] = {
        {"OCC", &KQVZMIGPRTAdapter::processForPartOccTag},
        {"INST", &KQVZMIGPRTAdapter::processForInstPartTag},
        {"ARRNG", &KQVZMIGPRTAdapter::processForArrngTag},
    };
    static constexpr std::pair<const char*, FindsMany> findingMany[] = {
        {"WIREFRAME", &KQVZMIGPRTAdapter::processForCgeomTag}, {"REFGEOM", &KQVZMIGPRTAdapter::processForCgeomTag},
        {"FEATURE", &KQVZMIGPRTAdapter::processForFeatureTag}, {"ATTR", &KQVZMIGPRTAdapter::processForVZAttribute},
        {"GROUP", &KQVZMIGPRTAdapter::processForDesignGroup},  {"CONSTR", &KQVZMIGPRTAdapter::processForConstraint},
    };
    const tag_t current = parent.entityTag;
    const String& component = components[next++];
    const auto follows = [&](const char* word) {
        const bool isNext = next < components.size() && equalsIgnoringCase(components[next], word);
        next += isNext;
        return isNext;
    };
    if (equalsIgnoringCase(component, "MIGRATE")) {
        if (follows("MAPZJ")) return locateMigratedBodiesInPart(current, handles, follows("Flat"));
        Result result;
        addError(result, "KQVZMIGPRTAdapter: Incomplete context provided: %s", printable(component.View()).c_str());
        return result;
    }
    if (std::ranges::any_of(datumComponents, [&](const char* name) { return equalsIgnoringCase(component, name); })) {
        const auto* parentRecord = parent.partOccurrenceTag == NULL_TAG ? nullptr : &parent;
        return processForComponentOfEntity(current, parentRecord, component, handles);
    }
    String name;
    Array<String> keys;
    Array<String> values;
    Result result;
    if (!ParseControlStringComponent(component, name, keys, values)) {
        addError(result, "KQVZMIGPRTAdapter: Unable to locate ID in context component: %s",
                 printable(component.View()).c_str());
        return result;
    }
    if (equalsIgnoringCase(name, "PT")) return processForWFConnector(current, keys, values, handles);
    for (const auto& [kind, finds] : findingOne) {
        if (!equalsIgnoringCase(name, kind)) continue;
        tag_t found = NULL_TAG;
        result = (this->*finds)(current, values.front(), &found);
        if (found == NULL_TAG) return result;
        if (finds == &KQVZMIGPRTAdapter::processForPartOccTag) occTag_ = found;
        handles.push_back(VZTagToHandle(found));
        return result;
    }
    for (const auto& [kind, finds] : findingMany) {
        if (equalsIgnoringCase(name, kind)) return (this->*finds)(current, values.front(), handles);
    }
    addError(result, "KQVZMIGPRTAdapter: Unsupported context encountered: %s", printable(component.View()).c_str());
    return result;
}

Result KQVZMIGPRTAdapter::processForPartOccTag(tag_t current, const String& id, tag_t* tag) {
    return writeFound(*this, current, occTag_, tag,
                      [&](const Step& step) { return Migrated::processForPartOccTag(step, id); });
}

Result KQVZMIGPRTAdapter::processForInstPartTag(tag_t current, const String& id, tag_t* tag) {
    return writeFound(*this, current, occTag_, tag,
                      [&](const Step& step) { return Migrated::processForInstPartTag(step, id); });
}

Result KQVZMIGPRTAdapter::processForArrngTag(tag_t current, const String& id, tag_t* tag) {
    return writeFound(*this, current, occTag_, tag,
                      [&](const Step& step) { return Migrated::processForArrngTag(step, id); });
}

Result KQVZMIGPRTAdapter::locateMigratedBodiesInPart(tag_t current, Handles& handles, bool flat) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::locateMigratedBodiesInPart(step, flat); });
}

Result KQVZMIGPRTAdapter::processForComponentOfEntity(tag_t current, const DRAVO__occ_tag_data_s* parent,
                                                      const String& component, Handles& handles) {
    const auto* place =
        std::ranges::find_if(datumComponents, [&](const char* name) { return equalsIgnoringCase(component, name); });
    Result result;
    if (place == std::end(datumComponents)) {
        addError(result, "KQVZMIGPRTAdapter: Unknown component type encountered: %s",
                 printable(component.View()).c_str());
        return result;
    }
    const tag_t parentOccurrence = parent ? parent->partOccurrenceTag : NULL_TAG;
    const auto index = static_cast<std::size_t>(place - std::begin(datumComponents));
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForComponentOfEntity(step, parentOccurrence, index); });
}

Result KQVZMIGPRTAdapter::processForCgeomTag(tag_t current, const String& id, Handles& handles) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForCgeomTag(step, id); });
}

Result KQVZMIGPRTAdapter::processForFeatureTag(tag_t current, const String& id, Handles& handles) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForFeatureTag(step, id); });
}

Result KQVZMIGPRTAdapter::processForVZAttribute(tag_t current, const String& id, Handles& handles) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForVZAttribute(step, id); });
}

Result KQVZMIGPRTAdapter::processForDesignGroup(tag_t current, const String& id, Handles& handles) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForDesignGroup(step, id); });
}

Result KQVZMIGPRTAdapter::processForConstraint(tag_t current, const String& id, Handles& handles) {
    return appendFound(*this, current, occTag_, handles,
                       [&](const Step& step) { Migrated::processForConstraint(step, id); });
}

Result KQVZMIGPRTAdapter::askOccPartFromTag(tag_t current, tag_t* occPart) {
    return writeFound(*this, current, occTag_, occPart,
                      [](const Step& step) { return Migrated::askOccPartFromTag(step); });
}

Result KQVZMIGPRTAdapter::askPartOccTagFromArrng(tag_t arrangement, const String& id, tag_t* tag) {
    return writeFound(*this, arrangement, occTag_, tag,
                      [&](const Step& step) { return Migrated::askPartOccTagFromArrng(step, id); });
}

Result KQVZMIGPRTAdapter::locateMigratedBrep(tag_t part, tag_t occurrence, Handles& handles, bool flat) {
    return appendFound(*this, part, occTag_, handles,
                       [&](const Step& step) { Migrated::locateMigratedBrep(step, part, occurrence, flat); });
}

tag_t KQVZMIGPRTAdapter::createWFConnectorSmartPoint(tag_t entity, const char* kind, const double point[3],
                                                     Result& result) {
    return Migrated::createWFConnectorSmartPoint(entity, kind, point, result);
}

Result KQVZMIGPRTAdapter::processForWFConnector(tag_t current, const Array<String>& keys, const Array<String>& values,
                                                Handles& handles) {
    return appendFound(*this, current, occTag_, handles, [&](const Step& step) {
        Migrated::processForWFConnector(step, {keys, values});
    });
}

void KQVZMIGPRTAdapter::DeleteHandles(Handles& handles) { KQAdapter::DeleteHandles(handles); }

}  // namespace dravo_adapter
