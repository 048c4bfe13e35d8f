#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/tag.h"

namespace KQR {

/// The two ids by which the data manager follows an instance: one survives a clone of its assembly, one does not.
enum class ThreadKind { CloneStable, Instance };

/// An arrangement: a named selection of an assembly's part occurrences.
class KQHOST_API CONFG_configuration : public OM::TaggedObject {
public:
    virtual const std::string& GetName() const = 0;
    virtual tag_t GetOccPart() const = 0;

    /// A root part occurrence stands for its whole tree.
    virtual std::vector<tag_t> GetPartOccurrences() const = 0;

protected:
    using TaggedObject::TaggedObject;
};

/// The object under which a part keeps its instances, occurrences and arrangements.
class KQHOST_API OCC_part : public OM::TaggedObject {
public:
    /// The part occurrence at the end of a path of instances, outermost first; NULL_TAG when there is none.
    virtual tag_t FindPartOccurrence(ThreadKind kind, std::span<const std::string> threads) const = 0;

    virtual std::vector<const CONFG_configuration*> GetArrangements() const = 0;

protected:
    using TaggedObject::TaggedObject;
};

}  // namespace KQR

KQHOST_API tag_t OCC_ask_occ_part_of_part_occ(tag_t partOccurrence);
KQHOST_API tag_t OCC_ask_root_of_occ_part(tag_t occPart);
KQHOST_API bool OCC_is_root_part_occ(tag_t partOccurrence);
KQHOST_API bool OCC_is_part_of_part_occ_loaded(tag_t partOccurrence);

/// Whether the assembly has geometry of its own that was promoted from this component.
KQHOST_API bool OCC_part_occ_contains_prom(tag_t partOccurrence);

/// Calls `visit` for `root` and each part occurrence below it, parents first, for as long as it answers true.
KQHOST_API void OCC_apply_to_part_occ_tree(tag_t root, const std::function<bool(tag_t partOccurrence)>& visit);

KQHOST_API bool OCC_is_instance(tag_t tag);

/// The occurrence part that holds the instance.
KQHOST_API tag_t OCC_ask_parent_of_instance(tag_t instance);

/// NULL_TAG for a root part occurrence.
KQHOST_API tag_t OCC_ask_instance_of_part_occ(tag_t partOccurrence);

/// The occurrence of the instance in the part that holds it.
KQHOST_API tag_t OCC_ask_part_occ_of_instance(tag_t instance);
KQHOST_API std::set<tag_t> OCC_ask_part_occs_of_instance_in_part(tag_t instance, tag_t part);

/// The instance at `*position`, which starts at 0 and is moved on; NULL_TAG after the last one.
KQHOST_API tag_t OCC_cycle_instances_of_part(tag_t occPart, std::size_t* position);

/// Keep the part's list of the thread paths that lead to no loaded component.
KQHOST_API void PART_note_resolved_threads(tag_t part, const std::vector<std::string>& threads);
KQHOST_API void PART_note_unresolved_threads(tag_t part, KQR::ThreadKind kind, const std::vector<std::string>& threads);
