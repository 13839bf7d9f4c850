// The contour and material pass: which boundary edges of a shape are drawn, and as what.
#include "visibility_engine.h"

#include "console_report.h"
#include "edge_tally.h"
#include "partner_edges.h"
#include "shape_message.h"
#include "vector_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hlr::occludix {
namespace {

constexpr double kDegree = 0.017453292519943295;

// The expression is twice the signed area of the triangle a, p, q in x and y, so tol bounds an
// area and not a distance. With p = (0,0), q = (10,0) and a = (5,0.001) it gives 0.01: the same
// offset counts for more against a longer segment. Depth is ignored.
bool onLine(const Vec3& a, const Vec3& p, const Vec3& q, double tol) {
    return std::abs(a.x * p.y + a.y * q.x + p.x * q.y - a.y * p.x - a.x * q.y - p.y * q.x) < tol;
}

} // namespace

// The parameters along p-q are measured on the axis along which p-q runs farther, so that a
// nearly vertical line does not divide by a tiny x difference.
bool segmentsOverlap(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q, double tol) {
    // When p and q coincide, both line tests pass for every point, and s and u then stay 0, so the
    // check against tol below rejects the pair.
    if (!onLine(a, p, q, tol) || !onLine(b, p, q, tol)) return false;
    const double dx = q.x - p.x, dy = q.y - p.y;
    double s = 0.0, u = 0.0;
    if (std::abs(dx) >= std::abs(dy) && dx != 0.0) {
        s = (a.x - p.x) / dx;
        u = (b.x - p.x) / dx;
    } else if (dy != 0.0) {
        s = (a.y - p.y) / dy;
        u = (b.y - p.y) / dy;
    }
    // Segments that only touch at an end do not overlap. For p = (0,0) and q = (4,0), a segment
    // from x = 4 to 6 has s = 1 and u = 1.5 and is refused, while one from 3 to 6 has s = 0.75 and
    // passes.
    if (s < tol && u < tol) return false;
    if (s > 1.0 - tol && u > 1.0 - tol) return false;
    return true;
}

// A point not found yields the current point count instead of a negative index, so callers must
// compare the result with that count before using it.
int VisibilityEngine::findPoint(const Vec3& p) const {
    const int found = boundaryPoints_.find(p);
    return found >= 0 ? found : static_cast<int>(boundaryPoints_.points().size());
}

int VisibilityEngine::findOrAddPoint(const Vec3& p) {
    const int found = findPoint(p);
    const int count = static_cast<int>(boundaryPoints_.points().size());
    if (found < count) return found;
    if (count + 1 >= boundaryPointCapacity_)
        boundaryPointCapacity_ = std::max(1, 2 * boundaryPointCapacity_);
    return boundaryPoints_.add(p);
}

bool VisibilityEngine::sharp(int polygonA, int polygonB) const {
    const double angle =
        angleBetween(polygons_[polygonA]->viewNormal, polygons_[polygonB]->viewNormal);
    // The limit is held in degrees and converted here; 30 degrees become about 0.5236. The added
    // tolerance keeps an angle lying right at the limit smooth.
    return std::abs(angle) > smoothingAngle_ * kDegree + tolerance_;
}

// Decides an edge met once in phase 1 by the first edge of the shape, in map order, that
// overlaps it on one line in the same plane (a T-junction partner); contour when there is none.
// The candidates come in no order: the lowest position that passes is the first, and a position
// above one that passed needs no test.
OutlineEdgeClass::Value VisibilityEngine::edgeSharedPartially(PartnerEdges& edges, int i, int h,
                                                              int polygon) const {
    const Vec3& a = boundaryPoints_.points()[i];
    const Vec3& b = boundaryPoints_.points()[h];
    int first = -1;
    for (int position : edges.candidates(a, b)) {
        // If positions 7, 3 and 5 all qualify and come in that order, 7 is taken, 3 replaces it
        // and 5 is skipped untested.
        if (first >= 0 && position > first) continue;
        const PartnerEdges::Edge& edge = edges.edge(position);
        const int t = edge.lo, o = edge.hi;
        // The edge is itself among the edges searched and would overlap itself. The comparison
        // relies on the caller passing i and h in the same lo, hi order as the stored edges.
        if (t == i && o == h) continue;
        const Vec3& p = boundaryPoints_.points()[t];
        const Vec3& q = boundaryPoints_.points()[o];
        if (!segmentsOverlap(a, b, p, q, tolerance_)) continue;
        const VisibilityPolygon& partner = *polygons_[edge.polygon];
        const Vec3& m = partner.planeNormal;
        const double k = planeOffset(m, partner.outline);
        auto zAt = [&](const Vec3& v) { return planeDepth(m, k, v.x, v.y); };
        // The overlap test saw only x and y, so edges at different depths can pass it. Both ends
        // must also lie on the partner's plane, within the tolerance in z.
        if (std::abs(zAt(a) - a.z) > tolerance_ || std::abs(zAt(b) - b.z) > tolerance_) continue;
        first = position;
    }
    if (first < 0) return OutlineEdgeClass::Contour;
    const PartnerEdges::Edge& edge = edges.edge(first);
    bool identical = false;
    const OutlineEdgeClass::Value kind = kindFromPartner(
        a, b, boundaryPoints_.points()[edge.lo], boundaryPoints_.points()[edge.hi],
        edge.polygon == polygon, polygons_[polygon]->centroid, polygons_[edge.polygon]->centroid,
        sharp(polygon, edge.polygon), tolerance_, identical);
    if (identical)
        reportLine("edgeSharedPartially: edges are identical (should not occure here!!)");
    return kind;
}

// Phase 1 merges segment ends into shared point indices and tallies the edges between them by
// polygon. Phase 2 settles the edges still undecided, which needs the complete tally because a
// partner may be any other edge. The results replace the key's contour, material and cut lists; a
// key lacking any of its inputs leaves them untouched.
void VisibilityEngine::contourMaterialPass(bool first, int key, int n, int total) {
    const auto points = edgeLists_[Boundary].find(key);
    const auto indices = boundaryPolygons_.find(key);
    if (!facetGroups_.count(key) || points == edgeLists_[Boundary].end() ||
        indices == boundaryPolygons_.end())
        return;
    const PointList& segments = points->second;
    const std::vector<int>& polygonOf = indices->second;
    PointList lists[3]; // contour, material, cut
    if (first || boundaryPointCapacity_ == 0)
        boundaryPointCapacity_ = static_cast<int>(segments.size());

    EdgeTally tally;
    tally.reserve(segments.size() / 2);
    bridge_.setProgressMessage(
        shapeMessage("Computing contour & material edges (phase 1) for shape %d/%d ...", n, total)
            .c_str());
    bridge_.setProgressMax(static_cast<int>(segments.size()));
    // Segments are stored as consecutive point pairs, and polygonOf is read at the index of a
    // pair's first point, so it must reach that far.
    for (std::size_t s = 0; s + 1 < segments.size(); s += 2) {
        const int a = findOrAddPoint(segments[s]);
        const int b = findOrAddPoint(segments[s + 1]);
        // A segment whose ends merge into one point has no extent and is not tallied.
        if (a != b)
            tally.add(a, b, polygonOf[s], [this](int polygon, int firstPolygon) {
                return sharp(polygon, firstPolygon);
            });
        bridge_.setProgressValue(static_cast<int>(s + 2));
        // Cancelling ends only this loop: phase 2 still starts on the edges tallied so far, and
        // whatever lists result are stored.
        if (bridge_.isCancelled()) break;
    }
    const std::vector<EdgeTally::Edge> edges = tally.kept();

    bridge_.setProgressMessage(
        shapeMessage("Computing contour & material edges (phase 2) for shape %d/%d ...", n, total)
            .c_str());
    bridge_.setProgressMax(static_cast<int>(edges.size()));
    // Built in the order of edges, so that a position in partners follows that order, on which the
    // choice of the first partner rests.
    std::vector<PartnerEdges::Edge> inOrder;
    inOrder.reserve(edges.size());
    for (const EdgeTally::Edge& e : edges)
        inOrder.push_back({e.lo, e.hi, e.polygon});
    PartnerEdges partners(std::move(inOrder), boundaryPoints_.points(), tolerance_);
    int done = 0;
    for (const EdgeTally::Edge& e : edges) {
        const int lo = e.lo, hi = e.hi;
        OutlineEdgeClass::Value kind = e.kind;
        if (kind == OutlineEdgeClass::Undecided)
            kind = edgeSharedPartially(partners, lo, hi, e.polygon);
        Vec3 a = boundaryPoints_.points()[lo], b = boundaryPoints_.points()[hi];
        // The range check also guards the index into lists, which has just three entries; an edge
        // of any other kind is dropped.
        if (length(b - a) > minLineLength_ && kind >= OutlineEdgeClass::Contour &&
            kind <= OutlineEdgeClass::Cut) {
            // Only these copies are flattened. The shared points must keep their z, since later
            // edges are still compared with partner planes by depth.
            a.z = b.z = 0.0;
            lists[kind].push_back(a);
            lists[kind].push_back(b);
        }
        bridge_.setProgressValue(done++);
        if (bridge_.isCancelled()) break;
    }
    for (PointList& list : lists)
        list.shrink_to_fit();
    edgeLists_[Contour][key] = std::move(lists[OutlineEdgeClass::Contour]);
    edgeLists_[Material][key] = std::move(lists[OutlineEdgeClass::Material]);
    edgeLists_[Cut][key] = std::move(lists[OutlineEdgeClass::Cut]);
    // n counts from zero, so the closing line appears with the last shape, provided that shape did
    // not return early.
    if (n + 1 == total)
        reportLine("Computing contour & material edges for " + std::to_string(total) +
                   " shapes finished!");
}

} // namespace hlr::occludix
