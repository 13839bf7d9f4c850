#include "scene_shape.h"

#include "vector_helpers.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {

SceneShape::SceneShape(SceneBridge& bridge, Handle object, jobject firstTriangle, int, int,
                       const BoundingBox&, std::int32_t, LogFile* log, double tolerance)
    : tolerance_(tolerance), log_(log) {
    readTriangles(bridge, object, firstTriangle);
    lookup_.clear();
}

BoundingBox SceneShape::getBoundingBox() const {
    BoundingBox box;
    for (const ShapeVertex& v : vertices_)
        box.include(v.position);
    return box;
}

// Reads at most the reported number of triangles, so that a longer (or cyclic) chain can
// neither overrun the tables nor hang the run.
void SceneShape::readTriangles(SceneBridge& bridge, Handle object, jobject firstTriangle) {
    const int limit = std::max(0, bridge.getTriangleCount(object));
    facets_.resize(limit);
    vertices_.reserve(3 * static_cast<std::size_t>(limit));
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
        if (t != firstTriangle) bridge.releaseLocal(t); // the first belongs to the object cache
        t = next;
    }
    if (t && t != firstTriangle) bridge.releaseLocal(t);
}

void SceneShape::addFacet(SceneBridge& bridge, const int (&corners)[3]) {
    const int f = facetCount_;
    std::vector<int> loop(3, kMissingVertex);
    for (int k = 0; k < 3; ++k) {
        float x, y, z;
        if (!bridge.getVertexCoordinates(corners[k], true, &x, &y, &z)) continue;
        const int v = findOrAddVertex(Vec3(x, y, z));
        std::vector<int>& users = vertices_[v].facetIndices;
        if (users.empty() || users.back() != f) users.push_back(f);
        loop[k] = v;
    }
    facets_[f].loops.push_back(std::move(loop));
    ++facetCount_;
}

// The distance from the origin only narrows the search; merging needs exact equality.
int SceneShape::findOrAddVertex(const Vec3& position) {
    const double key = std::sqrt(dot(position, position));
    const auto end = lookup_.upper_bound(key + tolerance_);
    for (auto it = lookup_.lower_bound(key - tolerance_); it != end; ++it)
        if (it->second.first == position) return it->second.second;
    const int index = vertexCount();
    lookup_.emplace(key, std::make_pair(position, index));
    vertices_.push_back(ShapeVertex{position, {}});
    return index;
}

} // namespace hlr::occludix
