#include "clearly_apart.h"

#include "plain_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hlr::occludix {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using Wide = __int128_t; // grid coordinates reach 2^62: their products need 128 bits

// The clipper rounds where edges cross a scan line, to a grid step. Within two steps a sliver
// may vanish or a corner slip across a nearby edge, so only clear geometry skips the clipper.
constexpr double kClearance = 2.0;
// Up to this magnitude doubles measure the clearance, and the clipper finds where its edges cross
// a scan line, to far better than a grid step; beyond it (2^10 times the normalised scene) only
// the clipper decides.
constexpr ClipperLib::cInt kClearRange = ClipperLib::cInt(1) << 40;

Wide cross(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
    return (Wide(a.X) - o.X) * (Wide(b.Y) - o.Y) - (Wide(a.Y) - o.Y) * (Wide(b.X) - o.X);
}

} // namespace

// Within the clear range the differences are exact in doubles, and each product and their
// difference is off by at most half a unit in the last place: beyond 1e-15 of the products' sum
// (several times that error) the doubles' sign is the exact one.
int crossSign(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
    const double ax = static_cast<double>(a.X - o.X), ay = static_cast<double>(a.Y - o.Y);
    const double bx = static_cast<double>(b.X - o.X), by = static_cast<double>(b.Y - o.Y);
    const double left = ax * by, right = ay * bx;
    const double side = left - right;
    const double bound = 1e-15 * (std::abs(left) + std::abs(right));
    if (!kPlainSteps && side > bound) return 1;
    if (!kPlainSteps && side < -bound) return -1;
    const Wide exact = cross(o, a, b);
    return (exact > 0) - (exact < 0);
}

namespace {

// For corners within the clear range, where the differences of grid values are exact in doubles.
// A corner twice the clearance from the side's line is farther than that from the side: the
// cross product in doubles tells this far beyond its rounding, so most corners skip the distance
// to the segment and its division.
bool near(const IntPoint& v, const IntPoint& p, const IntPoint& q) {
    const double ex = static_cast<double>(q.X) - static_cast<double>(p.X);
    const double ey = static_cast<double>(q.Y) - static_cast<double>(p.Y);
    const double vx = static_cast<double>(v.X) - static_cast<double>(p.X);
    const double vy = static_cast<double>(v.Y) - static_cast<double>(p.Y);
    const double length = ex * ex + ey * ey;
    const double side = ex * vy - ey * vx;
    constexpr double kFar = 2.0 * kClearance;
    if (!kPlainSteps && length > 0.0 && side * side >= kFar * kFar * length) return false;
    const double t = length > 0.0 ? std::clamp((vx * ex + vy * ey) / length, 0.0, 1.0) : 0.0;
    const double dx = vx - t * ex, dy = vy - t * ey;
    return dx * dx + dy * dy < kClearance * kClearance;
}

// Whether a corner within the clear range is at least twice the clearance from the line through
// p and q: the cross product in doubles tells this far beyond its rounding.
bool farFromLine(const IntPoint& v, const IntPoint& p, const IntPoint& q) {
    const double ex = static_cast<double>(q.X) - static_cast<double>(p.X);
    const double ey = static_cast<double>(q.Y) - static_cast<double>(p.Y);
    const double side = ex * (static_cast<double>(v.Y) - static_cast<double>(p.Y)) -
                        ey * (static_cast<double>(v.X) - static_cast<double>(p.X));
    constexpr double kFar = 2.0 * kClearance;
    const double length = ex * ex + ey * ey;
    return length > 0.0 && side * side >= kFar * kFar * length;
}

bool isCornerOf(const IntPoint& v, const Path& t) {
    return v == t[0] || v == t[1] || v == t[2];
}

// A line through two corners of clear triangles that has one triangle on each side of it.
struct Line {
    const IntPoint* p = nullptr;
    const IntPoint* q = nullptr;
};

// Whether every corner of u that is not a corner of triangle t keeps the clearance from each
// edge of t. With `apart`, t and u lie on opposite sides of that line (touching it at most): a
// corner of u twice the clearance from the line is farther than the clearance from all of t.
// With `clearT`, t is a clear triangle: a corner of u that is a corner of t is as far from t's
// opposite edge as t's own corner, which keeps the clearance.
bool clearOf(const Path& t, const Path& u, const Line& apart = {}, bool clearT = false) {
    // A corner twice the clearance outside t's bounding box is that far from each of its edges.
    constexpr ClipperLib::cInt kFar = 2 * static_cast<ClipperLib::cInt>(kClearance);
    const auto [x0, x1] = std::minmax({t[0].X, t[1].X, t[2].X});
    const auto [y0, y1] = std::minmax({t[0].Y, t[1].Y, t[2].Y});
    for (const IntPoint& v : u) {
        if (!kPlainSteps &&
            (v.X < x0 - kFar || v.X > x1 + kFar || v.Y < y0 - kFar || v.Y > y1 + kFar))
            continue;
        if (!kPlainSteps && clearT && isCornerOf(v, t)) continue;
        if (!kPlainSteps && apart.p && farFromLine(v, *apart.p, *apart.q)) continue;
        for (int k = 0; k < 3; ++k) {
            const IntPoint& p = t[k];
            const IntPoint& q = t[(k + 1) % 3];
            if (v != p && v != q && near(v, p, q)) return false;
        }
    }
    return true;
}

// Whether every corner of u lies on the outer side of the line from p to q, or on it at p or q
// only: a touch at a shared corner or along a shared edge, as neighbours on a mesh touch. A
// corner inside an edge, where the clipper's rounding can find an overlap, is left to the
// clipper.
bool outside(const IntPoint& p, const IntPoint& q, const Path& u) {
    for (const IntPoint& v : u)
        if (v != p && v != q && crossSign(p, q, v) >= 0) return false;
    return true;
}

// An edge line of the counter-clockwise triangle t that has all of u on its outer side; none
// when no edge of t has. Whichever such edge is found, the outcomes below are the same.
Line separatingEdgeOf(const Path& t, const Path& u) {
    // A neighbour across an edge of t has that edge's ends for corners: that edge goes first.
    int first = 0;
    for (int k = 0; k < 3; ++k)
        if (isCornerOf(t[k], u) && isCornerOf(t[(k + 1) % 3], u)) {
            first = k;
            break;
        }
    for (int i = 0; i < 3; ++i) {
        const int k = (first + i) % 3;
        const IntPoint& p = t[k];
        const IntPoint& q = t[(k + 1) % 3];
        if (outside(p, q, u)) return {&p, &q};
    }
    return {};
}

// Whether every corner of u lies strictly inside the counter-clockwise triangle t.
bool strictlyInside(const Path& u, const Path& t) {
    for (const IntPoint& v : u)
        for (int k = 0; k < 3; ++k)
            if (crossSign(t[k], t[(k + 1) % 3], v) <= 0) return false;
    return true;
}

} // namespace

bool clearTriangle(const Paths& polygon) {
    if (polygon.size() != 1 || polygon[0].size() != 3) return false;
    const Path& t = polygon[0];
    for (const IntPoint& v : t)
        if (std::abs(v.X) > kClearRange || std::abs(v.Y) > kClearRange) return false;
    // A lone hole covers nothing. Of distinct corners, each is an end of two edges: only its
    // distance to the third, the opposite one, is asked.
    return cross(t[0], t[1], t[2]) > 0 && !near(t[0], t[1], t[2]) && !near(t[1], t[2], t[0]) &&
           !near(t[2], t[0], t[1]);
}

// Separation is the cheaper test and decides most pairs, so it goes first; the separating line
// and the triangles' own clearance then spare most corners the distances to the other's edges.
bool clearlyApart(const Path& subject, const Path& clip) {
    Line line = separatingEdgeOf(subject, clip);
    if (!line.p) line = separatingEdgeOf(clip, subject);
    if (!line.p) return false;
    return clearOf(subject, clip, line, true) && clearOf(clip, subject, line, true);
}

// Every corner of the subject inside the convex clip and clear of its sides keeps the whole
// subject that far from them: the clipper finds no crossing, and its winding puts every subject
// side inside the clip and every clip side outside the subject.
bool clearlyInside(const Path& subject, const Path& clip) {
    return strictlyInside(subject, clip) && clearOf(clip, subject, {}, true);
}

} // namespace hlr::occludix
