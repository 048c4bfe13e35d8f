#pragma once

// What the library knows of the kernel parts that LOADs received from transmit streams: which document received which
// from which file, and where a path starts among them.

#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "adapters/entity_path.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Pointer.h"

namespace dravo_api {
class Object;
}

namespace KQR::Dravo {

/// Notes that `parts` is the answer of a LOAD from a transmit stream, until its first record is released. `holder`,
/// which may be null, has the reference that it answers; `level` is the absolute pointer of the adapter's level.
void rememberReceivedParts(const dravo_api::Array<dravo_api::Handle>& parts, const dravo_api::Object* holder,
                           const dravo_api::Pointer& level);

/// The answers noted for `document`'s references into the file and levels of `location`, an absolute pointer whatever
/// its last control string. Only those that the resolver still knows: a deregistered answer is received again.
/// Valid until the next resolution.
std::vector<const dravo_api::Array<dravo_api::Handle>*> partsReceivedBy(const dravo_api::Object& document,
                                                                        const dravo_api::Pointer& location);

/// Whether any answer is noted for `document`'s references, which is quicker to tell than where.
bool hasPartsReceivedBy(const dravo_api::Object& document);

/// Whether any such answer is noted at `location`, for any document or for a reference outside one.
bool hasReceivedParts(const dravo_api::Pointer& location);

/// Forgets the answer whose first record `record` is, as the record is released. The kernel parts that nobody can
/// reach any more go with it: of an answer outside any document, those that it did not name once it was located in,
/// and, during a deleting close, those of a document that goes with the closed one, as above.
void forgetReceivedParts(const void* record);

/// Notes that `handles`, which a lookup lists whole answer by whole answer, go to the host: the kernel parts of an
/// answer outside any document among them are the host's to delete.
void noteHandedOver(const dravo_api::Array<dravo_api::Handle>& handles);

/// Notes that a LOCATE in the answer that `inputs` are found `entities`.
void noteLocated(const dravo_api::Array<dravo_api::Handle>& inputs, std::span<const int> entities);

/// Leaves to the host what the documents that `closing` leads into, directly or through others, have received by now,
/// and with `itself` what `closing` has: no close of another document deletes that. `closing` may be the address of a
/// document that has gone, which is not followed.
void leaveReceivedPartsToTheHost(const void* closing, bool itself);

/// While it lives, each document that goes with `closing` and that `closing` leads into takes along the kernel parts
/// that its own close would delete: those that a representation's location or a material's locator received, except
/// what was left to the host. Of a document that goes for a reason that the library cannot tell, nothing goes.
class ReceivedPartsGoWithTheirDocuments {
public:
    explicit ReceivedPartsGoWithTheirDocuments(const dravo_api::Object& closing);
    ReceivedPartsGoWithTheirDocuments(const ReceivedPartsGoWithTheirDocuments&) = delete;
    ReceivedPartsGoWithTheirDocuments& operator=(const ReceivedPartsGoWithTheirDocuments&) = delete;
    ~ReceivedPartsGoWithTheirDocuments();

    /// Whether the document that was at `address` is among those that the closed one leads into.
    bool leadsInto(const dravo_api::Object* address, const dravo_api::WeakObject& document) const;

private:
    std::unordered_map<const dravo_api::Object*, dravo_api::WeakObject> referred_;
    const ReceivedPartsGoWithTheirDocuments* outer_;
};

/// While it lives, what LOADs outside any document receive is answered with one record: of those answers, the kernel
/// parts that the record does not name, itself or through one of their faces, edges or vertices, go as the answer is
/// released. Without a record, none of them stays.
class AnsweredWithOneRecord {
public:
    AnsweredWithOneRecord();
    AnsweredWithOneRecord(const AnsweredWithOneRecord&) = delete;
    AnsweredWithOneRecord& operator=(const AnsweredWithOneRecord&) = delete;
    ~AnsweredWithOneRecord();

    /// The record that names `entities` is the caller's.
    void handOver(std::vector<int> entities) noexcept { named_ = std::move(entities); }

private:
    friend void rememberReceivedParts(const dravo_api::Array<dravo_api::Handle>&, const dravo_api::Object*,
                                      const dravo_api::Pointer&);

    std::vector<const void*> received_;
    std::vector<int> named_;
    AnsweredWithOneRecord* outer_;
};

/// Where a path starts among `inputs`. The SDK hands each of the references into one file the same LOAD's answer,
/// unchanged; they all get one shared start, in constant time.
std::shared_ptr<const PathStart> pathStartOf(const dravo_api::Array<dravo_api::Handle>& inputs);

}  // namespace KQR::Dravo
