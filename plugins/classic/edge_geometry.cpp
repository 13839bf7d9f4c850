#include "edge_geometry.h"

#include <cmath>

namespace hlr::edgewalk {
namespace {

constexpr double kParallel = 0.000001;
constexpr double kSegmentMargin = 0.00001;
constexpr double kNoDirection = 0.00001;
constexpr double kOrientation = 0.01;

} // namespace

Line2 lineThrough(const Vec2& a, const Vec2& b) {
    return {b.y - a.y, a.x - b.x, (b.x - a.x) * a.y - (b.y - a.y) * a.x};
}

std::optional<Vec2> intersectLines(const Line2& k, const Line2& j) {
    const double d = k.x * j.y - j.x * k.y;
    if (std::fabs(d) < kParallel) return std::nullopt;
    return Vec2{(k.y * j.z - j.y * k.z) / d, (k.z * j.x - j.z * k.x) / d};
}

bool insideSegment(const Vec2& a, const Vec2& b, const Vec2& o) {
    const Vec2 d = b - a;
    // Measured on the longer axis: a steep segment with a tiny x extent would otherwise
    // turn rounding noise in o.x into a wild parameter.
    const bool onY = std::fabs(d.y) > std::fabs(d.x);
    const double extent = onY ? d.y : d.x;
    if (extent == 0.0) return false;
    const double s = (onY ? o.y - a.y : o.x - a.x) / extent;
    return s >= kSegmentMargin && s <= 1.0 - kSegmentMargin;
}

std::optional<double> depthAt(const Vec3& a3, const Vec3& b3, const Line2& l, const Vec2& o) {
    if (std::fabs(l.y) > kNoDirection) return a3.z - (o.x - a3.x) * (b3.z - a3.z) / l.y;
    if (std::fabs(l.x) > kNoDirection) return a3.z + (o.y - a3.y) * (b3.z - a3.z) / l.x;
    return std::nullopt;
}

int orientation(const Vec2& a, const Vec2& b, const Vec2& c) {
    const double v = a.x * (b.y - c.y) - b.x * (a.y - c.y) + c.x * (a.y - b.y);
    if (v > kOrientation) return 1;
    if (v < -kOrientation) return -1;
    return 0;
}

} // namespace hlr::edgewalk
