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

/// How many answers are noted for each document. Few documents are open at once.
auto& answersOfDocuments() {
    static auto& counts = *new std::vector<std::pair<dravo_api::WeakObject, std::size_t>>;
    return counts;
}

auto answersOf(const dravo_api::WeakObject& document) {
    return std::ranges::find(answersOfDocuments(), document, &std::pair<dravo_api::WeakObject, std::size_t>::first);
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
    if (const auto answers = answersOf(found->second.document); answers != answersOfDocuments().end()) {
        if (--answers->second == 0) answersOfDocuments().erase(answers);
    }
    receivedParts().erase(found);
}

void rememberReceivedParts(const Array<Handle>& parts, const dravo_api::Object* holder,
                           const dravo_api::Pointer& level) {
    if (parts.empty()) return;
    const void* firstRecord = parts.front().GetData();
    const std::vector<int> entities = kernelEntitiesOf(parts);
    ReceivedParts received{parts, std::make_shared<const PathStart>(PathStart{entities, CollectBodies(entities)}),
                           dravo_api::WeakObject{holder ? &outermostOwner(*holder) : nullptr}, placeOf(level)};
    auto& atPlace = receivedAt()[received.place];
    atPlace.reserve(atPlace.size() + 1);
    auto& documents = answersOfDocuments();
    documents.reserve(documents.size() + 1);
    const dravo_api::WeakObject document = received.document;
    receivedParts().emplace(firstRecord, std::move(received));
    atPlace.push_back(firstRecord);
    if (!document.IsSet()) return;
    if (const auto answers = answersOf(document); answers != documents.end()) {
        ++answers->second;
    } else {
        documents.emplace_back(document, 1);
    }
}

bool hasPartsReceivedBy(const dravo_api::Object& document) {
    return answersOf(dravo_api::WeakObject{&document}) != answersOfDocuments().end();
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
