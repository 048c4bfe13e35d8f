#include <iterator>
#include <optional>

#include "adapters/frame.h"
#include "adapters/migrated_components.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/reference_path.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;
using namespace KQR::Dravo::Migrated;

AdapterType type{.format = "VZMGPRT", .description = "VZ Migrated Part", .traceName = "KQVZMIGPRTAdapter adapter"};
const PluginLink<KQVZMIGPRTAdapter, type> link;

/// In the order of DATUM_CSYS_components_t.
constexpr const char* datumComponents[] = {"origin", "xyplane", "yzplane", "zxplane", "xaxis", "yaxis", "zaxis"};

struct ComponentKind {
    const char* name;
    void (*process)(const Step& step, const String& id);
};

constexpr ComponentKind kindsWithId[] = {
    {"OCC", processForPartOccTag},     {"INST", processForInstPartTag},  {"ARRNG", processForArrngTag},
    {"WIREFRAME", processForCgeomTag}, {"REFGEOM", processForCgeomTag},  {"FEATURE", processForFeatureTag},
    {"ATTR", processForVZAttribute},   {"GROUP", processForDesignGroup}, {"CONSTR", processForConstraint},
};

/// The components that are still to be walked.
class Path {
public:
    explicit Path(const String& control) { SplitControlString(control, components_); }

    bool atEnd() const { return next_ == components_.size(); }
    const String& take() { return components_[next_++]; }

    bool takeIf(const char* word) {
        const bool follows = !atEnd() && equalsIgnoringCase(components_[next_], word);
        next_ += follows;
        return follows;
    }

private:
    Array<String> components_;
    std::size_t next_ = 0;
};

void processKeyedComponent(const Step& step, const String& component) {
    String name;
    Predicates predicates;
    if (!ParseControlStringComponent(component, name, predicates.keys, predicates.values)) {
        return addError(step.result, "KQVZMIGPRTAdapter: Unable to locate ID in context component: %s",
                        component.GetUTF8());
    }
    if (equalsIgnoringCase(name, "PT")) return processForWFConnector(step, predicates);
    for (const ComponentKind& kind : kindsWithId) {
        if (equalsIgnoringCase(name, kind.name)) return kind.process(step, predicates.values.front());
    }
    addError(step.result, "KQVZMIGPRTAdapter: Unsupported context encountered: %s", component.GetUTF8());
}

void processNextComponent(const Step& step, tag_t parentOccurrence, Path& path) {
    const String& component = path.take();
    if (equalsIgnoringCase(component, "MIGRATE")) {
        if (path.takeIf("MAPZJ")) return locateMigratedBodiesInPart(step, path.takeIf("Flat"));
        return addError(step.result, "KQVZMIGPRTAdapter: Incomplete context provided: %s", component.GetUTF8());
    }
    for (std::size_t index = 0; index < std::size(datumComponents); ++index) {
        if (equalsIgnoringCase(component, datumComponents[index])) {
            return processForComponentOfEntity(step, parentOccurrence, index);
        }
    }
    processKeyedComponent(step, component);
}

/// The object that the next component starts from, with its part occurrence if it has one.
std::optional<DRAVO__occ_tag_data_s> parentOf(const Handle& handle, Result& result) {
    if (hasFormat(handle, handleFormat::tag)) return DRAVO__occ_tag_data_s{HandleToVZTag(handle), NULL_TAG};
    if (hasFormat(handle, handleFormat::occurrenceTag)) return *static_cast<DRAVO__occ_tag_data_s*>(handle.GetData());
    addError(result, "KQVZMIGPRTAdapter: Unsupported format for parent handle: %s", handle.GetFormat().GetUTF8());
    return std::nullopt;
}

/// Replaces the handles by what each component finds from the first of them.
Result processControlStringComponents(Path path, OwnedHandles& found, tag_t& occTag) {
    Result result;
    while (!path.atEnd() && result.Ok() && !found.handles.empty()) {
        const auto parent = parentOf(found.handles.front(), result);
        if (!parent) break;
        found.clear();
        processNextComponent({parent->entityTag, occTag, found, result}, parent->partOccurrenceTag, path);
    }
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
    OwnedHandles found;
    found.handles.push_back(VZTagToHandle(part));
    result.Merge(processControlStringComponents(Path{control}, found, occTag_));
    found.moveTo(output);
}

}  // namespace dravo_adapter
