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

template <class BodyPredicate, class AssemblyPredicate>
int deleteKernelPartsWhere(std::span<const int> entities, BodyPredicate isDeletedBody,
                           AssemblyPredicate isDeletedAssembly) {
    const PartWalk walk{entities};
    std::vector<int> parts;
    for (const int assembly : walk.assemblies.list()) {
        if (isDeletedAssembly(assembly)) parts.push_back(assembly);
    }
    const std::size_t assemblies = parts.size();
    for (const int body : walk.bodies.list()) {
        if (ES_ask_solid_of_tarvex_tag(body) == NULL_TAG && isDeletedBody(body)) parts.push_back(body);
    }
    WV_ENTITY_delete(static_cast<int>(parts.size()), parts.data());
    return static_cast<int>(parts.size() - assemblies);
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

std::vector<int> kernelPartsBelow(std::span<const int> entities) {
    const PartWalk walk{entities};
    std::vector<int> parts = walk.assemblies.list();
    parts.insert(parts.end(), walk.bodies.list().begin(), walk.bodies.list().end());
    return parts;
}

int deleteKernelParts(std::span<const int> entities, bool (*onlyBodies)(int body)) {
    return deleteKernelPartsWhere(
        entities, [&](int body) { return !onlyBodies || onlyBodies(body); }, [](int) { return true; });
}

int deleteKernelPartsExcept(std::span<const int> entities, const std::unordered_set<int>& kept) {
    const auto isDeleted = [&](int part) { return !kept.contains(part); };
    return deleteKernelPartsWhere(entities, isDeleted, isDeleted);
}

std::vector<int> OwnedKernelParts::disjoin(int body) {
    std::vector<int> pieces = kernelList(WV_BODY_disjoin, body);
    parts_.insert(parts_.end(), pieces.begin(), pieces.end());
    return pieces;
}

}  // namespace KQR::Dravo
