#include <memory>
#include <new>

#include "adapters/entity_path.h"
#include "adapters/frame.h"
#include "adapters/handle_records.h"
#include "adapters/received_parts.h"
#include "adapters/transmit.h"
#include "kqhost/entity.h"
#include "kqhost/files.h"
#include "support/errors.h"
#include "support/guards.h"
#include "support/kernel.h"
#include "support/reference_path.h"
#include "support/text.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

constexpr int errorBadReference = 3;

/// What a file holds is the same for every reference into it. A LOAD that reads no file, as through a host part or
/// the QN translator, depends on what the host has open, and the SDK reuses only what was read from the reference's
/// file.
AdapterType type{.format = "ZJ",
                 .description = "Tarvex Format",
                 .fileExtensions = "zjt_txt;z_t;zjt_bin;z_b",
                 .loadDependsOnFile = true,
                 .traceName = "ZJ adapter"};
const PluginLink<KQZJRepresentation, type> link;

void refuse(Result& result, const String& message) { result.AddError(Error{errorBadReference, message}); }

/// Even an empty stream goes to the kernel, which refuses it as it refuses any other stream that lacks its end.
void addReceivedParts(std::string_view stream, const Pointer& level, Handles& output, Result& result) {
    const std::vector<int> parts = receiveParts(stream, result);
    OwnedKernelParts owned{parts};
    for (const int part : parts) {
        const bool isBody = kernelClassOf(part) == kernel::bodyClass;
        for (const int piece : isBody ? owned.disjoin(part) : std::vector{part}) addUndoableBodyHandle(output, piece);
    }
    rememberReceivedParts(output, LoadScope::holder(), level);
    owned.release();
}

KQR::UString FeatureNameBase(const std::string& name) {
    const std::vector<KQR::UString> tokens = KQR::UString{name}.split(";");
    return tokens.empty() ? KQR::UString{CFI_remove_extension(name)} : tokens.back();
}

/// A lone feature is taken whatever its name.
tag_t findFeature(const KQR::UString& name) {
    const auto features = KQR::Interop::Part{CONTEXT_ask_work_part()}.FindAllFeatures();
    for (const auto& candidate : features) {
        if (features.size() == 1 || FeatureNameBase(candidate.name) == name) return candidate.feature;
    }
    return NULL_TAG;
}

void addSolidsOfNamedFeature(const String& context, Handles& output) {
    const auto component = parseKeyedComponent(context);
    const bool namesPart =
        component && equalsIgnoringCase(component->name, "part") && equalsIgnoringCase(component->key, "name");
    const tag_t feature = namesPart ? findFeature(dravo_to_ustring(component->value)) : NULL_TAG;
    if (feature == NULL_TAG) return;
    for (const tag_t solid : BEXA_ask_pvtbl()->askSolidsOfFeature(feature)) {
        AddZJBodyHandle(output, {ES_solid_ask_tarvex_tag(solid), false, NULL_TAG, NULL_TAG});
    }
}

/// A record that starts from `inputs`, in the part and the occurrence of the first. Null, after an error, when the
/// enclosing level found no kernel entities: the reference is wrong, which must not end the host's session.
std::unique_ptr<ZJRepHandle> recordStartingFrom(const Handles& inputs, Result& result) {
    const Handle& first = inputs.front();
    const bool isBody = first.GetFormat() == handleFormat::zjBody;
    if (!isBody && first.GetFormat() != handleFormat::zj) {
        refuse(result, String::Format("Unrecognized handle format %s", printable(first.GetFormat().View()).c_str()));
        return nullptr;
    }
    const zjbody_data_s* body = bodyRecordOf(first);
    auto record = std::make_unique<ZJRepHandle>();
    record->setInputs(inputs);
    record->setPartTag(body && body->partTag ? body->partTag : CONTEXT_ask_work_part());
    if (body) record->setOccurrence(body->hasOccurrence, body->partOccurrenceTag);
    return record;
}

Array<int> evaluate(const ZJRepHandle& record, Result& result) {
    const WorkPartScope inPart{record.getPartTag()};
    try {
        return record.resolve(nullptr);
    } catch (const std::bad_alloc&) {
        addOutOfMemoryError(result);
        return {};
    } catch (...) {
        addError(result, "KQZJRepHandler: Exception in handler");
        return {};
    }
}

}  // namespace

KQZJRepresentation::KQZJRepresentation() : KQAdapter{type} {}

PluginDescriptor* KQZJRepresentation::GetStaticPluginDescriptor() { return type.descriptor; }

void KQZJRepresentation::LoadHandles(Handles& output, Result& result) {
    const EnclosingLevel enclosing{*this, result};
    if (enclosing.hasFormat("VZMGPRT") || (enclosing.hasFormat("KQPrt") && !PART_is_vz_interop())) {
        const Handles parts = enclosing.load();
        enclosing.locate(&parts, output);
    } else if (enclosing.hasFormat("QN")) {
        raisingHostErrors([&] { getZJBodiesForQN(GetContext(), output, result); });
    } else if (const Stream stream = enclosing.getStream(&output)) {
        Pointer level;
        ConstructPointer(level);
        addReceivedParts(readAll(*stream), level, output, result);
    }
}

void KQZJRepresentation::getZJBodiesForQN(const String& context, Handles& output, Result&) {
    addSolidsOfNamedFeature(context, output);
}

void KQZJRepresentation::LocateObjects(const Handles& inputs, const String& control, Handles& output, Result& result) {
    if (control.IsEmpty()) return refuse(result, "KQZJRepresentation: Control string not defined in LocateObjects");
    if (inputs.empty()) return;
    std::unique_ptr<ZJRepHandle> record = recordStartingFrom(inputs, result);
    if (!record) return;
    std::optional<ZJRepHandle::Path> path = parseEntityPath(control);
    if (!path) {
        noteLocated(inputs, {});
        return refuse(result, "KQZJRepresentation: Invalid or incomplete reference specified");
    }
    record->setPath(std::move(*path));
    record->setEntities(evaluate(*record, result));
    noteLocated(inputs, record->getEntities());
    if (record->getEntities().empty()) return addError(result, "Failed to resolve context");
    output.emplace_back(record.get(), handleFormat::zj);
    record.release();
}

}  // namespace dravo_adapter
