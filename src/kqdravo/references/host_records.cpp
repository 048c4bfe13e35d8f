#include "references/host_records.h"

#include <memory>
#include <utility>

#include "adapters/handle_records.h"
#include "kqdravo/vz_attribute.h"
#include "kqdravo/zj_rep_handle.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/host_memory.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Handle;
using Record = DRAVO_handle_record_s;

/// A handle of a bare kernel tag gets a record of that entity, so that the host meets one kind of "ZJ" data.
std::unique_ptr<ZJRepHandle> copyZJRecord(const Handle& handle) {
    if (const ZJRepHandle* located = ZJRepHandle::fromHandle(handle)) return std::make_unique<ZJRepHandle>(*located);
    auto record = std::make_unique<ZJRepHandle>();
    record->setEntities(kernelEntitiesOf(handle));
    record->setPartTag(CONTEXT_ask_work_part());
    return record;
}

Record dataRecord(DRAVO_handle_kind kind, void* data) {
    Record record{};
    record.kind = kind;
    record.data = data;
    return record;
}

Record zjRecord(const Handle& handle) {
    ZJRepHandle* copy = copyZJRecord(handle).release();
    Record record = dataRecord(DRAVO_handle_zj, copy);
    record.hasOccurrence = copy->getOccurrence(&record.occurrenceTag);
    record.contextPartTag = copy->getPartTag();
    return record;
}

Record tagRecord(tag_t tag, bool hasOccurrence, tag_t partOccurrence) {
    Record record = dataRecord(DRAVO_handle_tag, nullptr);
    record.tag = tag;
    record.hasOccurrence = hasOccurrence;
    record.occurrenceTag = partOccurrence;
    return record;
}

Record recordOf(const Handle& handle, tag_t partOccurrence) {
    if (handle.IsObject()) return dataRecord(DRAVO_handle_object, handle.GetObject());
    if (hasFormat(handle, handleFormat::zj)) return zjRecord(handle);
    if (hasFormat(handle, handleFormat::tag)) return tagRecord(HandleToVZTag(handle), false, partOccurrence);
    if (hasFormat(handle, handleFormat::occurrenceTag)) {
        const auto& tags = *static_cast<const DRAVO__occ_tag_data_s*>(handle.GetData());
        return tagRecord(tags.entityTag, true, tags.partOccurrenceTag);
    }
    if (hasFormat(handle, handleFormat::attribute)) {
        // The handle's own attribute stays with the document, which may answer it again.
        return dataRecord(DRAVO_handle_attribute, new VZAttribute{*static_cast<const VZAttribute*>(handle.GetData())});
    }
    if (hasFormat(handle, handleFormat::hostObject)) return dataRecord(DRAVO_handle_host_object, handle.GetData());
    return dataRecord(DRAVO_handle_other, handle.GetData());
}

/// Owns an array of records, and what they own, until it is handed over.
class RecordArray {
public:
    explicit RecordArray(std::size_t capacity) : records_{capacity} {}
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;
    ~RecordArray() { DRAVO_free_handle_array(count_, records_.release()); }

    void add(const Handle& handle, tag_t partOccurrence) {
        if (FillHandleRecord(handle, partOccurrence, records_[count_])) ++count_;
    }

    int size() const { return count_; }
    Record* release() { return count_ > 0 ? records_.release() : nullptr; }

private:
    HostArray<Record> records_;
    int count_ = 0;
};

}  // namespace

bool FillHandleRecord(const Handle& handle, tag_t partOccurrence, Record& record) {
    if (!handle.IsObject() && handle.GetFormat().IsEmpty()) return false;
    Record filled = recordOf(handle, partOccurrence);
    filled.reserved1 = record.reserved1;
    filled.reserved2 = record.reserved2;
    filled.reserved3 = record.reserved3;
    record = filled;
    return true;
}

void clearRecordOutputs(Record** records, int* count) {
    requireArgument(records, "records");
    requireArgument(count, "count");
    *records = nullptr;
    *count = 0;
}

bool handOverRecords(const dravo_api::Array<Handle>& handles, tag_t partOccurrence,
                     const RecordFailureHandler& onFailure, Record** records, int* count) {
    RecordArray made{handles.size()};
    for (const Handle& handle : handles) {
        try {
            made.add(handle, partOccurrence);
        } catch (const std::exception& exception) {
            onFailure(exception);
        }
    }
    *count = made.size();
    *records = made.release();
    return *count > 0;
}

}  // namespace KQR::Dravo

void DRAVO_free_handle(DRAVO_handle_record_s* record) {
    if (!record) return;
    if (record->kind == DRAVO_handle_zj) {
        delete static_cast<KQR::Dravo::ZJRepHandle*>(std::exchange(record->data, nullptr));
    } else if (record->kind == DRAVO_handle_attribute) {
        delete static_cast<KQR::Dravo::VZAttribute*>(std::exchange(record->data, nullptr));
    }
}

void DRAVO_free_handle_array(int count, DRAVO_handle_record_s* records) {
    if (!records) return;
    for (int index = 0; index < count; ++index) DRAVO_free_handle(&records[index]);
    SM_free(records);
}
