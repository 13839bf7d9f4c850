// Visibility polygons: projection of the facets, the polygon table and the depth order.
#include "visibility_engine.h"

#include "plain_steps.h"
#include "vector_helpers.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace hlr::occludix {
namespace {

// Unit normal of the plane through three points; false when it is (nearly) zero.
bool unitNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2, double tolerance, Vec3& n) {
    n = cross(p1 - p0, p2 - p0);
    return normalize(n) && length(n) >= tolerance;
}

// The first three corners of the loop that span a triangle (o, a, b with a != o, b != a).
bool pickCorners(const std::vector<int>& loop, int (&corners)[3]) {
    if (loop.empty()) return false;
    const int o = loop[0];
    std::size_t i = 1;
    while (i < loop.size() && loop[i] == o)
        ++i;
    if (i == loop.size()) return false;
    const int a = loop[i++];
    while (i < loop.size() && loop[i] == a)
        ++i;
    if (i == loop.size()) return false;
    corners[0] = o;
    corners[1] = a;
    corners[2] = loop[i];
    return true;
}

bool indicesValid(const ShapeFacet& facet, int vertexCount) {
    for (const std::vector<int>& loop : facet.loops)
        for (int v : loop)
            if (v < 0 || v >= vertexCount) return false;
    return !facet.loops.empty();
}

// Whether culling drops the facet whose first contour is `contour`, by its turn in the drawing.
bool culled(int cullMode, std::span<const Vec3> contour) {
    if (cullMode == VisibilityEngine::NoCulling) return false;
    const double s = doubledArea(contour);
    return (cullMode == VisibilityEngine::DropClockwise && s < 0.0) ||
           (cullMode == VisibilityEngine::DropCounterClockwise && s > 0.0);
}

} // namespace

void VisibilityEngine::buildPolygons() {
    bridge_.setProgressMessage("Building polygons for visibility-calculation...");
    bridge_.setProgressMax(static_cast<int>(shapes_.size()));
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const ShapeEntry& entry = *shapes_[i];
        facetTotal_ += entry.shape().facetCount();
        for (int f = 0; f < entry.shape().facetCount(); ++f)
            buildFacetPolygon(entry, f);
        bridge_.setProgressValue(static_cast<int>(i));
        if (bridge_.isCancelled()) break;
    }
}

void VisibilityEngine::buildFacetPolygon(const ShapeEntry& entry, int f) {
    const SceneShape& shape = entry.shape();
    if (!kPlainSteps) return buildTrianglePolygon(entry, shape.facets().corners(f), f);
    const ShapeFacet& facet = shape.facets()[f];
    // A corner that could not be read leaves a slot that indexes no vertex.
    if (!indicesValid(facet, shape.vertexCount())) return;
    const ShapeTransform& t = entry.transform();
    std::vector<Vec3> vertices;
    std::vector<int> sizes;
    double maxDepth = -kNone;
    for (const std::vector<int>& loop : facet.loops) {
        for (int v : loop) {
            vertices.push_back(t.apply(shape.vertices()[v].position));
            maxDepth = std::max(maxDepth, vertices.back().z);
        }
        sizes.push_back(static_cast<int>(loop.size()));
    }
    int c[3];
    if (!pickCorners(facet.loops[0], c)) return;
    const Vec3 p[3] = {t.first * shape.vertices()[c[0]].position,
                       t.first * shape.vertices()[c[1]].position,
                       t.first * shape.vertices()[c[2]].position};
    Vec3 viewNormal, planeNormal;
    if (!unitNormal(p[0], p[1], p[2], tolerance_, viewNormal)) return;
    if (!unitNormal(t.second * p[0], t.second * p[1], t.second * p[2], tolerance_, planeNormal))
        return;
    addPolygon(&entry, f, vertices, sizes, planeNormal, viewNormal, maxDepth, cullMode(entry));
}

// Every facet is one host triangle: the loop-by-loop build above, with each corner transformed
// once into view space and once on into normalised view space, and its outline built in place.
void VisibilityEngine::buildTrianglePolygon(const ShapeEntry& entry,
                                            const std::array<int, 3>& corners, int f) {
    const SceneShape& shape = entry.shape();
    for (int v : corners)
        if (v < 0 || v >= shape.vertexCount()) return;
    // The loop's first three corners span no triangle when one repeats its predecessor.
    if (corners[1] == corners[0] || corners[2] == corners[1]) return;
    const ShapeTransform& t = entry.transform();
    std::array<Vec3, 3> p, v; // in view space, in normalised view space
    double maxDepth = -kNone;
    for (int k = 0; k < 3; ++k) {
        p[k] = t.first * shape.vertices()[corners[k]].position;
        v[k] = t.second * p[k];
        maxDepth = std::max(maxDepth, v[k].z);
    }
    // Culling drops about half the facets of a closed mesh: before their outline is made.
    if (culled(cullMode(entry), v)) return;
    Vec3 viewNormal, planeNormal;
    if (!unitNormal(p[0], p[1], p[2], tolerance_, viewNormal)) return;
    if (!unitNormal(v[0], v[1], v[2], tolerance_, planeNormal)) return;
    ClipPolygon outline;
    outline.contours.push_back(ClipContour{false, {v.begin(), v.end()}});
    addPolygon(&entry, f, std::move(outline), planeNormal, viewNormal, maxDepth);
}

bool VisibilityEngine::addPolygon(const ShapeEntry* entry, int facetIndex,
                                  const std::vector<Vec3>& vertices,
                                  const std::vector<int>& contourSizes, const Vec3& planeNormal,
                                  const Vec3& viewNormal, double maxDepth, int cullMode) {
    if (!contourSizes.empty() &&
        culled(cullMode, std::span(vertices.begin(), vertices.begin() + contourSizes[0])))
        return false;
    ClipPolygon outline;
    outline.contours.reserve(contourSizes.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < contourSizes.size(); ++k) {
        ClipContour contour;
        contour.hole = k != 0;
        contour.vertices.assign(vertices.begin() + next, vertices.begin() + next + contourSizes[k]);
        next += contourSizes[k];
        outline.contours.push_back(std::move(contour));
    }
    return addPolygon(entry, facetIndex, std::move(outline), planeNormal, viewNormal, maxDepth);
}

// The outline's first contour is outer, every further one a hole; culling is decided before.
bool VisibilityEngine::addPolygon(const ShapeEntry* entry, int facetIndex, ClipPolygon outline,
                                  const Vec3& planeNormal, const Vec3& viewNormal,
                                  double maxDepth) {
    if (polygonCount() == polygonCapacity_) {
        polygonCapacity_ *= 2;
        polygons_.reserve(polygonCapacity_);
    }
    auto polygon = std::make_unique<VisibilityPolygon>();
    polygon->entry = entry;
    polygon->facetIndex = facetIndex;
    polygon->planeNormal = planeNormal;
    polygon->viewNormal = viewNormal;
    polygon->maxDepth = maxDepth;
    polygon->origin = polygonCount();
    polygon->outline = std::move(outline);
    if (!(polygonExtent(polygon->outline) > minPolySize_)) return false;
    insertIntoQuadrants(polygonCount(), polygon->outline);
    polygon->centroid = polygonCentroid(polygon->outline);
    polygons_.push_back(std::move(polygon));
    return true;
}

void VisibilityEngine::insertIntoQuadrants(int index, const ClipPolygon& outline) {
    const QuadrantFlags flags = quadrantFlags(outline);
    if (static_cast<std::size_t>(index) >= quadrantMasks_.size())
        quadrantMasks_.resize(index + 1, 0);
    for (int q = 0; q < 4; ++q)
        if (flags[q]) quadrantMasks_[index] |= 1 << q;
}

std::set<int> VisibilityEngine::quadrantSet(int q) const {
    std::set<int> set;
    for (std::size_t i = 0; i < quadrantMasks_.size(); ++i)
        if (quadrantMasks_[i] & (1 << q)) set.insert(set.end(), static_cast<int>(i));
    return set;
}

void VisibilityEngine::removePolygonAt(int i) {
    polygons_.erase(polygons_.begin() + i);
    for (int j = i; j < polygonCount(); ++j)
        polygons_[j]->origin = j;
}

// Origins go with their polygons; removePolygonAt renumbers those that then move down.
void VisibilityEngine::swapPolygonRanges(int a, int b, int n) {
    for (int k = 0; k < n; ++k)
        std::swap(polygons_[a + k], polygons_[b + k]);
}

void VisibilityEngine::rebuildQuadrantSets() {
    quadrantMasks_.clear();
    for (int i = 0; i < polygonCount(); ++i) {
        const int o = polygons_[i]->origin;
        insertIntoQuadrants(o, polygons_[o]->outline);
    }
}

void VisibilityEngine::sortPending() {
    std::vector<int> order(polygonCount());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that equal depths keep the build order and runs repeat exactly.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return polygons_[a]->maxDepth > polygons_[b]->maxDepth; });
    pending_.insert(pending_.end(), order.begin(), order.end());
}

} // namespace hlr::occludix
