// The per-shape edge passes: driver, boundary edges and inner edges.
#include "visibility_engine.h"

#include "boundary_walk.h"
#include "console_report.h"
#include "shape_message.h"
#include "vector_helpers.h"

#include <string>

namespace hlr::occludix {
namespace {

// The index n counts from zero, so the line appears once, after the last shape; a pass that
// returns early for that shape writes none.
void reportFinished(const char* what, int n, int total) {
    if (n + 1 == total) reportLine(std::string(what) + std::to_string(total) + " shapes finished!");
}

} // namespace

// Each pass covers all shapes before the next one starts. The keys are copied into a vector so
// that a pass can be given both a shape's key and its position n. A break on cancellation leaves
// only the current shape's loop; these loops still go on to the next shape.
void VisibilityEngine::runEdgePasses() {
    const int total = static_cast<int>(shapePolygons_.size());
    std::vector<int> keys;
    for (const auto& shape : shapePolygons_)
        keys.push_back(shape.first);
    // The first of the four passes has nothing to do.
    for (int n = 0; n < total; ++n)
        boundaryEdgePass(keys[n], n, total);
    for (int n = 0; n < total; ++n)
        innerEdgePass(keys[n], n, total);
    for (int n = 0; n < total; ++n)
        contourMaterialPass(n == 0, keys[n], n, total);
}

void VisibilityEngine::boundaryEdgePass(int key, int n, int total) {
    const auto found = facetGroups_.find(key);
    if (found == facetGroups_.end()) return;
    const FacetGroups& groups = found->second;
    // One group per facet: a run of pairs with the facet's polygons in ascending order.
    std::vector<std::size_t> groupStart;
    // Group keys 4, 4, 7 give the starts 0 and 2; the end mark 3 added below closes the last
    // group, so the groups are [0, 2) and [2, 3). With no pairs only the end mark 0 remains, and
    // the loop over groups does not run.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (i == 0 || groups[i].first != groups[i - 1].first) groupStart.push_back(i);
    groupStart.push_back(groups.size());
    PointList points;
    std::vector<int> indices;
    bridge_.setProgressMessage(
        shapeMessage("Computing boundary edges for shape %d/%d ...", n, total).c_str());
    bridge_.setProgressMax(static_cast<int>(groupStart.size() - 1));
    for (std::size_t g = 0; g + 1 < groupStart.size(); ++g) {
        const VisibilityPolygon& first = *polygons_[groups[groupStart[g]].second];
        const Vec3 normal = first.planeNormal;
        // The first polygon's plane stands for the whole group, even when that polygon was already
        // used.
        const double d = planeOffset(normal, first.outline);
        ClipPolygon united;
        for (std::size_t i = groupStart[g]; i < groupStart[g + 1]; ++i) {
            VisibilityPolygon& polygon = *polygons_[groups[i].second];
            // A polygon listed in several groups joins only the first union that reaches it. A
            // group whose polygons are all used leaves the union empty and adds no points.
            if (polygon.usedForBoundary) continue;
            polygon.usedForBoundary = true;
            united = clipUnionOfPieces(united, polygon.outline);
        }
        for (const ClipContour& contour : united.contours)
            if (contour.vertices.size() > 2 && !isHairline(contour))
                walkBoundaryContour(contour.vertices, normal, d, first.origin, tolerance_, points,
                                    indices);
        bridge_.setProgressValue(static_cast<int>(g));
        if (bridge_.isCancelled()) break;
    }
    // Kept to the end of the run: without the slack of their growth.
    points.shrink_to_fit();
    indices.shrink_to_fit();
    // Reached after a cancellation too, with the points gathered so far.
    edgeLists_[Boundary][key] = std::move(points);
    boundaryPolygons_[key] = std::move(indices);
    reportFinished("Computing boundary edges for ", n, total);
}

// Reads each patch's ids as a triangle strip and stores its edges as a flat list of id pairs. Ids
// 0, 1, 2, 3 give 0-1, then 1-2 and 2-0, then 2-3 and 3-1: 2n - 3 edges for n ids. An edge shared
// by two patches is stored once for each.
void VisibilityEngine::innerEdgePass(int key, int n, int total) {
    const auto patches = shapePatches_.find(key);
    if (patches == shapePatches_.end()) return;
    std::vector<int> edges;
    bridge_.setProgressMessage(
        shapeMessage("Computing inner edges for shape %d/%d ...", n, total).c_str());
    bridge_.setProgressMax(static_cast<int>(patches->second.size()));
    int done = 0;
    for (int index : patches->second) {
        const std::vector<int>& ids = patches_[index]->vertexIds;
        if (ids.size() >= 2) {
            edges.push_back(ids[0]);
            edges.push_back(ids[1]);
        }
        for (std::size_t i = 2; i < ids.size(); ++i) {
            edges.push_back(ids[i - 1]);
            edges.push_back(ids[i]);
            edges.push_back(ids[i]);
            edges.push_back(ids[i - 2]);
        }
        bridge_.setProgressValue(done++);
        if (bridge_.isCancelled()) break;
    }
    edges.shrink_to_fit();
    innerEdges_[key] = std::move(edges);
    reportFinished("Computing inner edges for ", n, total);
}

} // namespace hlr::occludix
