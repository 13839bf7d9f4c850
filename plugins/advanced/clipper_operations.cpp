// Boolean operations of the polygon clipper, over the integer Clipper library.
#include "polygon_clipper.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace hlr::occludix {
namespace {

// Integer grid of 2^30 steps per unit: better than 1e-9 over the normalised scene, exact to
// convert, and the normalised cube stays within Clipper's fast 32-bit-product range.
constexpr double kScale = 1073741824.0;
// Largest magnitude whose grid value stays below Clipper's coordinate limit (about 4.6e18).
constexpr double kMaxCoordinate = 4.0e9;

std::optional<ClipperLib::Path> toPath(const ClipContour& contour) {
    ClipperLib::Path path;
    path.reserve(contour.vertices.size());
    for (const Vec3& v : contour.vertices) {
        if (!(std::abs(v.x) <= kMaxCoordinate && std::abs(v.y) <= kMaxCoordinate))
            return std::nullopt; // also rejects NaN
        path.emplace_back(std::llround(v.x * kScale), std::llround(v.y * kScale));
    }
    // Orientation carries the hole flag: outer contours counter-clockwise, holes clockwise,
    // so that the positive fill rule keeps exactly the area the flags describe.
    if (ClipperLib::Orientation(path) == contour.hole) ClipperLib::ReversePath(path);
    return path;
}

std::optional<ClipperLib::Paths> toPaths(const ClipPolygon& polygon) {
    ClipperLib::Paths paths;
    for (const ClipContour& contour : polygon.contours) {
        std::optional<ClipperLib::Path> path = toPath(contour);
        if (!path) return std::nullopt;
        if (path->size() >= 3) paths.push_back(std::move(*path));
    }
    return paths;
}

bool kept(const ClipperLib::PolyNode& node) {
    return !node.IsOpen() && node.Contour.size() >= 3;
}

bool hasContours(const ClipperLib::PolyTree& tree) {
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext())
        if (kept(*node)) return true;
    return false;
}

ClipPolygon fromTree(const ClipperLib::PolyTree& tree) {
    ClipPolygon result;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (!kept(*node)) continue;
        ClipContour contour;
        contour.hole = node->IsHole();
        contour.vertices.reserve(node->Contour.size());
        for (const ClipperLib::IntPoint& p : node->Contour)
            contour.vertices.emplace_back(static_cast<double>(p.X) / kScale,
                                          static_cast<double>(p.Y) / kScale, 0.0);
        result.contours.push_back(std::move(contour));
    }
    return result;
}

using Wide = __int128; // grid coordinates reach 2^62: their products need 128 bits

Wide cross(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a,
           const ClipperLib::IntPoint& b) {
    return (Wide(a.X) - o.X) * (Wide(b.Y) - o.Y) - (Wide(a.Y) - o.Y) * (Wide(b.X) - o.X);
}

// Whether one edge line of the counter-clockwise triangle t has all of u on its outer side, where
// a corner of u may lie on the line only at an end of that edge: a touch at a shared corner or
// along a shared edge, as neighbours on a mesh touch. A corner inside an edge, where the
// clipper's rounding can find an overlap, is left to the clipper.
bool separatedByAnEdgeOf(const ClipperLib::Path& t, const ClipperLib::Path& u) {
    for (int k = 0; k < 3; ++k) {
        const ClipperLib::IntPoint& p = t[k];
        const ClipperLib::IntPoint& q = t[(k + 1) % 3];
        bool apart = true;
        for (const ClipperLib::IntPoint& v : u) {
            const Wide side = cross(p, q, v);
            if (side > 0 || (side == 0 && v != p && v != q)) apart = false;
        }
        if (apart) return true;
    }
    return false;
}

// The clipper rounds where edges cross a scan line, to a grid step. Within two steps a sliver
// may vanish or a corner slip across a nearby edge, so only clear geometry skips the clipper.
constexpr double kClearance = 2.0;

double squaredDistanceToSegment(const ClipperLib::IntPoint& v, const ClipperLib::IntPoint& p,
                                const ClipperLib::IntPoint& q) {
    const double ex = static_cast<double>(q.X) - static_cast<double>(p.X);
    const double ey = static_cast<double>(q.Y) - static_cast<double>(p.Y);
    const double vx = static_cast<double>(v.X) - static_cast<double>(p.X);
    const double vy = static_cast<double>(v.Y) - static_cast<double>(p.Y);
    const double t = std::clamp((vx * ex + vy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    const double dx = vx - t * ex, dy = vy - t * ey;
    return dx * dx + dy * dy;
}

// Whether every corner of u that is not a corner of t keeps the clearance from each edge of t.
bool clearOf(const ClipperLib::Path& t, const ClipperLib::Path& u) {
    for (const ClipperLib::IntPoint& v : u)
        for (int k = 0; k < 3; ++k) {
            const ClipperLib::IntPoint& p = t[k];
            const ClipperLib::IntPoint& q = t[(k + 1) % 3];
            if (v != p && v != q && squaredDistanceToSegment(v, p, q) < kClearance * kClearance)
                return false;
        }
    return true;
}

// Two clear outer triangles whose interiors are disjoint, which in a subdivision is mostly
// a pair of neighbours on a mesh. Their intersection has no area and the difference is the
// subject, as the clipper finds, decided exactly on the same grid without running it.
bool triangleApart(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip) {
    if (subject.size() != 1 || clip.size() != 1) return false;
    const ClipperLib::Path& s = subject[0];
    const ClipperLib::Path& c = clip[0];
    // Outer contours run counter-clockwise; a lone hole covers nothing.
    if (s.size() != 3 || c.size() != 3) return false;
    if (cross(s[0], s[1], s[2]) <= 0 || cross(c[0], c[1], c[2]) <= 0) return false;
    if (!clearOf(s, s) || !clearOf(c, c) || !clearOf(s, c) || !clearOf(c, s)) return false;
    return separatedByAnEdgeOf(s, c) || separatedByAnEdgeOf(c, s);
}

// False when a polygon cannot be put on the integer grid.
bool load(ClipperLib::Clipper& clipper, const ClipPolygon& subject, const ClipPolygon& clip) {
    std::optional<ClipperLib::Paths> subjectPaths = toPaths(subject);
    std::optional<ClipperLib::Paths> clipPaths = toPaths(clip);
    if (!subjectPaths || !clipPaths) return false;
    clipper.AddPaths(*subjectPaths, ClipperLib::ptSubject, true);
    clipper.AddPaths(*clipPaths, ClipperLib::ptClip, true);
    return true;
}

ClipPolygon run(ClipperLib::Clipper& clipper, ClipperLib::ClipType type) {
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(type, tree, ClipperLib::pftPositive, ClipperLib::pftPositive)) return {};
    return fromTree(tree);
}

ClipPolygon execute(ClipperLib::ClipType type, const ClipPolygon& subject,
                    const ClipPolygon& clip) {
    ClipperLib::Clipper clipper;
    if (!load(clipper, subject, clip)) return {};
    return run(clipper, type);
}

} // namespace

ClipPolygon clipUnion(const ClipPolygon& a, const ClipPolygon& b) {
    return execute(ClipperLib::ctUnion, a, b);
}

ClipPolygon clipDifference(const ClipPolygon& subject, const ClipPolygon& clip) {
    return execute(ClipperLib::ctDifference, subject, clip);
}

ClipPolygon clipIntersection(const ClipPolygon& subject, const ClipPolygon& clip) {
    return execute(ClipperLib::ctIntersection, subject, clip);
}

// The clipper starts every execution afresh from the loaded edges, so both results equal
// those of separate calls.
ClipSplit clipSplit(const ClipPolygon& subject, const ClipPolygon& clip) {
    ClipSplit split;
    std::optional<ClipperLib::Paths> subjectPaths = toPaths(subject);
    std::optional<ClipperLib::Paths> clipPaths = toPaths(clip);
    if (!subjectPaths || !clipPaths) return split;
    if (triangleApart(*subjectPaths, *clipPaths)) {
        split.outside = true;
        return split;
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(*subjectPaths, ClipperLib::ptSubject, true);
    clipper.AddPaths(*clipPaths, ClipperLib::ptClip, true);
    ClipperLib::PolyTree difference, intersection;
    if (!clipper.Execute(ClipperLib::ctDifference, difference, ClipperLib::pftPositive,
                         ClipperLib::pftPositive))
        difference.Clear();
    if (!clipper.Execute(ClipperLib::ctIntersection, intersection, ClipperLib::pftPositive,
                         ClipperLib::pftPositive))
        intersection.Clear();
    split.outside = hasContours(difference);
    split.inside = hasContours(intersection);
    if (split.outside && split.inside) {
        split.difference = fromTree(difference);
        split.intersection = fromTree(intersection);
    }
    return split;
}

} // namespace hlr::occludix
