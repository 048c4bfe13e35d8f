/*
 * Turns a tri-strip set into a facet body in the work part. The strips are first flattened into
 * one mesh of vertices, normals and indexed triangles, which is then scaled and passed to the
 * facet modeller. Each strip must have its triangles added directly after its vertices, because
 * addTriangles reads up to the end of the mesh. The new tag is appended to the caller's list after
 * the set's colour, if it has one, has been applied.
 */
#include "representations/facet_bodies.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "kqhost/facet.h"
#include "kqhost/math.h"
#include "kqhost/part.h"
#include "kqhost/preferences.h"
#include "kqhost/tri_strip_set.h"
#include "support/checks.h"

namespace KQR::Dravo {
namespace {

using Triple = QnkTriStripSet::Triple;

struct QNTriangleMesh {
    std::vector<Triple> vertices;
    /// One for each vertex; zeros where the set has none.
    std::vector<Triple> normals;
    /// Three vertex indexes and FACET_end_of_facet for each triangle.
    std::vector<int> facets;
};

// Compares coordinate by coordinate, with a tolerance that follows the size of the two numbers, so
// that rounding in large coordinates does not hide a repeated point.
bool coincide(const Triple& a, const Triple& b) {
    return std::ranges::equal(a, b, [](float x, float y) { return std::abs(x - y) <= Math::GetULPTolerance(x, y); });
}

bool IsDegenerateTriangle(const Triple& a, const Triple& b, const Triple& c) {
    return coincide(a, b) || coincide(a, c) || coincide(b, c);
}

/// Where normals are due, only the vertices that have one are taken.
void addVertices(const QnkTriStripSet::Strip& strip, bool hasNormals, QNTriangleMesh& mesh) {
    std::size_t count = strip.vertices.size();
    if (hasNormals) {
        always(strip.normals.size() == count, "numNorms == numCoords");
        // Reached with unequal counts if the check above reports and returns. With 5 vertices and
        // 3 normals the strip is cut to 3 of each, which keeps both reads within their arrays.
        count = std::min(count, strip.normals.size());
        mesh.normals.insert(mesh.normals.end(), strip.normals.data(), strip.normals.data() + count);
    }
    mesh.vertices.insert(mesh.vertices.end(), strip.vertices.data(), strip.vertices.data() + count);
    // Keeps normals and vertices the same length after every strip, so that the next strip's
    // normals land at the indexes of its own vertices.
    mesh.normals.resize(mesh.vertices.size());
}

/// Those of the strip that runs from the vertex `first` to the last.
void addTriangles(int first, QNTriangleMesh& mesh) {
    // A strip of n vertices gives n - 2 candidates, and one with fewer than three gives none. The
    // signed size keeps the comparison correct for short strips.
    for (int a = first; a + 2 < std::ssize(mesh.vertices); ++a) {
        // Every other triangle of a strip runs the other way round.
        const int turn = (a - first) % 2;
        // With first = 4 and vertices 4 to 7, a = 4 has turn 0 and gives 4, 5, 6, while a = 5 has
        // turn 1 and gives 5, 7, 6. The swap keeps all facets facing the same way.
        const int b = a + 1 + turn;
        const int c = a + 2 - turn;
        // Strips repeat vertices to join separate runs. Skipping such a triangle does not disturb
        // the turn of later ones, as that is computed from the position in the strip.
        if (IsDegenerateTriangle(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c])) continue;
        mesh.facets.insert(mesh.facets.end(), {a, b, c, FACET_end_of_facet});
    }
}

QNTriangleMesh ExtractTriStripTriangles(const QnkTriStripSet& set) {
    QNTriangleMesh mesh;
    for (const QnkTriStripSet::Strip& strip : set.strips) {
        // Taken before the vertices are added, since it is the index that the strip's first vertex
        // is about to get.
        const int first = static_cast<int>(mesh.vertices.size());
        addVertices(strip, set.normalBinding == QnkTriStripSet::NormalBinding::PerVertex, mesh);
        addTriangles(first, mesh);
    }
    return mesh;
}

FACET_vector_t toVector(const Triple& triple, double scale = 1) {
    return {triple[0] * scale, triple[1] * scale, triple[2] * scale};
}

std::vector<FACET_vector_t> toVectors(std::span<const Triple> triples, double scale = 1) {
    std::vector<FACET_vector_t> vectors;
    vectors.reserve(triples.size());
    for (const Triple& triple : triples) vectors.push_back(toVector(triple, scale));
    return vectors;
}

tag_t CreateFacetBodyFromTriangles(const QNTriangleMesh& mesh) {
    const tag_t part = CONTEXT_ask_work_part();
    const tag_t body = FACET_create_model(part);
    if (body == NULL_TAG) return NULL_TAG;
    double toKernel = 1;
    double fromKernel = 1;
    PART_ask_rw_scale_factors(part, &toKernel, &fromKernel);
    // Positions are scaled to the part's units, but normals are directions and stay as they are.
    // The call does not check the facets, so it relies on addTriangles for valid indexes and end
    // markers.
    FACET_topol_add_facets_nocheck(body, toVectors(mesh.vertices, fromKernel), toVectors(mesh.normals), mesh.facets);
    // The topology is rebuilt from the added facets before the creation is declared done.
    FACET_rebuild_topology(body);
    FACET_topol_creation_done(body);
    return body;
}

}  // namespace

void AddQNFacetBody(const QnkEntity* entity, std::vector<tag_t>& facetBodies) {
    // The cast gives null both for a null entity and for one of another type, so a single test
    // covers the two.
    const auto* set = dynamic_cast<const QnkTriStripSet*>(entity);
    if (!set) return;
    const QNTriangleMesh mesh = ExtractTriStripTriangles(*set);
    const tag_t body = mesh.vertices.empty() ? NULL_TAG : CreateFacetBodyFromTriangles(mesh);
    if (body == NULL_TAG) return;
    if (set->color) {
        // The host colours by index, so the set's own colour is replaced by the nearest one that
        // the host has.
        OM::TagToTypedPointer<FACET_topology>(body)->SetColor(UICO_ask_closest_color(toVector(*set->color)));
    }
    facetBodies.push_back(body);
}

}  // namespace KQR::Dravo
