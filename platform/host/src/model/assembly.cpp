/*
 * Answers questions about assembly trees, whose objects refer to each other by tag. An occurrence
 * part lists instances; each instance maps a parent occurrence to the child that it yields there,
 * and an occurrence knows its parent, instance and prototype. Searches by thread and walks over
 * the tree combine these links from the root down. The rest keeps a record per part of the thread
 * paths still unresolved.
 */
#include "kqhost/assembly.h"

#include <algorithm>
#include <utility>

#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "model/objects.h"

using namespace KQR::Model;

namespace {

tag_t occPartHolding(const KQR::OM::TaggedObject& object) { return entryOf(object.GetTag()).part->occPart; }

tag_t childByThread(const PartOccurrence& parent, KQR::ThreadKind kind, const std::string& thread) {
    // The thread is looked up in the prototype of the parent, which finds the instance. That
    // instance has one occurrence for each parent, so the second lookup must use this very parent.
    const auto& instances = get<OccurrencePart>(get<Part>(parent.prototype).occPart).instancesByThread;
    const auto* instance = KQR::OM::TagToTypedPointer<Instance>(tagIn(instances, std::pair{kind, thread}));
    return instance ? tagIn(instance->occurrencesByParent, parent.GetTag()) : NULL_TAG;
}

// Visits a node before its children. The first false from `visit` ends the whole walk, not just
// the branch, because each level passes it up.
bool visitTree(tag_t root, const std::function<bool(tag_t)>& visit) {
    return visit(root) && std::ranges::all_of(get<PartOccurrence>(root).children,
                                              [&](tag_t child) { return visitTree(child, visit); });
}

}  // namespace

namespace KQR::Model {

// Follows one thread per level. An empty path answers the root, and a thread without a match
// answers NULL_TAG.
tag_t OccurrencePart::FindPartOccurrence(ThreadKind kind, std::span<const std::string> threads) const {
    tag_t occurrence = OCC_ask_root_of_occ_part(GetTag());
    for (const std::string& thread : threads) {
        occurrence = childByThread(get<PartOccurrence>(occurrence), kind, thread);
        // Must stop here, because the next step would look up the missing occurrence as a parent.
        if (occurrence == NULL_TAG) break;
    }
    return occurrence;
}

std::vector<const CONFG_configuration*> OccurrencePart::GetArrangements() const {
    std::vector<const CONFG_configuration*> found;
    for (const tag_t tag : living(arrangements)) found.push_back(&get<Arrangement>(tag));
    return found;
}

tag_t Arrangement::GetOccPart() const { return occPartHolding(*this); }

std::vector<tag_t> Arrangement::GetPartOccurrences() const { return living(partOccurrences); }

tag_t addArrangement(tag_t assembly, std::string name, std::vector<tag_t> partOccurrences) {
    auto& arrangement = add<Arrangement>(get<Part>(assembly));
    arrangement.name = std::move(name);
    arrangement.partOccurrences = std::move(partOccurrences);
    // Without this entry GetArrangements would not find the new arrangement. The assembly needs
    // its occurrence part by now.
    get<OccurrencePart>(arrangement.GetOccPart()).arrangements.push_back(arrangement.GetTag());
    return arrangement.GetTag();
}

void markPromoted(tag_t partOccurrence) { get<PartOccurrence>(partOccurrence).promoted = true; }

// Answers a copy, which later notes of resolved threads do not change.
ThreadPaths unresolvedThreadsOf(tag_t part) { return get<Part>(part).unresolvedThreads; }

}  // namespace KQR::Model

tag_t OCC_ask_occ_part_of_part_occ(tag_t partOccurrence) { return occPartHolding(get<PartOccurrence>(partOccurrence)); }

tag_t OCC_ask_root_of_occ_part(tag_t occPart) { return entryOf(occPart).part->rootOccurrence; }

bool OCC_is_root_part_occ(tag_t partOccurrence) { return get<PartOccurrence>(partOccurrence).parent == NULL_TAG; }

bool OCC_is_part_of_part_occ_loaded(tag_t partOccurrence) {
    return TAG_ask_tag_loaded(get<PartOccurrence>(partOccurrence).prototype);
}

bool OCC_part_occ_contains_prom(tag_t partOccurrence) { return get<PartOccurrence>(partOccurrence).promoted; }

void OCC_apply_to_part_occ_tree(tag_t root, const std::function<bool(tag_t)>& visit) { visitTree(root, visit); }

bool OCC_is_instance(tag_t tag) { return KQR::OM::TagToTypedPointer<Instance>(tag) != nullptr; }

tag_t OCC_ask_parent_of_instance(tag_t instance) { return occPartHolding(get<Instance>(instance)); }

tag_t OCC_ask_instance_of_part_occ(tag_t partOccurrence) { return get<PartOccurrence>(partOccurrence).instance; }

tag_t OCC_ask_part_occ_of_instance(tag_t instance) {
    // Gives just the occurrence directly under the root of the instance's own part. Where that
    // part is used in a larger assembly, the occurrences are found by
    // OCC_ask_part_occs_of_instance_in_part.
    return tagIn(get<Instance>(instance).occurrencesByParent, entryOf(instance).part->rootOccurrence);
}

std::set<tag_t> OCC_ask_part_occs_of_instance_in_part(tag_t instance, tag_t part) {
    std::set<tag_t> found;
    // An instance can occur under parents in several parts; only occurrences held by `part` itself
    // are kept.
    for (const auto& [parent, occurrence] : get<Instance>(instance).occurrencesByParent) {
        if (PART_ask_part_of_object(occurrence) == part) found.insert(occurrence);
    }
    return found;
}

// The caller keeps `position`, starting at 0, and calls again until NULL_TAG. It moves on before
// the tag is tested, so deleted instances are passed over: for {a, deleted, c} the answers are a
// with position 1, c with 3, then NULL_TAG.
tag_t OCC_cycle_instances_of_part(tag_t occPart, std::size_t* position) {
    const std::vector<tag_t>& instances = get<OccurrencePart>(occPart).instances;
    while (*position < instances.size()) {
        if (const tag_t instance = instances[(*position)++]; TAG_allocated_tag(instance)) return instance;
    }
    return NULL_TAG;
}

void PART_note_resolved_threads(tag_t part, const std::vector<std::string>& threads) {
    // A path that was never noted is ignored.
    get<Part>(part).unresolvedThreads.erase(threads);
}

void PART_note_unresolved_threads(tag_t part, KQR::ThreadKind kind, const std::vector<std::string>& threads) {
    // Noting the same path again replaces its kind.
    get<Part>(part).unresolvedThreads[threads] = kind;
}
