#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/tag.h"

/// Raised when facets are added to a body that is complete.
inline constexpr int FACET_error_complete = 670001;

/// Ends each facet in a list of indexes.
inline constexpr int FACET_end_of_facet = -1;

using FACET_vector_t = std::array<double, 3>;

/// The empty body of a new facet model in `part`; NULL_TAG when that is no part.
KQHOST_API tag_t FACET_create_model(tag_t part);

/// Adds a facet for each run of `indexes`, which count in `points` and in `normals` alike and are not checked.
KQHOST_API void FACET_topol_add_facets_nocheck(tag_t body, std::span<const FACET_vector_t> points,
                                               std::span<const FACET_vector_t> normals, std::span<const int> indexes);

/// Joins the facets where they have a point in common.
KQHOST_API void FACET_rebuild_topology(tag_t body);

/// Completes the body, which takes no more facets afterwards.
KQHOST_API void FACET_topol_creation_done(tag_t body);

namespace KQR {

/// A body made of flat facets.
class KQHOST_API FACET_topology final : public OM::TaggedObject {
public:
    struct Corner {
        int vertex;
        FACET_vector_t normal;
    };
    using Facet = std::vector<Corner>;

    FACET_topology();

    const std::vector<FACET_vector_t>& GetVertices() const { return vertices_; }
    const std::vector<Facet>& GetFacets() const { return facets_; }
    bool IsComplete() const { return complete_; }

    /// An index into the palette (kqhost/preferences.h).
    std::optional<int> GetColor() const { return color_; }
    void SetColor(int color) { color_ = color; }

    void AddFacets(std::span<const FACET_vector_t> points, std::span<const FACET_vector_t> normals,
                   std::span<const int> indexes);
    void JoinFacets();
    void Complete() { complete_ = true; }

private:
    std::vector<FACET_vector_t> vertices_;
    std::vector<Facet> facets_;
    std::optional<int> color_;
    bool complete_ = false;
};

}  // namespace KQR
