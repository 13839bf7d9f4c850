// Triangulation of the display list into image patches over shared patch vertices.
#include "visibility_engine.h"

#include "vector_helpers.h"

#include <algorithm>

namespace hlr::occludix {

void VisibilityEngine::triangulate() {
    const int n = static_cast<int>(displayList_.size());
    // The capacities are first guesses: 10 polygons reserve 20 patches and 60 vertices. Both grow
    // by doubling when an outline yields more.
    patchCapacity_ = 2 * n;
    if (n > 0) {
        havePatchTable_ = true;
        patches_.reserve(patchCapacity_);
    }
    patchVertexCapacity_ = 3 * patchCapacity_;
    patchVertices_.reserve(patchVertexCapacity_);
    bridge_.setProgressMessage("Triangulating display list polygons...");
    bridge_.setProgressMax(n);
    for (int j = 0; j < n; ++j) {
        triangulatePolygon(displayList_[j]);
        bridge_.setProgressValue(j);
        // Cancelling ends only the loop. The steps below still run, so the tables match the
        // patches made so far.
        if (bridge_.isCancelled()) break;
    }
    // Polygons came in display list order; groups list them by facet, each once.
    for (auto& [key, groups] : facetGroups_) {
        // The pairs sort by facet index first and polygon id second, which also brings duplicates
        // together for unique.
        std::sort(groups.begin(), groups.end());
        groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
        groups.shrink_to_fit();
    }
    for (auto& [key, patches] : shapePatches_)
        patches.shrink_to_fit();
    // The user table is flat and built in one go, so it has to wait until no more patches or
    // vertices are added. The lambda returns a reference to avoid copying each id list.
    patchUsers_ = PatchUsers(
        patchVertices_.size(), patches_,
        [](const auto& patch) -> const auto& { return patch->vertexIds; });
    // From here on the index no longer knows the existing vertices, so findOrAddPatchVertex would
    // add duplicates of them.
    patchVertexIndex_ = PointIndex(tolerance_); // only the merging needs it
}

void VisibilityEngine::triangulatePolygon(int p) {
    const VisibilityPolygon& polygon = *polygons_[p];
    const int key = polygon.entry->position();
    facetGroups_[key].emplace_back(polygon.facetIndex, p);
    ++shapePolygons_[key];
    const Vec3& n = polygon.planeNormal;
    const double d = planeOffset(n, polygon.outline);
    for (const TriangleStrip& strip : toTriangleStrips(polygon.outline)) {
        // Read before the patch is appended, this is the index the new patch will get.
        const int patchIndex = patchCount();
        std::vector<int> ids;
        ids.reserve(strip.size());
        for (const Vec3& v : strip) {
            // The corner keeps x and y, while its depth is computed anew from the polygon's plane.
            const double z = planeDepth(n, d, v.x, v.y);
            ids.push_back(findOrAddPatchVertex(Vec3(v.x, v.y, z)));
        }
        if (patchCount() == patchCapacity_) {
            patchCapacity_ *= 2;
            patches_.reserve(patchCapacity_);
        }
        patches_.push_back(std::make_unique<ImagePatch>(polygon.entry, polygon.facetIndex,
                                                        std::move(ids), polygon.viewNormal));
        shapePatches_[key].push_back(patchIndex); // patch indices only grow
    }
}

// A miss is reported as the current vertex count, one past the last valid index, which the caller
// tests for.
int VisibilityEngine::findPatchVertex(const Vec3& point) const {
    const int found = patchVertexIndex_.find(point);
    return found >= 0 ? found : static_cast<int>(patchVertices_.size());
}

int VisibilityEngine::findOrAddPatchVertex(const Vec3& point) {
    const int found = findPatchVertex(point);
    const int count = static_cast<int>(patchVertices_.size());
    if (found < count) return found;
    // Growth starts one vertex early: at capacity 6, the sixth vertex raises it to 12. The maximum
    // with 1 matters at capacity 0, which doubling would leave at 0.
    if (count + 1 >= patchVertexCapacity_) {
        patchVertexCapacity_ = std::max(1, 2 * patchVertexCapacity_);
        patchVertices_.reserve(patchVertexCapacity_);
    }
    // Vertex and index entry are appended together, so that a position found in the index is also
    // the vertex's id.
    patchVertices_.push_back(PatchVertex{point});
    patchVertexIndex_.add(point);
    return count;
}

} // namespace hlr::occludix
