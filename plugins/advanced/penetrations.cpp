// Splitting of polygons where solids of different shapes pierce each other.
#include "visibility_engine.h"

#include "plain_steps.h"
#include "shape_runs.h"
#include "tri_intersect.h"
#include "vector_helpers.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

Triangle3 firstTriangle(const VisibilityPolygon& p) {
    const std::vector<Vec3>& v = p.outline.contours[0].vertices;
    return {v[0], v[1], v[2]};
}

bool hasTriangle(const VisibilityPolygon& p) {
    return !p.outline.contours.empty() && p.outline.contours[0].vertices.size() >= 3;
}

// Only a triangle with corners strictly on both sides of the plane splits into three pieces
// of positive area; a corner on the plane would leave a sliver or a repeated piece.
bool strictlyOnBothSides(const std::array<double, 3>& d) {
    const bool anyAbove = d[0] > 0.0 || d[1] > 0.0 || d[2] > 0.0;
    const bool anyBelow = d[0] < 0.0 || d[1] < 0.0 || d[2] < 0.0;
    return anyAbove && anyBelow && d[0] != 0.0 && d[1] != 0.0 && d[2] != 0.0;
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
            const int added = splitPolygon(k, l);
            if (added == 0) {
                ++l;
                continue;
            }
            const int u = polygonCount() - added;
            swapPolygonRanges(l + 1, u, added);
            removePolygonAt(l);
            updateRunEnds(runEnd, polygonCount(), l, entryAt);
            l += added;
            bridge_.setProgressMax(polygonCount());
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
    const TriTriResult r = triTriIntersect(a, b);
    if (!r.intersect || r.coplanar || !(length(r.s2 - r.s1) > tolerance_)) return 0;
    if (!strictlyOnBothSides(planeDistances(a, b))) return 0;
    ++splitCount_;
    const int k0 = r.u.lone;
    const Vec3& c1 = r.u.p1;
    const Vec3& c2 = r.u.p2;
    const Vec3& b0 = b[k0];
    const Vec3& b1 = b[(k0 + 1) % 3];
    const Vec3& b2 = b[(k0 + 2) % 3];
    const Triangle3 pieces[3] = {{c1, c2, b0}, {c2, c1, b1}, {b1, b2, c2}};
    const int mode = cullMode(*pl.entry);
    int added = 0;
    for (const Triangle3& t : pieces) {
        // A piece without area in space adds nothing; edge-on pieces (no area in the
        // drawing) are kept like the facet they come from.
        if (length(cross(t[1] - t[0], t[2] - t[0])) == 0.0) continue;
        const std::vector<Vec3> corners(t.begin(), t.end());
        const double depth = std::max({t[0].z, t[1].z, t[2].z});
        if (addPolygon(pl.entry, pl.facetIndex, corners, {3}, pl.planeNormal, pl.viewNormal, depth,
                       mode))
            ++added;
    }
    return added;
}

} // namespace hlr::occludix
