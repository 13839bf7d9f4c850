#include "partner_edges.h"

#include "plain_steps.h"
#include "vector_helpers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hlr::occludix {
namespace {

// Beyond this magnitude the rounding of the on-line test outgrows the margins below.
constexpr double kMaxCoordinate = 1e3;

double largestCoordinate(const std::vector<PartnerEdges::Edge>& edges,
                         const std::vector<Vec3>& points) {
    double c = 0.0;
    for (const PartnerEdges::Edge& e : edges)
        for (int id : {e.lo, e.hi}) {
            const Vec3& p = points[id];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kNone;
            c = std::max({c, std::abs(p.x), std::abs(p.y)});
        }
    return c;
}

PlaneBox boxOf(const Vec3& a, const Vec3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

double sideOf(const Vec3& a, const Vec3& b, const Vec3& x) {
    return (b.y - a.y) * (x.x - a.x) - (b.x - a.x) * (x.y - a.y);
}

// Where a segment a-b must meet p-q for segmentsOverlap(a, b, p, q) to hold. The parameters
// are measured on the axis along which p-q runs farther (by L); a parameter at least the
// tolerance past p's end, and one at least the tolerance short of q's, put a point of a-b
// strictly inside p-q's range on that axis. Along the other axis that point lies within t / L
// of the line (t: the tolerance of the on-line test, which bounds the doubled area with p and
// q; doubled here, with the rounding of the test added). An edge whose ends coincide in the
// drawing overlaps nothing: its rectangle holds no point.
std::vector<PlaneBox> reachOf(const std::vector<PartnerEdges::Edge>& edges,
                              const std::vector<Vec3>& points, double tolerance, double c) {
    const double reach = tolerance + 1e-12 * (1.0 + c * c);
    std::vector<PlaneBox> boxes(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Vec3& p = points[edges[i].lo];
        const Vec3& q = points[edges[i].hi];
        const double dx = std::abs(q.x - p.x), dy = std::abs(q.y - p.y);
        const double l = std::max(dx, dy);
        if (l == 0.0) continue;
        const double m = 2.0 * reach / l + 1e-12;
        const PlaneBox b = boxOf(p, q);
        boxes[i] = dx >= dy ? PlaneBox{b.xmin, b.ymin - m, b.xmax, b.ymax + m}
                            : PlaneBox{b.xmin - m, b.ymin, b.xmax + m, b.ymax};
    }
    return boxes;
}

} // namespace

OutlineEdgeClass::Value kindFromPartner(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q,
                                        bool samePolygon, const Vec3& ownCentre,
                                        const Vec3& partnerCentre, bool sharp, double tolerance,
                                        bool& identical) {
    identical = (length(p - a) <= tolerance && length(q - b) <= tolerance) ||
                (length(p - b) <= tolerance && length(q - a) <= tolerance);
    if (identical) return OutlineEdgeClass::Dropped;
    if (samePolygon) return OutlineEdgeClass::Contour;
    const bool across = (sideOf(a, b, ownCentre) >= 0.0) != (sideOf(a, b, partnerCentre) >= 0.0);
    if (!across) return OutlineEdgeClass::Contour;
    return sharp ? OutlineEdgeClass::Material : OutlineEdgeClass::Dropped;
}

PartnerEdges::PartnerEdges(std::vector<Edge> edges, const std::vector<Vec3>& points,
                           double tolerance)
    : edges_(std::move(edges)) {
    const double c = largestCoordinate(edges_, points);
    if (kPlainSteps || !(c <= kMaxCoordinate)) {
        scanAll_ = true;
        found_.resize(edges_.size());
        std::iota(found_.begin(), found_.end(), 0);
        return;
    }
    grid_ = std::make_unique<LayeredGrid>(reachOf(edges_, points, tolerance, c));
}

const std::vector<int>& PartnerEdges::candidates(const Vec3& a, const Vec3& b) {
    if (scanAll_) return found_;
    found_.clear();
    grid_->query(boxOf(a, b), found_);
    return found_;
}

} // namespace hlr::occludix
