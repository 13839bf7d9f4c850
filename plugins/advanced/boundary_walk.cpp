#include "boundary_walk.h"

#include "plain_steps.h"
#include "polygon_geometry.h"
#include "vector_helpers.h"

#include <cmath>

namespace hlr::occludix {
namespace {

// Consecutive segments closer in direction than this (plus the tolerance) are one run.
constexpr double kJoinAngle = 0.1 * 0.017453292519943295;

Vec3 onPlane(const Vec3& p, const Vec3& n, double d) {
    return {p.x, p.y, planeDepth(n, d, p.x, p.y)};
}

} // namespace

// A cosine below 0.99 means an angle above 0.14: only steps that turn little need the arc
// cosine.
bool turnsAtMost(const Vec3& a, const Vec3& b, double limit) {
    if (kPlainSteps || !(limit < 0.1)) return std::abs(angleBetween(a, b)) <= limit;
    // With d = 0 the arc cosine gives kNone, a turn too large: the quotient says so or, as a NaN,
    // leaves it to that test.
    const double d = length(a) * length(b);
    if (dot(a, b) / d < 0.99) return false;
    return std::abs(angleBetween(a, b)) <= limit;
}

void walkBoundaryContour(const std::vector<Vec3>& c, const Vec3& n, double d, int k,
                         double tolerance, std::vector<Vec3>& points, std::vector<int>& indices) {
    const std::size_t g = c.size();
    const std::size_t ls = points.size(), is = indices.size();
    bool havePrevious = false, joinedAtClosing = false;
    Vec3 prevStart, prevEnd, prevD;
    Vec3 runD; // the direction of the first step of the run the previous step belongs to
    // One step more than there are sides: the last one revisits the first side to join a run
    // that passes through c0.
    Vec3 b = onPlane(c[0], n, d);
    for (std::size_t j = 0; j <= g; ++j) {
        const Vec3 a = b; // the end of the step before
        b = onPlane(c[(j + 1) % g], n, d);
        const Vec3 dir = b - a;
        if (length(dir) <= tolerance) continue;
        Vec3 s = a, e = b;
        // A step joins the run when it turns little from the previous step and from the run's
        // first step: small turns must not add up along a fine arc.
        const double limit = tolerance + kJoinAngle;
        const bool joins =
            havePrevious && turnsAtMost(prevD, dir, limit) && turnsAtMost(runD, dir, limit);
        if (joins) {
            points.resize(points.size() - 2);
            indices.resize(indices.size() - 2);
            s = prevStart;
            if (j == g) {
                joinedAtClosing = true;
                if (points.size() >= ls + 2 && indices.size() >= is + 2) {
                    e = points[ls + 1]; // the end of the contour's first segment
                    points.erase(points.begin() + ls, points.begin() + ls + 2);
                    indices.erase(indices.begin() + is, indices.begin() + is + 2);
                } else {
                    e = prevEnd;
                }
            }
        }
        if (j < g || joinedAtClosing) {
            points.push_back(s);
            points.push_back(e);
            indices.push_back(k);
            indices.push_back(k);
        }
        if (!joins) runD = dir;
        havePrevious = true;
        prevStart = s;
        prevEnd = e;
        prevD = dir;
    }
}

} // namespace hlr::occludix
