#include "adapters/handle_records.h"

#include <memory>
#include <unordered_map>

#include "adapters/received_parts.h"
#include "kqdravo/vz_attribute.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/undo.h"
#include "support/host_memory.h"
#include "support/kernel.h"
#include "support/uri_resolver.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Array;
using dravo_api::Handle;

/// The handles that an undo may still withdraw, by their record. A handler holds only a weak pointer, since its
/// record may be released first and another one made at the same address.
auto& undoableBodies() {
    static auto& bodies = *new std::unordered_map<const void*, std::shared_ptr<const Handle>>;
    return bodies;
}

class UndoZJBodyLoadHandler final : public Undo::Handler {
public:
    explicit UndoZJBodyLoadHandler(std::weak_ptr<const Handle> body) : body_{std::move(body)} {}

    void OnUndo() override {
        const auto body = body_.lock();
        if (!body) return;
        if (auto* resolver = dravo_api::KQURIResolver::GetInstance()) resolver->DeregisterObject(*body);
    }

private:
    std::weak_ptr<const Handle> body_;
};

template <class Record>
void addRecordHandle(Array<Handle>& handles, const Record& record, const char* format) {
    HostRecord<Record> owner = makeHostRecord(record);
    handles.emplace_back(owner.get(), format);
    owner.release();
}

void appendKernelEntities(const Handle& handle, std::vector<int>& entities) {
    if (!handle.GetData()) return;
    if (const ZJRepHandle* record = ZJRepHandle::fromHandle(handle)) {
        entities.insert(entities.end(), record->getEntities().begin(), record->getEntities().end());
    } else if (isKernelHandle(handle)) {
        entities.push_back(HandleToZJTag(handle));
    }
}

}  // namespace

void addOccurrenceHandle(Array<Handle>& handles, const DRAVO__occ_tag_data_s& record) {
    addRecordHandle(handles, record, handleFormat::occurrenceTag);
}

void AddZJBodyHandle(Array<Handle>& handles, const zjbody_data_s& record) {
    addRecordHandle(handles, record, handleFormat::zjBody);
    rememberBodyRecord(*static_cast<const zjbody_data_s*>(handles.back().GetData()));
}

void addUndoableBodyHandle(Array<Handle>& handles, int part) {
    AddZJBodyHandle(handles, {part, false, NULL_TAG, NULL_TAG});
    const Handle& body = handles.back();
    const auto& shared = undoableBodies()[body.GetData()] = std::make_shared<const Handle>(body);
    Undo::Handler::Register(std::make_unique<UndoZJBodyLoadHandler>(shared));
}

void releaseRecord(const Handle& handle) {
    if (hasFormat(handle, handleFormat::zjBody) || hasFormat(handle, handleFormat::occurrenceTag)) {
        forgetBodyRecord(handle.GetData());
        undoableBodies().erase(handle.GetData());
        forgetReceivedParts(handle.GetData());
        SM_free(handle.GetData());
    } else if (hasFormat(handle, handleFormat::attribute)) {
        delete static_cast<VZAttribute*>(handle.GetData());
    } else {
        delete ZJRepHandle::fromHandle(handle);
    }
}

void OwnedHandles::clear() {
    for (const Handle& handle : handles) releaseRecord(handle);
    handles.clear();
}

void OwnedHandles::moveTo(Array<Handle>& output) {
    output.insert(output.end(), handles.begin(), handles.end());
    handles.clear();
}

std::vector<int> kernelEntitiesOf(const Handle& handle) {
    std::vector<int> entities;
    appendKernelEntities(handle, entities);
    return entities;
}

std::vector<int> kernelEntitiesOf(const Array<Handle>& handles) {
    std::vector<int> entities;
    for (const Handle& handle : handles) appendKernelEntities(handle, entities);
    return entities;
}

}  // namespace KQR::Dravo
