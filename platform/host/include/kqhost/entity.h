#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/tag.h"

inline constexpr int RM_solid_type = 70;
inline constexpr int RM_feature_type = 205;

inline constexpr int RM_body_subtype = 0;
inline constexpr int RM_vertex_subtype = 1;
inline constexpr int RM_face_subtype = 2;
inline constexpr int RM_edge_subtype = 3;

/// 0 for a tag that names no entity. An occurrence has the type and the subtype of its prototype.
KQHOST_API int RM_ask_entity_type(tag_t tag);
KQHOST_API int RM_ask_entity_subtype(tag_t entity);

/// A place in the list of a part's entities of one type.
struct RM_cycle_t {
    tag_t part;
    int type;
    std::size_t position;
};

KQHOST_API RM_cycle_t RM_cycle_entities_by_type(tag_t rmPart, int type);

/// NULL_TAG after the last one.
KQHOST_API tag_t RM_next_entity_of_type(RM_cycle_t* cycle);

/// The body of a face, an edge or a vertex; a body answers itself.
KQHOST_API tag_t ES_solid_ask_body(tag_t solid);

/// The number of a body among those of its part.
KQHOST_API int ES_solid_ask_body_id(tag_t body);

/// The kernel entity under a solid, or under the prototype of a solid's occurrence.
KQHOST_API int ES_solid_ask_tarvex_tag(tag_t solid);

/// The solid that owns a kernel entity, or NULL_TAG when none does.
KQHOST_API tag_t ES_ask_solid_of_tarvex_tag(int kernelEntity);

namespace KQR::Interop {

struct NamedFeature {
    tag_t feature;
    std::string name;
};

/// A part as the holder of features with data of other products.
class KQHOST_API Part {
public:
    explicit Part(tag_t part) : part_{part} {}

    /// None when the part is NULL_TAG.
    std::vector<NamedFeature> FindAllFeatures() const;

private:
    tag_t part_;
};

}  // namespace KQR::Interop

/// The services for features that hold data of the older product.
struct BEXA_pvtbl_t {
    std::vector<tag_t> (*askSolidsOfFeature)(tag_t feature);
};

KQHOST_API const BEXA_pvtbl_t* BEXA_ask_pvtbl();
