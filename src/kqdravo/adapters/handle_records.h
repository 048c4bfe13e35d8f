#pragma once

#include <memory>
#include <vector>

#include "adapters/entity_path.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Pointer.h"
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

/// Notes that `parts` is the answer of a LOAD from a transmit stream, until its first record is released. `holder`,
/// which may be null, has the reference that it answers; `level` is the absolute pointer of the adapter's level.
void rememberReceivedParts(const dravo_api::Array<dravo_api::Handle>& parts, const dravo_api::Object* holder,
                           const dravo_api::Pointer& level);

/// The answers noted for `document`'s references into the file and levels of `location`, an absolute pointer whatever
/// its last control string. Only those that the resolver still knows: a deregistered answer is received again.
/// Valid until the next resolution.
std::vector<const dravo_api::Array<dravo_api::Handle>*> partsReceivedBy(const dravo_api::Object& document,
                                                                        const dravo_api::Pointer& location);

/// Whether any such answer is noted at `location`, for any document or for a reference outside one.
bool hasReceivedParts(const dravo_api::Pointer& location);

/// Where a path starts among `inputs`. The SDK hands each of the references into one file the same LOAD's answer,
/// unchanged; they all get one shared start, in constant time.
std::shared_ptr<const PathStart> pathStartOf(const dravo_api::Array<dravo_api::Handle>& inputs);

}  // namespace KQR::Dravo
