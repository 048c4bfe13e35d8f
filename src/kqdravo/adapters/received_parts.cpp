#include "adapters/received_parts.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adapters/handle_records.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Object.h"
#include "dravo_api/URIResolver.h"
#include "support/document_references.h"
#include "support/document_table.h"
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
    /// Of an answer outside any document, once it has been located in or answered with one record: the assemblies and
    /// bodies that its answers named, with all that lies below them, or through one of their faces, edges or vertices.
    /// Before that, the answer is what was loaded.
    std::optional<std::unordered_set<int>> named;
    /// Of an answer outside any document: whether a lookup has handed its parts to the host, whose they are from then
    /// on, whatever its records named.
    bool isHandedOver = false;
    /// Of the answers received so far, counting from 1.
    std::uint64_t order;
    /// Whether the document's own close deletes it: a representation's location or a material's locator led to it.
    bool goesWithItsDocument;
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

/// The close that is deleting what the documents that go with it received, while it does.
const ReceivedPartsGoWithTheirDocuments* deletingClose = nullptr;

std::uint64_t answersReceived = 0;

/// Of documents that a close without deleting reached: the order of the last answer that they had received then. What
/// they received up to there is the host's.
auto& leftToTheHost() {
    static auto& documents = *new DocumentTable<std::uint64_t>;
    return documents;
}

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

/// Adds to `named` what of the answer `entities` name: the assemblies among them with all that lies below them, and the
/// bodies that are among them or have one of them among their faces, edges and vertices.
void addPartsNamedBy(const ReceivedParts& received, std::span<const int> entities, std::unordered_set<int>& named) {
    std::unordered_set<int> sought;
    for (const int entity : entities) {
        if (kernelClassOf(entity) != kernel::assemblyClass) {
            sought.insert(entity);
        } else {
            for (const int part : kernelPartsBelow(std::span{&entity, 1})) named.insert(part);
        }
    }
    for (const int body : *received.start->bodies) {
        if (sought.empty()) break;
        bool isNamed = sought.erase(body) > 0;
        for (const auto askTopology : {WV_BODY_ask_faces, WV_BODY_ask_edges, WV_BODY_ask_vertices}) {
            for (const int entity : kernelList(askTopology, body)) isNamed = sought.erase(entity) > 0 || isNamed;
        }
        if (isNamed) named.insert(body);
    }
}

/// What goes with the note. What an answer outside any document did not name can be reached by nobody. A document
/// that goes with the one whose close deletes its bodies takes its own along; that document's close has deleted
/// what it promises, and the rest of it stays.
void deleteWhatNobodyKeeps(const ReceivedParts& received) {
    if (!received.address) {
        if (received.named && !received.isHandedOver)
            deleteKernelPartsExcept(received.start->entities, *received.named);
    } else if (deletingClose && received.goesWithItsDocument && !received.document.Get() &&
               deletingClose->leadsInto(received.address, received.document)) {
        const std::uint64_t* keptUpTo = leftToTheHost().find(received.address, received.document);
        if (!keptUpTo || received.order > *keptUpTo) deleteKernelParts(received.start->entities);
    }
}

/// As that document's close would find it: by a location of its representations, or a locator of their materials.
bool goesWithItsDocument(const dravo_api::Object* holder) {
    if (const auto* representation = dravo_api::Cast<dravo60::ExternalRep>(holder)) {
        return representation->GetFormat() != dravo60::eRepresentationFormatTypeQN;
    }
    return dravo_api::Cast<dravo60::LocatorRef>(holder) && dravo_api::Cast<dravo60::EntityMaterial>(holder->GetOwner());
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
    if (document) noteDocument(*document);
    ReceivedParts received{parts,
                           std::make_shared<const PathStart>(PathStart{entities, CollectBodies(entities)}),
                           dravo_api::WeakObject{document},
                           document,
                           placeOf(level),
                           std::nullopt,
                           false,
                           ++answersReceived,
                           goesWithItsDocument(holder)};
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

void noteHandedOver(const Array<Handle>& handles) {
    for (const Handle& handle : handles) {
        const auto found = receivedParts().find(handle.GetData());
        if (found != receivedParts().end() && !found->second.address) found->second.isHandedOver = true;
    }
}

void noteLocated(const Array<Handle>& inputs, std::span<const int> entities) {
    ReceivedParts* received = receivedAs(inputs);
    if (!received || received->address) return;
    addPartsNamedBy(*received, entities, received->named ? *received->named : received->named.emplace());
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
            std::unordered_set<int> named;
            addPartsNamedBy(received, named_, named);
            received.named = std::move(named);
        } catch (const std::exception&) {
            // What cannot be told to be unnamed stays in the kernel.
        }
    }
}

void leaveReceivedPartsToTheHost(const void* closing, bool itself) {
    for (const dravo_api::Object* reached : documentsReachedFrom(closing)) {
        if (reached != closing || itself) leftToTheHost()[*reached] = answersReceived;
    }
}

ReceivedPartsGoWithTheirDocuments::ReceivedPartsGoWithTheirDocuments(const dravo_api::Object& closing) {
    for (const dravo_api::Object* reached : documentsReachedFrom(&closing)) {
        if (reached != &closing) referred_.emplace(reached, dravo_api::WeakObject{reached});
    }
    outer_ = std::exchange(deletingClose, this);
}

ReceivedPartsGoWithTheirDocuments::~ReceivedPartsGoWithTheirDocuments() { deletingClose = outer_; }

bool ReceivedPartsGoWithTheirDocuments::leadsInto(const dravo_api::Object* address,
                                                  const dravo_api::WeakObject& document) const {
    const auto found = referred_.find(address);
    return found != referred_.end() && found->second == document;
}

}  // namespace KQR::Dravo
