#include "clearly_apart.h"

#include <algorithm>

namespace hlr::occludix {
namespace {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using Wide = __int128_t; // grid coordinates reach 2^62: their products need 128 bits

// The clipper rounds where edges cross a scan line, to a grid step. Within two steps a sliver
// may vanish or a corner slip across a nearby edge, so only clear geometry skips the clipper.
constexpr double kClearance = 2.0;

Wide cross(const IntPoint& o, const IntPoint& a, const IntPoint& b) {
    return (Wide(a.X) - o.X) * (Wide(b.Y) - o.Y) - (Wide(a.Y) - o.Y) * (Wide(b.X) - o.X);
}

double squaredDistanceToSegment(const IntPoint& v, const IntPoint& p, const IntPoint& q) {
    const double ex = static_cast<double>(q.X) - static_cast<double>(p.X);
    const double ey = static_cast<double>(q.Y) - static_cast<double>(p.Y);
    const double vx = static_cast<double>(v.X) - static_cast<double>(p.X);
    const double vy = static_cast<double>(v.Y) - static_cast<double>(p.Y);
    const double length = ex * ex + ey * ey;
    const double t = length > 0.0 ? std::clamp((vx * ex + vy * ey) / length, 0.0, 1.0) : 0.0;
    const double dx = vx - t * ex, dy = vy - t * ey;
    return dx * dx + dy * dy;
}

bool near(const IntPoint& v, const IntPoint& p, const IntPoint& q) {
    return squaredDistanceToSegment(v, p, q) < kClearance * kClearance;
}

// Whether every corner of u that is not a corner of triangle t keeps the clearance from each
// edge of t.
bool clearOf(const Path& t, const Path& u) {
    for (const IntPoint& v : u)
        for (int k = 0; k < 3; ++k) {
            const IntPoint& p = t[k];
            const IntPoint& q = t[(k + 1) % 3];
            if (v != p && v != q && near(v, p, q)) return false;
        }
    return true;
}

// Whether one edge line of the counter-clockwise triangle t has all of u on its outer side, where
// a corner of u may lie on the line only at an end of that edge: a touch at a shared corner or
// along a shared edge, as neighbours on a mesh touch. A corner inside an edge, where the
// clipper's rounding can find an overlap, is left to the clipper.
bool separatedByAnEdgeOf(const Path& t, const Path& u) {
    for (int k = 0; k < 3; ++k) {
        const IntPoint& p = t[k];
        const IntPoint& q = t[(k + 1) % 3];
        bool apart = true;
        for (const IntPoint& v : u) {
            const Wide side = cross(p, q, v);
            if (side > 0 || (side == 0 && v != p && v != q)) apart = false;
        }
        if (apart) return true;
    }
    return false;
}

} // namespace

bool clearlyApart(const Paths& subject, const Paths& clip) {
    if (subject.size() != 1 || clip.size() != 1) return false;
    const Path& s = subject[0];
    const Path& c = clip[0];
    if (s.size() != 3 || c.size() != 3) return false;
    // A lone hole covers nothing.
    if (cross(s[0], s[1], s[2]) <= 0 || cross(c[0], c[1], c[2]) <= 0) return false;
    if (!clearOf(s, s) || !clearOf(c, c) || !clearOf(s, c) || !clearOf(c, s)) return false;
    return separatedByAnEdgeOf(s, c) || separatedByAnEdgeOf(c, s);
}

} // namespace hlr::occludix
