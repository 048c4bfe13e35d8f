#pragma once

#include <memory>
#include <vector>

#include "dravo_api/Handle.h"
#include "support/handles.h"

namespace KQR::Dravo {

/// Each appends a handle of a new record, which lives until releaseRecord.
void addOccurrenceHandle(dravo_api::Array<dravo_api::Handle>& handles, const DRAVO__occ_tag_data_s& record);
void AddZJBodyHandle(dravo_api::Array<dravo_api::Handle>& handles, const zjbody_data_s& record);

/// The same for a part that was received from a stream. The host's undo withdraws its handle from the resolver, so that
/// its reference is loaded again.
void addUndoableBodyHandle(dravo_api::Array<dravo_api::Handle>& handles, int part);

/// Frees the record of a "ZJBODY", "OCC_TAG", "VZ_ATTR" or "ZJ" handle. Others, and a "ZJ" tag, own nothing.
void releaseRecord(const dravo_api::Handle& handle);

/// Owns the records of its handles until they are moved elsewhere.
struct OwnedHandles {
    OwnedHandles() = default;
    OwnedHandles(const OwnedHandles&) = delete;
    OwnedHandles& operator=(const OwnedHandles&) = delete;
    ~OwnedHandles() { clear(); }

    void clear();
    void moveTo(dravo_api::Array<dravo_api::Handle>& output);

    dravo_api::Array<dravo_api::Handle> handles;
};

inline bool isKernelHandle(const dravo_api::Handle& handle) {
    return hasFormat(handle, handleFormat::zj) || hasFormat(handle, handleFormat::zjBody);
}

/// What a handle stands for in the kernel: the body of a "ZJBODY" handle, the entities of a "ZJ" record, the
/// tag of any other "ZJ" handle. Nothing for another format or without data. The entities may have been deleted since.
std::vector<int> kernelEntitiesOf(const dravo_api::Handle& handle);
std::vector<int> kernelEntitiesOf(const dravo_api::Array<dravo_api::Handle>& handles);

}  // namespace KQR::Dravo
