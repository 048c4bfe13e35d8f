#include "kqhost/facet.h"

#include <map>
#include <utility>

#include "kqhost/error.h"
#include "model/objects.h"

using KQR::FACET_topology;
using namespace KQR::Model;

namespace {

constexpr KQR::OM::ClassId facetBodyClass{"facet body", TAG_dm_entities};

}  // namespace

FACET_topology::FACET_topology() : TaggedObject{facetBodyClass} {}

void FACET_topology::AddFacets(std::span<const FACET_vector_t> points, std::span<const FACET_vector_t> normals,
                               std::span<const int> indexes) {
    if (complete_) ERROR_raise(FACET_error_complete, "Facet body %u is complete", GetTag());
    const int firstVertex = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), points.begin(), points.end());
    Facet facet;
    for (const int index : indexes) {
        if (index == FACET_end_of_facet) {
            facets_.push_back(std::exchange(facet, {}));
        } else {
            facet.push_back({firstVertex + index, normals[index]});
        }
    }
}

void FACET_topology::JoinFacets() {
    std::map<FACET_vector_t, int> indexOfPoint;
    std::vector<FACET_vector_t> joined;
    for (Facet& facet : facets_) {
        for (Corner& corner : facet) {
            const auto [entry, isNew] = indexOfPoint.emplace(vertices_[corner.vertex], static_cast<int>(joined.size()));
            if (isNew) joined.push_back(entry->first);
            corner.vertex = entry->second;
        }
    }
    vertices_ = std::move(joined);
}

tag_t FACET_create_model(tag_t part) {
    Part* owner = KQR::OM::TagToTypedPointer<Part>(part);
    return owner ? add<FACET_topology>(*owner).GetTag() : NULL_TAG;
}

void FACET_topol_add_facets_nocheck(tag_t body, std::span<const FACET_vector_t> points,
                                    std::span<const FACET_vector_t> normals, std::span<const int> indexes) {
    get<FACET_topology>(body).AddFacets(points, normals, indexes);
}

void FACET_rebuild_topology(tag_t body) { get<FACET_topology>(body).JoinFacets(); }

void FACET_topol_creation_done(tag_t body) { get<FACET_topology>(body).Complete(); }
