#include "adapters/received_parts.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    /// Null without a holder.
    const dravo_api::Object* address;
    std::string place;
    /// Of an answer outside any document, once it has been located in: the bodies that its answers named, themselves
    /// or through one of their faces, edges or vertices. Before that, the answer is what was loaded.
    std::optional<std::unordered_set<int>> named;
};

/// By their first record, which lives as long as the entry.
auto& receivedParts() {
    static auto& parts = *new std::unordered_map<const void*, ReceivedParts>;
    return parts;
}

/// The first records of the answers at each place, of every document and of none.
auto& receivedAt() {
    static auto& places = *new std::unordered_map<std::string, std::unordered_set<const void*>>;
    return places;
}

/// The first records of one document's answers, by place.
struct DocumentAnswers {
    dravo_api::WeakObject document;
    std::unordered_map<std::string, std::vector<const void*>> places;
};

/// By the document's address. A later document at the address of one that has gone starts anew.
auto& answersOfDocuments() {
    static auto& documents = *new std::unordered_map<const dravo_api::Object*, DocumentAnswers>;
    return documents;
}

/// The document whose close is deleting what it received, while it does.
const dravo_api::Object* closingDocument = nullptr;

/// Whose answers outside any document are answered with one record, while they are.
AnsweredWithOneRecord* answeredWithOneRecord = nullptr;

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

/// The document's own answers, if it has any.
const DocumentAnswers* answersOf(const dravo_api::Object& document) {
    const auto found = answersOfDocuments().find(&document);
    const bool isOwn =
        found != answersOfDocuments().end() && found->second.document == dravo_api::WeakObject{&document};
    return isOwn ? &found->second : nullptr;
}

/// The entry of the answer that `inputs` are, as the SDK hands them on unchanged.
ReceivedParts* receivedAs(const Array<Handle>& inputs) {
    const auto found = receivedParts().find(inputs.empty() ? nullptr : inputs.front().GetData());
    if (found == receivedParts().end()) return nullptr;
    ReceivedParts& received = found->second;
    return received.parts.size() == inputs.size() && received.parts.back() == inputs.back() ? &received : nullptr;
}

/// Those of `bodies` that are among `entities` or have one of them among their faces, edges and vertices.
std::vector<int> bodiesNamedBy(std::span<const int> bodies, std::span<const int> entities) {
    std::unordered_set<int> sought{entities.begin(), entities.end()};
    std::vector<int> named;
    for (const int body : bodies) {
        if (sought.empty()) break;
        bool isNamed = sought.erase(body) > 0;
        for (const auto askTopology : {WV_BODY_ask_faces, WV_BODY_ask_edges, WV_BODY_ask_vertices}) {
            for (const int entity : kernelList(askTopology, body)) isNamed = sought.erase(entity) > 0 || isNamed;
        }
        if (isNamed) named.push_back(body);
    }
    return named;
}

/// What goes with the note. What an answer outside any document did not name can be reached by nobody. A document
/// that goes with the one whose close deletes its bodies takes its own along; that document's close has deleted
/// what it promises, and the rest of it stays.
void deleteWhatNobodyKeeps(const ReceivedParts& received) {
    if (!received.address) {
        if (received.named) deleteKernelPartsExcept(received.start->entities, *received.named);
    } else if (closingDocument && received.address != closingDocument && !received.document.Get()) {
        deleteKernelParts(received.start->entities);
    }
}

void unindexPlace(const void* firstRecord, const ReceivedParts& received) {
    if (const auto at = receivedAt().find(received.place); at != receivedAt().end()) {
        at->second.erase(firstRecord);
        if (at->second.empty()) receivedAt().erase(at);
    }
}

void unindexDocument(const void* firstRecord, const ReceivedParts& received) {
    const auto answers = received.address ? answersOfDocuments().find(received.address) : answersOfDocuments().end();
    if (answers == answersOfDocuments().end() || answers->second.document != received.document) return;
    auto& places = answers->second.places;
    if (const auto place = places.find(received.place); place != places.end()) {
        std::erase(place->second, firstRecord);
        if (place->second.empty()) places.erase(place);
    }
    if (places.empty()) answersOfDocuments().erase(answers);
}

/// Takes the answer out of every index that has it. Its entry stays until its first record is released, which
/// decides what goes with it.
void unindex(const void* firstRecord, const ReceivedParts& received) {
    unindexPlace(firstRecord, received);
    unindexDocument(firstRecord, received);
}

void index(const void* firstRecord, const ReceivedParts& received) {
    receivedAt()[received.place].insert(firstRecord);
    if (!received.address) return;
    DocumentAnswers& answers = answersOfDocuments()[received.address];
    if (answers.document != received.document) answers = {received.document, {}};
    answers.places[received.place].push_back(firstRecord);
}

}  // namespace

void forgetReceivedParts(const void* firstRecord) {
    const auto found = receivedParts().find(firstRecord);
    if (found == receivedParts().end()) return;
    try {
        deleteWhatNobodyKeeps(found->second);
    } catch (const std::exception&) {
        // A record is released while an answer dies, which must not fail: the parts then stay in the kernel.
    }
    unindex(firstRecord, found->second);
    receivedParts().erase(found);
}

void rememberReceivedParts(const Array<Handle>& parts, const dravo_api::Object* holder,
                           const dravo_api::Pointer& level) {
    if (parts.empty()) return;
    const void* firstRecord = parts.front().GetData();
    const std::vector<int> entities = kernelEntitiesOf(parts);
    const dravo_api::Object* document = holder ? &outermostOwner(*holder) : nullptr;
    ReceivedParts received{parts,
                           std::make_shared<const PathStart>(PathStart{entities, CollectBodies(entities)}),
                           dravo_api::WeakObject{document},
                           document,
                           placeOf(level),
                           std::nullopt};
    const auto& entry = *receivedParts().emplace(firstRecord, std::move(received)).first;
    try {
        index(firstRecord, entry.second);
        if (!document && answeredWithOneRecord) answeredWithOneRecord->received_.push_back(firstRecord);
    } catch (...) {
        unindex(firstRecord, entry.second);
        receivedParts().erase(firstRecord);
        throw;
    }
}

void noteLocated(const Array<Handle>& inputs, std::span<const int> entities) {
    ReceivedParts* received = receivedAs(inputs);
    if (!received || received->address) return;
    auto& named = received->named ? *received->named : received->named.emplace();
    for (const int body : bodiesNamedBy(*received->start->bodies, entities)) named.insert(body);
}

bool hasPartsReceivedBy(const dravo_api::Object& document) { return answersOf(document) != nullptr; }

/// A deregistered answer leaves the indexes as it is met, so that they hold no more than what the resolver knows.
std::vector<const Array<Handle>*> partsReceivedBy(const dravo_api::Object& document,
                                                  const dravo_api::Pointer& location) {
    std::vector<const Array<Handle>*> found;
    const auto answers = answersOfDocuments().find(&document);
    if (answers == answersOfDocuments().end() || !answersOf(document)) return found;
    auto& places = answers->second.places;
    const auto place = places.find(placeOf(location));
    if (place == places.end()) return found;
    std::erase_if(place->second, [&](const void* firstRecord) {
        const ReceivedParts& received = receivedParts().at(firstRecord);
        if (isRegistered(received)) {
            found.push_back(&received.parts);
            return false;
        }
        unindexPlace(firstRecord, received);
        return true;
    });
    if (place->second.empty()) places.erase(place);
    if (places.empty()) answersOfDocuments().erase(answers);
    return found;
}

/// Those met deregistered before a registered one leave the indexes too.
bool hasReceivedParts(const dravo_api::Pointer& location) {
    const auto at = receivedAt().find(placeOf(location));
    if (at == receivedAt().end()) return false;
    auto& firstRecords = at->second;
    for (auto firstRecord = firstRecords.begin(); firstRecord != firstRecords.end();) {
        const ReceivedParts& received = receivedParts().at(*firstRecord);
        if (isRegistered(received)) return true;
        unindexDocument(*firstRecord, received);
        firstRecord = firstRecords.erase(firstRecord);
    }
    receivedAt().erase(at);
    return false;
}

std::shared_ptr<const PathStart> pathStartOf(const Array<Handle>& inputs) {
    if (const ReceivedParts* received = receivedAs(inputs)) return received->start;
    return std::make_shared<const PathStart>(PathStart{kernelEntitiesOf(inputs), std::nullopt});
}

AnsweredWithOneRecord::AnsweredWithOneRecord() : outer_{std::exchange(answeredWithOneRecord, this)} {}

AnsweredWithOneRecord::~AnsweredWithOneRecord() {
    answeredWithOneRecord = outer_;
    for (const void* firstRecord : received_) {
        const auto found = receivedParts().find(firstRecord);
        if (found == receivedParts().end() || found->second.address) continue;
        ReceivedParts& received = found->second;
        try {
            const std::vector<int> bodies = bodiesNamedBy(*received.start->bodies, named_);
            received.named.emplace(bodies.begin(), bodies.end());
        } catch (const std::exception&) {
            // What cannot be told to be unnamed stays in the kernel.
        }
    }
}

ReceivedPartsGoWithTheirDocuments::ReceivedPartsGoWithTheirDocuments(const dravo_api::Object& closing)
    : outer_{std::exchange(closingDocument, &closing)} {}

ReceivedPartsGoWithTheirDocuments::~ReceivedPartsGoWithTheirDocuments() { closingDocument = outer_; }

}  // namespace KQR::Dravo
