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

PlaneBox areaOf(const std::vector<PartnerEdges::Edge>& edges, const std::vector<Vec3>& points) {
    PlaneBox area;
    for (const PartnerEdges::Edge& e : edges) {
        const PlaneBox b = boxOf(points[e.lo], points[e.hi]);
        area = {std::min(area.xmin, b.xmin), std::min(area.ymin, b.ymin),
                std::max(area.xmax, b.xmax), std::max(area.ymax, b.ymax)};
    }
    return area;
}

double sideOf(const Vec3& a, const Vec3& b, const Vec3& x) {
    return (b.y - a.y) * (x.x - a.x) - (b.x - a.x) * (x.y - a.y);
}

} // namespace

int kindFromPartner(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q, bool samePolygon,
                    const Vec3& ownCentre, const Vec3& partnerCentre, bool sharp, double tolerance,
                    bool& identical) {
    identical = (length(p - a) <= tolerance && length(q - b) <= tolerance) ||
                (length(p - b) <= tolerance && length(q - a) <= tolerance);
    if (identical) return -2;
    if (samePolygon) return 0;
    const bool across = (sideOf(a, b, ownCentre) >= 0.0) != (sideOf(a, b, partnerCentre) >= 0.0);
    if (!across) return 0;
    return sharp ? 1 : -2;
}

// A segment a-b on the line p-q within the tolerance t has both ends within t / L of it, where
// L is the larger coordinate difference of p-q, and overlaps p-q along that axis; so a-b's box
// meets p-q's box widened by t / L (doubled here, with the rounding of the test added). An edge
// whose ends coincide in the drawing overlaps nothing.
PartnerEdges::PartnerEdges(std::vector<Edge> edges, const std::vector<Vec3>& points,
                           double tolerance)
    : edges_(std::move(edges)), grid_(areaOf(edges_, points), static_cast<int>(edges_.size())) {
    const double c = largestCoordinate(edges_, points);
    if (kPlainSteps || !(c <= kMaxCoordinate)) {
        scanAll_ = true;
        return;
    }
    const double reach = tolerance + 1e-12 * (1.0 + c * c);
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Vec3& p = points[edges_[i].lo];
        const Vec3& q = points[edges_[i].hi];
        const double l = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y));
        if (l == 0.0) continue;
        const double m = 2.0 * reach / l + 1e-12;
        PlaneBox b = boxOf(p, q);
        grid_.insert(static_cast<int>(i), {b.xmin - m, b.ymin - m, b.xmax + m, b.ymax + m});
    }
}

std::vector<int> PartnerEdges::candidates(const Vec3& a, const Vec3& b) {
    std::vector<int> found;
    if (scanAll_) {
        found.resize(edges_.size());
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    grid_.query(boxOf(a, b), found);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace hlr::occludix
