/*
 * Finds the segment two triangles share by cutting each one with the plane of the other.
 * cutByPlane returns the points of a cut; crossing sorts them by a scalar position and intersects
 * the two intervals. Parallel planes, a cut of fewer than two points and an overlap no longer than
 * epsilon give no segment.
 */
#include "triangle_crossing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reference {

namespace {

// The points where triangle t meets the plane through `on` with unit normal n.
std::vector<Point3> cutByPlane(const Triangle3& t, const Point3& n, const Point3& on,
                               double epsilon) {
    double d[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = dot(n, t[k] - on);
        // Snapping to zero makes such a corner count once: it is added below as itself, and its
        // zero product keeps both adjoining edges from adding it again.
        if (std::abs(d[k]) <= epsilon) d[k] = 0;
    }
    std::vector<Point3> out;
    for (int k = 0; k < 3; ++k) {
        const int j = (k + 1) % 3;
        if (d[k] == 0) out.push_back(t[k]);
        // Distances of -1 and 1 give the fraction 0.5, the midpoint of the edge.
        if (d[k] * d[j] < 0) out.push_back(t[k] + (d[k] / (d[k] - d[j])) * (t[j] - t[k]));
    }
    return out;
}

Point3 unitNormal(const Triangle3& t) {
    return normalized(cross(t[1] - t[0], t[2] - t[0]));
}

} // namespace

std::optional<Segment3> crossing(const Triangle3& p, const Triangle3& q, double epsilon) {
    const Point3 np = unitNormal(p), nq = unitNormal(q);
    const Point3 direction = cross(np, nq);
    if (length(direction) < 1e-9) return std::nullopt; // parallel or coplanar
    const std::vector<Point3> onP = cutByPlane(p, nq, q[0], epsilon);
    const std::vector<Point3> onQ = cutByPlane(q, np, p[0], epsilon);
    if (onP.size() < 2 || onQ.size() < 2) return std::nullopt;
    // Both cuts lie on the planes' common line; their overlap along it is the crossing.
    auto along = [&](const Point3& x) { return dot(direction, x); };
    auto ordered = [&](const std::vector<Point3>& cut) {
        const auto [lo, hi] =
            std::minmax_element(cut.begin(), cut.end(), [&](const Point3& a, const Point3& b) {
                return along(a) < along(b);
            });
        return std::array<Point3, 2>{*lo, *hi};
    };
    const auto a = ordered(onP), b = ordered(onQ);
    const Point3 from = along(a[0]) > along(b[0]) ? a[0] : b[0];
    const Point3 to = along(a[1]) < along(b[1]) ? a[1] : b[1];
    // direction is not of unit length, so positions along it are stretched by its length and
    // epsilon is scaled to match. Disjoint intervals give a negative difference and end here too.
    if (along(to) - along(from) <= epsilon * length(direction)) return std::nullopt;
    return Segment3{from, to};
}

} // namespace reference
