#include "adapters/received_parts.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "adapters/handle_records.h"
#include "dravo_api/Object.h"
#include "dravo_api/URIResolver.h"
#include "support/kernel.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Array;
using dravo_api::Handle;

/// The answer of one LOAD from a transmit stream.
struct ReceivedParts {
    Array<Handle> parts;
    std::shared_ptr<const PathStart> start;
    /// The outermost owner of the reference's holder; not set without one. Unlike an address, it never stands for a
    /// later document.
    dravo_api::WeakObject document;
    const dravo_api::Object* address;
    std::string place;
};

/// By their first record, which lives as long as the entry.
auto& receivedParts() {
    static auto& parts = *new std::unordered_map<const void*, ReceivedParts>;
    return parts;
}

/// The first records of the answers, by place.
auto& receivedAt() {
    static auto& places = *new std::unordered_map<std::string, std::vector<const void*>>;
    return places;
}

struct DocumentAnswers {
    dravo_api::WeakObject document;
    std::size_t count = 0;
};

/// How many answers are noted for each document, by its address. A later document at the address of one that has gone
/// starts its count anew.
auto& answersOfDocuments() {
    static auto& counts = *new std::unordered_map<const dravo_api::Object*, DocumentAnswers>;
    return counts;
}

/// Where an answer is found again: the file and its levels, without the last level's control string. A file without
/// levels has the one of its extension.
std::string placeOf(const dravo_api::Pointer& absolute) {
    std::string place{absolute.GetFullPath().View()};
    const auto& levels = absolute.GetLevels();
    if (levels.empty()) return place.append("\n").append(absolute.GetFormat().View());
    for (const auto& level : levels) {
        place.append("\n").append(level.format.View());
        if (&level != &levels.back()) place.append("\n").append(level.control.View());
    }
    return place;
}

const dravo_api::Object& outermostOwner(const dravo_api::Object& object) {
    const dravo_api::Object* owner = &object;
    while (owner->GetOwner()) owner = owner->GetOwner();
    return *owner;
}

/// The resolver withdraws every handle of an answer together.
bool isRegistered(const ReceivedParts& received) {
    const dravo_api::URIResolverRef resolver;
    dravo_api::Pointer origin;
    return resolver->FindPointer(received.parts.front(), origin).Ok();
}

std::vector<const ReceivedParts*> receivedPartsAt(const dravo_api::Pointer& location) {
    std::vector<const ReceivedParts*> found;
    const auto at = receivedAt().find(placeOf(location));
    if (at == receivedAt().end()) return found;
    for (const void* firstRecord : at->second) found.push_back(&receivedParts().at(firstRecord));
    return found;
}

}  // namespace

void forgetReceivedParts(const void* firstRecord) {
    const auto found = receivedParts().find(firstRecord);
    if (found == receivedParts().end()) return;
    const auto at = receivedAt().find(found->second.place);
    std::erase(at->second, firstRecord);
    if (at->second.empty()) receivedAt().erase(at);
    const auto answers = answersOfDocuments().find(found->second.address);
    if (answers != answersOfDocuments().end() && answers->second.document == found->second.document &&
        --answers->second.count == 0) {
        answersOfDocuments().erase(answers);
    }
    receivedParts().erase(found);
}

void rememberReceivedParts(const Array<Handle>& parts, const dravo_api::Object* holder,
                           const dravo_api::Pointer& level) {
    if (parts.empty()) return;
    const void* firstRecord = parts.front().GetData();
    const std::vector<int> entities = kernelEntitiesOf(parts);
    const dravo_api::Object* document = holder ? &outermostOwner(*holder) : nullptr;
    const dravo_api::WeakObject weakDocument{document};
    ReceivedParts received{parts, std::make_shared<const PathStart>(PathStart{entities, CollectBodies(entities)}),
                           weakDocument, document, placeOf(level)};
    auto& atPlace = receivedAt()[received.place];
    atPlace.reserve(atPlace.size() + 1);
    DocumentAnswers* answers = document ? &answersOfDocuments()[document] : nullptr;
    receivedParts().emplace(firstRecord, std::move(received));
    atPlace.push_back(firstRecord);
    if (!answers) return;
    if (answers->document != weakDocument) *answers = {weakDocument, 0};
    ++answers->count;
}

bool hasPartsReceivedBy(const dravo_api::Object& document) {
    const auto answers = answersOfDocuments().find(&document);
    return answers != answersOfDocuments().end() && answers->second.count > 0 &&
           answers->second.document == dravo_api::WeakObject{&document};
}

std::vector<const Array<Handle>*> partsReceivedBy(const dravo_api::Object& document,
                                                  const dravo_api::Pointer& location) {
    std::vector<const Array<Handle>*> found;
    const dravo_api::WeakObject referring{&document};
    for (const ReceivedParts* received : receivedPartsAt(location)) {
        if (received->document == referring && isRegistered(*received)) found.push_back(&received->parts);
    }
    return found;
}

bool hasReceivedParts(const dravo_api::Pointer& location) {
    return std::ranges::any_of(receivedPartsAt(location),
                               [](const ReceivedParts* received) { return isRegistered(*received); });
}

std::shared_ptr<const PathStart> pathStartOf(const Array<Handle>& inputs) {
    const auto found = receivedParts().find(inputs.empty() ? nullptr : inputs.front().GetData());
    if (found != receivedParts().end()) {
        const ReceivedParts& received = found->second;
        if (received.parts.size() == inputs.size() && received.parts.back() == inputs.back()) return received.start;
    }
    return std::make_shared<const PathStart>(PathStart{kernelEntitiesOf(inputs), std::nullopt});
}

}  // namespace KQR::Dravo
