// Splitting of polygons where solids of different shapes pierce each other.
#include "visibility_engine.h"

#include "plain_steps.h"
#include "shape_runs.h"
#include "tri_intersect.h"
#include "vector_helpers.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {
namespace {

Triangle3 firstTriangle(const VisibilityPolygon& p) {
    const std::vector<Vec3>& v = p.outline.contours[0].vertices;
    return {v[0], v[1], v[2]};
}

// Twice the signed area of the triangle in the drawing, from corner differences, so that corners
// on one line parallel to an axis give exactly 0.
double drawnDoubledArea(const Triangle3& t) {
    return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
}

bool hasTriangle(const VisibilityPolygon& p) {
    return !p.outline.contours.empty() && p.outline.contours[0].vertices.size() >= 3;
}

// The plane splits the triangle only when corners lie strictly on both of its sides; one that
// only touches it (the others on one side) has nothing to split.
bool strictlyOnBothSides(const std::array<double, 3>& d) {
    const bool anyAbove = d[0] > 0.0 || d[1] > 0.0 || d[2] > 0.0;
    const bool anyBelow = d[0] < 0.0 || d[1] < 0.0 || d[2] < 0.0;
    return anyAbove && anyBelow;
}

} // namespace

void VisibilityEngine::checkPenetrations() {
    bridge_.setProgressMessage("Checking polygons for penetrations...");
    bridge_.setProgressMax(polygonCount());
    std::vector<int> runEnd;
    auto entryAt = [&](int i) { return polygons_[i]->entry; };
    updateRunEnds(runEnd, polygonCount(), 0, entryAt);
    for (int k = 0; k < polygonCount(); ++k) {
        for (int l = k + 1; l < polygonCount();) {
            // The polygons up to the end of l's run belong to k's shape too: none is split.
            if (polygons_[k]->entry == polygons_[l]->entry) {
                l = kPlainSteps ? l + 1 : runEnd[l];
                continue;
            }
            const int splits = splitCount_;
            const int added = splitPolygon(k, l);
            if (added > 0) {
                const int u = polygonCount() - added;
                swapPolygonRanges(l + 1, u, added);
                removePolygonAt(l);
                updateRunEnds(runEnd, polygonCount(), l, entryAt);
            }
            // Every split sets the maximum, also one whose pieces were all refused.
            if (splitCount_ != splits) bridge_.setProgressMax(polygonCount());
            l += added > 0 ? added : 1;
        }
        bridge_.setProgressValue(k);
        if (bridge_.isCancelled()) break;
    }
    rebuildQuadrantSets();
}

// Cuts polygon l along the plane of polygon k into up to three triangles appended at the end
// of the table; returns how many were added.
int VisibilityEngine::splitPolygon(int k, int l) {
    const VisibilityPolygon& pk = *polygons_[k];
    const VisibilityPolygon& pl = *polygons_[l];
    if (!hasTriangle(pk) || !hasTriangle(pl)) return 0;
    const Triangle3 a = firstTriangle(pk), b = firstTriangle(pl);
    // The test's epsilon is absolute on distances scaled by twice a triangle's area, so that it
    // counts corners of a small triangle's partner up to about 1e-4 off its plane as on it; the
    // meeting segment and the cut points then run through such a corner or shrink to it, and a
    // triangle whose corner pokes through by less is not split and stays wholly in front. The
    // test decides that the triangles meet; the segment, the sides and the cut points are then
    // measured in the drawing's units, at the tolerance with which the subdivision compares
    // depths.
    const TriTriResult r = triTriIntersect(a, b);
    if (!r.intersect || r.coplanar) return 0;
    const TriTriResult m = triTriIntersectWithin(a, b, tolerance_);
    if (!m.intersect || m.coplanar || !(length(m.s2 - m.s1) > tolerance_)) return 0;
    const std::array<double, 3> d = distancesFromPlane(a, b, tolerance_);
    if (!strictlyOnBothSides(d)) return 0;
    ++splitCount_;
    const TriangleCut& cut = m.u;
    const int k0 = cut.lone;
    const Vec3& b0 = b[k0];
    const Vec3& b1 = b[(k0 + 1) % 3];
    const Vec3& b2 = b[(k0 + 2) % 3];
    // A corner on the plane is where the plane cuts its edge: the split then runs through that
    // corner and the piece between the cut and the corner has no area.
    const Vec3& c1 = d[(k0 + 1) % 3] == 0.0 ? b1 : cut.p1;
    const Vec3& c2 = d[(k0 + 2) % 3] == 0.0 ? b2 : cut.p2;
    const Triangle3 pieces[3] = {{c1, c2, b0}, {c2, c1, b1}, {b1, b2, c2}};
    const CullMode mode = cullMode(*pl.entry);
    int added = 0;
    for (const Triangle3& t : pieces) {
        // No piece without area in the drawing: an edge-on triangle stays whole.
        if (drawnDoubledArea(t) == 0.0) continue;
        const std::vector<Vec3> corners(t.begin(), t.end());
        const double depth = std::max({t[0].z, t[1].z, t[2].z});
        if (addPolygon(pl.entry, pl.facetIndex, corners, {3}, pl.planeNormal, pl.viewNormal, depth,
                       mode))
            ++added;
    }
    return added;
}

} // namespace hlr::occludix
