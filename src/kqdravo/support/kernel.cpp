#include "support/kernel.h"

#include "kqhost/entity.h"

namespace KQR::Dravo {
namespace {

struct PartWalk {
    explicit PartWalk(std::span<const int> parts) { visit(parts); }

    void visit(std::span<const int> parts) {
        for (const int part : parts) {
            const int partClass = kernelClassOf(part);
            if (partClass == kernel::bodyClass) bodies.add(part);
            if (partClass == kernel::assemblyClass && assemblies.add(part)) {
                visit(kernelList(WV_ASSEMBLY_ask_parts, part));
            }
        }
    }

    UniqueTags bodies;
    UniqueTags assemblies;
};

template <class Predicate>
int deleteKernelPartsWhere(std::span<const int> entities, Predicate isDeleted) {
    const PartWalk walk{entities};
    std::vector<int> parts = walk.assemblies.list();
    for (const int body : walk.bodies.list()) {
        if (ES_ask_solid_of_tarvex_tag(body) == NULL_TAG && isDeleted(body)) parts.push_back(body);
    }
    WV_ENTITY_delete(static_cast<int>(parts.size()), parts.data());
    return static_cast<int>(parts.size() - walk.assemblies.list().size());
}

}  // namespace

std::optional<std::string> kernelNameOf(int entity) {
    std::string name;
    return PX_get_name(entity, &name) ? std::optional{name} : std::nullopt;
}

bool UniqueTags::add(int tag) {
    // The kernel mostly answers ascending tags, which need no index to be told apart.
    const bool ascending = index_.empty() && (tags_.empty() || tag > tags_.back());
    if (!ascending) {
        if (index_.empty()) index_.insert(tags_.begin(), tags_.end());
        if (!index_.insert(tag).second) return false;
    }
    tags_.push_back(tag);
    return true;
}

void UniqueTags::add(std::span<const int> tags) {
    for (const int tag : tags) add(tag);
}

std::vector<int> CollectBodies(std::span<const int> parts) { return PartWalk{parts}.bodies.list(); }

int deleteKernelParts(std::span<const int> entities, bool (*onlyBodies)(int body)) {
    return deleteKernelPartsWhere(entities, [&](int body) { return !onlyBodies || onlyBodies(body); });
}

int deleteKernelPartsExcept(std::span<const int> entities, const std::unordered_set<int>& kept) {
    return deleteKernelPartsWhere(entities, [&](int body) { return !kept.contains(body); });
}

std::vector<int> OwnedKernelParts::disjoin(int body) {
    std::vector<int> pieces = kernelList(WV_BODY_disjoin, body);
    parts_.insert(parts_.end(), pieces.begin(), pieces.end());
    return pieces;
}

}  // namespace KQR::Dravo
