#include "scene_shape.h"

#include "release_storage.h"
#include "vector_helpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace hlr::occludix {

SceneShape::SceneShape(SceneBridge& bridge, Handle object, jobject firstTriangle, int, int,
                       const BoundingBox&, std::int32_t, LogFile*, double) {
    readTriangles(bridge, object, firstTriangle);
    releaseStorage(lookup_);
    vertices_.shrink_to_fit();
    listFacetsOfVertices();
}

BoundingBox SceneShape::getBoundingBox() const {
    BoundingBox box;
    for (const ShapeVertex& v : vertices_)
        box.include(v.position);
    return box;
}

// Reads at most the reported number of triangles, so that a longer (or cyclic) chain can
// neither overrun the tables nor hang the run. The tables grow with the triangles read: the
// count is the host's word, not an allocation size.
void SceneShape::readTriangles(SceneBridge& bridge, Handle object, jobject firstTriangle) {
    const int limit = std::max(0, bridge.getTriangleCount(object));
    if (limit == 0) return;
    int id, e1, e2, e3;
    int corners[3];
    std::int32_t moreInfo;
    jobject t = bridge.getTriangle(firstTriangle, &id, &corners[0], &corners[1], &corners[2], &e1,
                                   &e2, &e3, &moreInfo);
    while (t) {
        addFacet(bridge, corners);
        if (facetCount_ == limit) break;
        jobject next = bridge.getNextTriangle(t, &id, &corners[0], &corners[1], &corners[2], &e1,
                                              &e2, &e3, &moreInfo);
        bridge.releaseWalked(t, firstTriangle);
        t = next;
    }
    bridge.releaseWalked(t, firstTriangle);
}

void SceneShape::addFacet(SceneBridge& bridge, const int (&corners)[3]) {
    std::array<int, 3> loop = {kMissingVertex, kMissingVertex, kMissingVertex};
    for (int k = 0; k < 3; ++k) {
        float x, y, z;
        if (bridge.getVertexCoordinates(corners[k], true, &x, &y, &z))
            loop[k] = findOrAddVertex(Vec3(x, y, z));
    }
    facets_.add(loop);
    ++facetCount_;
}

// Each facet is listed once with each vertex it uses, in facet order.
void SceneShape::listFacetsOfVertices() {
    auto eachUse = [&](auto use) {
        for (int f = 0; f < facetCount_; ++f) {
            const std::array<int, 3>& c = facets_.corners(f);
            for (int k = 0; k < 3; ++k)
                if (c[k] != kMissingVertex && (k == 0 || c[k] != c[0]) && (k < 2 || c[2] != c[1]))
                    use(c[k], f);
        }
    };
    facetStart_.assign(vertices_.size() + 1, 0);
    eachUse([&](int v, int) { ++facetStart_[v + 1]; });
    for (std::size_t v = 1; v < facetStart_.size(); ++v)
        facetStart_[v] += facetStart_[v - 1];
    vertexFacets_.resize(facetStart_.back());
    std::vector<int> next(facetStart_.begin(), facetStart_.end() - 1);
    eachUse([&](int v, int f) { vertexFacets_[next[v]++] = f; });
}

namespace {

// Equal positions hash alike: -0 and 0 are one value. Corners read as floats leave the low
// bits of each double zero, so the sum is mixed before its low bits pick a slot.
std::uint64_t positionHash(const Vec3& p) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(p.x + 0.0) * 0x9e3779b97f4a7c15ULL;
    h ^= std::bit_cast<std::uint64_t>(p.y + 0.0) * 0xc2b2ae3d27d4eb4fULL;
    h ^= std::bit_cast<std::uint64_t>(p.z + 0.0) * 0x165667b19e3779f9ULL;
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}

} // namespace

// The slot holding the vertex at this position, or the empty slot where it would go.
inline std::size_t SceneShape::slotOf(const Vec3& position) const {
    const std::size_t mask = lookup_.size() - 1;
    for (std::size_t i = positionHash(position) & mask;; i = (i + 1) & mask)
        if (lookup_[i] < 0 || vertices_[lookup_[i]].position == position) return i;
}

void SceneShape::growLookup() {
    std::vector<int> old = std::move(lookup_);
    lookup_.assign(std::max<std::size_t>(64, 2 * old.size()), -1);
    for (int v : old)
        if (v >= 0) lookup_[slotOf(vertices_[v].position)] = v;
}

// Merging needs exact equality, and no two vertices are equal, so the vertex with the same
// position is the only candidate. A position with a NaN equals nothing, not even itself, and
// is never entered in the table.
int SceneShape::findOrAddVertex(const Vec3& position) {
    const int index = vertexCount();
    if (position == position) {
        if (2 * (vertices_.size() + 1) > lookup_.size()) growLookup();
        const std::size_t slot = slotOf(position);
        if (lookup_[slot] >= 0) return lookup_[slot];
        lookup_[slot] = index;
    }
    vertices_.push_back(ShapeVertex{position});
    return index;
}

} // namespace hlr::occludix
