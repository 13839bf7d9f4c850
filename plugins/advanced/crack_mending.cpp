#include "crack_mending.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace hlr::occludix {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using Wide = __int128_t; // grid coordinates reach 2^62: their products need 128 bits

// How near, in grid steps, a corner must come to a corner or a side to be taken as lying on it.
// The clipper rounds each crossing it computes to the grid, a crossing at a flat angle by many
// steps; this is still far below the tolerance at which outline points merge.
constexpr cInt kReach = 64;

struct Box {
    cInt x0 = std::numeric_limits<cInt>::max(), y0 = std::numeric_limits<cInt>::max();
    cInt x1 = std::numeric_limits<cInt>::min(), y1 = std::numeric_limits<cInt>::min();

    bool holds(const IntPoint& p) const { return p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1; }
};

// The paths' bounding box widened by the reach.
Box reachOf(const Paths& paths) {
    Box b;
    for (const Path& path : paths)
        for (const IntPoint& p : path) {
            b.x0 = std::min(b.x0, p.X - kReach);
            b.y0 = std::min(b.y0, p.Y - kReach);
            b.x1 = std::max(b.x1, p.X + kReach);
            b.y1 = std::max(b.y1, p.Y + kReach);
        }
    return b;
}

std::vector<IntPoint> cornersWithin(const Paths& paths, const Box& box) {
    std::vector<IntPoint> out;
    for (const Path& path : paths)
        for (const IntPoint& p : path)
            if (box.holds(p)) out.push_back(p);
    return out;
}

Wide squaredDistance(const IntPoint& a, const IntPoint& b) {
    const Wide dx = Wide(a.X) - b.X, dy = Wide(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

// The nearest of the corners within the reach of p (the first of equally near ones), or p.
IntPoint snapped(const IntPoint& p, const std::vector<IntPoint>& corners) {
    IntPoint best = p;
    Wide bestDistance = Wide(kReach) * kReach + 1;
    for (const IntPoint& c : corners) {
        const Wide d = squaredDistance(p, c);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

// Position of v along the side a-b (the dot product with b - a), when v lies between the ends
// and within the reach of the side; -1 otherwise.
Wide alongSide(const IntPoint& v, const IntPoint& a, const IntPoint& b) {
    if (v == a || v == b) return -1;
    const Wide ex = Wide(b.X) - a.X, ey = Wide(b.Y) - a.Y;
    const Wide vx = Wide(v.X) - a.X, vy = Wide(v.Y) - a.Y;
    const Wide along = vx * ex + vy * ey, squared = ex * ex + ey * ey;
    if (along <= 0 || along >= squared) return -1;
    // |cross| / |b - a| is v's distance from the line; compared squared in doubles, since the
    // square of the 128-bit cross product would not fit.
    const double off = static_cast<double>(vx * ey - vy * ex);
    const double reach = static_cast<double>(kReach);
    return off * off <= reach * reach * static_cast<double>(squared) ? along : -1;
}

// Whether the side a-b, widened by the reach, can hold a corner of the box.
bool sideMeets(const IntPoint& a, const IntPoint& b, const Box& box) {
    return std::max(a.X, b.X) + kReach >= box.x0 && std::min(a.X, b.X) - kReach <= box.x1 &&
           std::max(a.Y, b.Y) + kReach >= box.y0 && std::min(a.Y, b.Y) - kReach <= box.y1;
}

Box boxOf(const std::vector<IntPoint>& corners) {
    Box b;
    for (const IntPoint& p : corners) {
        b.x0 = std::min(b.x0, p.X);
        b.y0 = std::min(b.y0, p.Y);
        b.x1 = std::max(b.x1, p.X);
        b.y1 = std::max(b.y1, p.Y);
    }
    return b;
}

void insertCornersOnSides(Paths& target, const std::vector<IntPoint>& corners) {
    if (corners.empty()) return;
    const Box near = boxOf(corners);
    for (Path& path : target) {
        Path mended;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const IntPoint& a = path[i];
            const IntPoint& b = path[(i + 1) % path.size()];
            mended.push_back(a);
            if (!sideMeets(a, b, near)) continue;
            std::vector<std::pair<Wide, IntPoint>> between;
            for (const IntPoint& v : corners)
                if (const Wide along = alongSide(v, a, b); along >= 0)
                    between.emplace_back(along, v);
            std::sort(between.begin(), between.end(),
                      [](const auto& l, const auto& r) { return l.first < r.first; });
            for (const auto& [along, v] : between)
                if (mended.back() != v) mended.push_back(v);
        }
        path = std::move(mended);
    }
}

} // namespace

void alignTouchingPieces(Paths& earlier, Paths& later) {
    const std::vector<IntPoint> nearLater = cornersWithin(earlier, reachOf(later));
    if (nearLater.empty()) return;
    for (Path& path : later)
        for (IntPoint& p : path)
            p = snapped(p, nearLater);
    insertCornersOnSides(later, nearLater);
    insertCornersOnSides(earlier, cornersWithin(later, reachOf(earlier)));
}

} // namespace hlr::occludix
