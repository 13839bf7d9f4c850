// Boolean operations of the polygon clipper, over the integer Clipper library.
#include "polygon_clipper.h"

#include "clearly_apart.h"
#include "clipper_grid.h"
#include "crack_mending.h"
#include "plain_steps.h"
#include "release_storage.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace hlr::occludix {
namespace {

// The width of a hairline: the reach within which the clipper's rounding moves corners (as for
// pieces that meet), far below the tolerance at which outline points merge.
constexpr double kHairline = 64.0 / kGridScale;

bool onTheGrid(const Vec3& v) {
    return std::abs(v.x) <= kMaxGridCoordinate && std::abs(v.y) <= kMaxGridCoordinate;
}

ClipperLib::IntPoint gridPoint(const Vec3& v) {
    return {roundToGrid(v.x * kGridScale), roundToGrid(v.y * kGridScale)};
}

std::optional<ClipperLib::Paths> toPaths(const ClipPolygon& polygon) {
    ClipperLib::Paths paths;
    if (!toGridPaths(polygon, paths)) return std::nullopt;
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

ClipContour fromGrid(const ClipperLib::Path& path, std::size_t start) {
    ClipContour contour;
    contour.vertices.reserve(path.size());
    for (std::size_t k = 0; k < path.size(); ++k) {
        const ClipperLib::IntPoint& p = path[(start + k) % path.size()];
        contour.vertices.emplace_back(static_cast<double>(p.X) / kGridScale,
                                      static_cast<double>(p.Y) / kGridScale, 0.0);
    }
    return contour;
}

ClipPolygon fromTree(const ClipperLib::PolyTree& tree) {
    ClipPolygon result;
    result.contours.reserve(static_cast<std::size_t>(tree.Total()));
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (!kept(*node)) continue;
        result.contours.push_back(fromGrid(node->Contour, 0));
        result.contours.back().hole = node->IsHole();
    }
    return result;
}

// The union of a clear triangle alone, as the clipper gives it: its three corners, counter-
// clockwise, starting after the lowest one (of two lowest, the one farther along x).
ClipPolygon unionOfClearTriangle(const ClipperLib::Path& t) {
    std::size_t lowest = 0;
    for (std::size_t k = 1; k < t.size(); ++k)
        if (t[k].Y < t[lowest].Y || (t[k].Y == t[lowest].Y && t[k].X > t[lowest].X)) lowest = k;
    ClipPolygon result;
    result.contours.push_back(fromGrid(t, (lowest + 1) % t.size()));
    return result;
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

// Up to this grid magnitude doubles measure a corner's distance to a side line to far better than
// a grid step (the clear range of clear triangles).
constexpr ClipperLib::cInt kApartRange = ClipperLib::cInt(1) << 40;

// Whether corner v lies on the outer (right) side of the line from p to q, at least four grid
// steps from it; p and q within the range. Within it the differences are exact in doubles and the
// cross product is off by far less than a step times the side's length.
bool farOutside(const ClipperLib::IntPoint& v, const ClipperLib::IntPoint& p,
                const ClipperLib::IntPoint& q) {
    if (std::abs(v.X) > kApartRange || std::abs(v.Y) > kApartRange) return false;
    const double ex = static_cast<double>(q.X - p.X), ey = static_cast<double>(q.Y - p.Y);
    const double side = ex * static_cast<double>(v.Y - p.Y) - ey * static_cast<double>(v.X - p.X);
    constexpr double kFar = 4.0;
    return side < 0.0 && side * side >= kFar * kFar * (ex * ex + ey * ey);
}

// Whether a side line of the counter-clockwise clip triangle has every corner of every subject
// contour far on its outer side. The whole subject then lies beyond that line and the clip on the
// other side of it; the corners the clipper makes where subject edges cross each other stay
// within a step of those edges. The clipper finds no crossing with the clip, orders its edges
// exactly on each scan line, and keeps no part of the intersection.
bool farOutsideASide(const ClipperLib::Paths& subject, const ClipperLib::Path& clip) {
    for (int k = 0; k < 3; ++k) {
        const ClipperLib::IntPoint& p = clip[k];
        const ClipperLib::IntPoint& q = clip[(k + 1) % 3];
        bool apart = true;
        for (const ClipperLib::Path& path : subject) {
            for (const ClipperLib::IntPoint& v : path)
                if (!farOutside(v, p, q)) {
                    apart = false;
                    break;
                }
            if (!apart) break;
        }
        if (apart) return true;
    }
    return false;
}

} // namespace

// The clipper's orientation (its area in doubles is not negative) is the exact one wherever the
// exact doubled area lies far beyond the rounding of those doubles. For a triangle within 2^40
// grid steps of the origin, the corners' differences are exact in doubles, and the cross product
// of two of them is off by a unit in the last place of its products at most: beyond that and far
// beyond the clipper's own rounding (a few units in the last place of its products of 2^82 at
// most), its sign is the exact one.
bool gridOrientation(const ClipperLib::Path& path) {
    constexpr ClipperLib::cInt kRange = ClipperLib::cInt(1) << 40;
    if (!kPlainSteps && path.size() == 3) {
        const ClipperLib::IntPoint &a = path[0], &b = path[1], &c = path[2];
        if (std::abs(a.X) <= kRange && std::abs(a.Y) <= kRange && std::abs(b.X) <= kRange &&
            std::abs(b.Y) <= kRange && std::abs(c.X) <= kRange && std::abs(c.Y) <= kRange) {
            const double left = static_cast<double>(b.X - a.X) * static_cast<double>(c.Y - a.Y);
            const double right = static_cast<double>(b.Y - a.Y) * static_cast<double>(c.X - a.X);
            const double side = left - right;
            constexpr double kClipperRounding = 0x1p42; // 2^-40 of 2^82
            const double bound = kClipperRounding + 1e-15 * (std::abs(left) + std::abs(right));
            if (side > bound) return true;
            if (side < -bound) return false;
        }
    }
    return ClipperLib::Orientation(path);
}

bool toGridPath(const ClipContour& contour, ClipperLib::Path& path) {
    path.resize(contour.vertices.size());
    for (std::size_t k = 0; k < path.size(); ++k) {
        const Vec3& v = contour.vertices[k];
        if (!onTheGrid(v)) return false; // also rejects NaN
        path[k] = gridPoint(v);
    }
    // Orientation carries the hole flag: outer contours counter-clockwise, holes clockwise,
    // so that the positive fill rule keeps exactly the area the flags describe.
    if (gridOrientation(path) == contour.hole) ClipperLib::ReversePath(path);
    return true;
}

bool toGridPaths(const ClipPolygon& polygon, ClipperLib::Paths& paths) {
    std::size_t count = 0;
    for (const ClipContour& contour : polygon.contours) {
        if (count == paths.size()) paths.emplace_back();
        if (!toGridPath(contour, paths[count])) return false;
        if (paths[count].size() >= 3) ++count;
    }
    paths.resize(count);
    return true;
}

bool isHairline(const ClipContour& contour) {
    const std::vector<Vec3>& v = contour.vertices;
    double doubledArea = 0.0, perimeter = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec3& a = v[i];
        const Vec3& b = v[(i + 1) % v.size()];
        doubledArea += a.x * b.y - b.x * a.y;
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    // Twice the area over the perimeter is the width of a long thin strip.
    return std::abs(doubledArea) <= kHairline * perimeter;
}

// A lone outer triangle keeps its area on the grid exactly when its corners do not fall on one
// line there; anything else is what the clipper makes of it alone.
OnGrid onGrid(const ClipPolygon& polygon) {
    if (polygon.contours.size() == 1 && !polygon.contours[0].hole &&
        polygon.contours[0].vertices.size() == 3) {
        ClipperLib::IntPoint t[3];
        for (int i = 0; i < 3; ++i) {
            const Vec3& v = polygon.contours[0].vertices[i];
            if (!onTheGrid(v)) return OnGrid::Beyond;
            t[i] = gridPoint(v);
        }
        using Wide = __int128_t;
        const Wide cross = (Wide(t[1].X) - t[0].X) * (Wide(t[2].Y) - t[0].Y) -
                           (Wide(t[1].Y) - t[0].Y) * (Wide(t[2].X) - t[0].X);
        if (cross == 0) return OnGrid::NoArea;
        // The clipper rounds where edges cross its scan lines to the grid: a triangle less than
        // two steps high over its longest side may collapse there, so it asks the clipper.
        double longest = 0.0;
        for (int i = 0; i < 3; ++i)
            longest = std::max(longest, std::hypot(static_cast<double>(t[(i + 1) % 3].X - t[i].X),
                                                   static_cast<double>(t[(i + 1) % 3].Y - t[i].Y)));
        if (std::abs(static_cast<double>(cross)) >= 2.0 * longest) return OnGrid::Area;
    }
    std::optional<ClipperLib::Paths> paths = toPaths(polygon);
    if (!paths) return OnGrid::Beyond;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(*paths, ClipperLib::ptSubject, true);
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftPositive,
                         ClipperLib::pftPositive))
        return OnGrid::NoArea;
    return hasContours(tree) ? OnGrid::Area : OnGrid::NoArea;
}

ClipPolygon clipUnion(const ClipPolygon& a, const ClipPolygon& b) {
    return execute(ClipperLib::ctUnion, a, b);
}

ClipPolygon clipUnionOfPieces(const ClipPolygon& a, const ClipPolygon& b) {
    std::optional<ClipperLib::Paths> pa = toPaths(a);
    std::optional<ClipperLib::Paths> pb = toPaths(b);
    if (!pa || !pb) return {};
    // Most facets are seen whole, as one piece that is a clear triangle.
    if (!kPlainSteps && pa->empty() && clearTriangle(*pb)) return unionOfClearTriangle((*pb)[0]);
    alignTouchingPieces(*pa, *pb);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(*pa, ClipperLib::ptSubject, true);
    clipper.AddPaths(*pb, ClipperLib::ptClip, true);
    return run(clipper, ClipperLib::ctUnion);
}

ClipPolygon clipDifference(const ClipPolygon& subject, const ClipPolygon& clip) {
    return execute(ClipperLib::ctDifference, subject, clip);
}

ClipPolygon clipIntersection(const ClipPolygon& subject, const ClipPolygon& clip) {
    return execute(ClipperLib::ctIntersection, subject, clip);
}

struct ClipOutline::Grid {
    bool onGrid = false;
    ClipperLib::Paths paths;
    bool clearTriangle = false;
};

ClipOutline::ClipOutline(const ClipPolygon& polygon, int key) : polygon_(polygon), key_(key) {}

// Never more spares than the room kept for them: the destructor must not allocate.
ClipOutline::~ClipOutline() {
    if (grid_ && spares_ && spares_->size() < spares_->capacity())
        spares_->push_back(std::move(grid_));
}

// The grid paths of the keyed outlines that are triangles, each made once, for keys below the
// table's size; every other outline is converted each time. A subdivision meets its facet
// polygons, nearly all triangles, many times each; pieces it meets a few times at most.
class GridTriangleTable {
public:
    void keep(int keys) { entries_.assign(static_cast<std::size_t>(std::max(keys, 0)), Entry{}); }
    void forget() { releaseStorage(entries_); }

    // clearTriangle of the paths just loaded for the key, found once for a kept triangle.
    bool clear(int key, const ClipperLib::Paths& paths) {
        if (kPlainSteps || key < 0 || static_cast<std::size_t>(key) >= entries_.size())
            return clearTriangle(paths);
        Entry& e = entries_[static_cast<std::size_t>(key)];
        if (e.kind != Kind::Triangle) return clearTriangle(paths);
        if (e.clear == Clear::Unknown) e.clear = clearTriangle(paths) ? Clear::Yes : Clear::No;
        return e.clear == Clear::Yes;
    }

    // The outline's paths into `paths` (its storage reused) as toGridPaths gives them.
    bool load(const ClipPolygon& outline, int key, ClipperLib::Paths& paths) {
        if (kPlainSteps || key < 0 || static_cast<std::size_t>(key) >= entries_.size())
            return toGridPaths(outline, paths);
        Entry& e = entries_[static_cast<std::size_t>(key)];
        switch (e.kind) {
        case Kind::Triangle:
            paths.resize(1);
            paths[0].resize(3);
            for (int k = 0; k < 3; ++k)
                paths[0][k] = ClipperLib::IntPoint(e.x[k], e.y[k]);
            return true;
        case Kind::Beyond:
            return false;
        case Kind::Other:
            return toGridPaths(outline, paths);
        case Kind::Unseen:
            break;
        }
        const bool onGrid = toGridPaths(outline, paths);
        e = entryOf(onGrid, paths);
        return onGrid;
    }

private:
    enum class Kind : unsigned char { Unseen, Triangle, Beyond, Other };
    enum class Clear : unsigned char { Unknown, Yes, No };
    // Grid values of a normalised scene fit 32 bits: 28 bytes a triangle instead of 48. Whether it
    // is a clear triangle is asked of a facet as clip and as subject, and found once.
    struct Entry {
        std::int32_t x[3] = {}, y[3] = {};
        Kind kind = Kind::Unseen;
        Clear clear = Clear::Unknown;
    };
    static_assert(sizeof(Entry) == 28);

    static Entry entryOf(bool onGrid, const ClipperLib::Paths& paths) {
        Entry e;
        if (!onGrid) {
            e.kind = Kind::Beyond;
            return e;
        }
        e.kind = Kind::Other;
        if (paths.size() != 1 || paths[0].size() != 3) return e;
        constexpr ClipperLib::cInt kLow = std::numeric_limits<std::int32_t>::min();
        constexpr ClipperLib::cInt kHigh = std::numeric_limits<std::int32_t>::max();
        for (int k = 0; k < 3; ++k) {
            const ClipperLib::IntPoint& p = paths[0][k];
            if (p.X < kLow || p.X > kHigh || p.Y < kLow || p.Y > kHigh) return e;
            e.x[k] = static_cast<std::int32_t>(p.X);
            e.y[k] = static_cast<std::int32_t>(p.Y);
        }
        e.kind = Kind::Triangle;
        return e;
    }

    std::vector<Entry> entries_;
};

constexpr std::size_t kSpareGrids = 256;

struct ClipSplitter::Work {
    ClipperLib::Clipper clipper;
    ClipperLib::Paths subject;
    ClipperLib::PolyTree difference, intersection;
    GridTriangleTable grids;
    // Grids of clip outlines gone, for the next ones; room for the outlines of a subdivision's
    // deepest recursion and more.
    std::vector<std::unique_ptr<ClipOutline::Grid>> spareGrids;

    Work() { spareGrids.reserve(kSpareGrids); }

    const ClipOutline::Grid& clipGrid(const ClipOutline& clip) {
        if (!clip.grid_) {
            if (spareGrids.empty()) {
                clip.grid_ = std::make_unique<ClipOutline::Grid>();
            } else {
                clip.grid_ = std::move(spareGrids.back());
                spareGrids.pop_back();
            }
            clip.spares_ = &spareGrids;
            ClipOutline::Grid& g = *clip.grid_;
            g.onGrid = grids.load(clip.polygon_, clip.key_, g.paths);
            g.clearTriangle = g.onGrid && grids.clear(clip.key_, g.paths);
        }
        return *clip.grid_;
    }
};

ClipSplitter::ClipSplitter() : work_(std::make_unique<Work>()) {}

ClipSplitter::~ClipSplitter() = default;

void ClipSplitter::keepGrids(int keys) {
    work_->grids.keep(keys);
}

void ClipSplitter::forgetGrids() {
    work_->grids.forget();
}

// The clipper starts every execution afresh from the loaded edges, and a cleared clipper is a
// new one, so both results equal those of separate calls.
ClipSplit ClipSplitter::split(const ClipPolygon& subject, const ClipOutline& clip) {
    SubjectShape shape = SubjectShape::Unknown;
    return split(subject, clip, shape);
}

ClipSplit ClipSplitter::split(const ClipPolygon& subject, const ClipOutline& clip,
                              SubjectShape& shape) {
    return split(subject, -1, clip, shape);
}

ClipSplit ClipSplitter::split(const ClipPolygon& subject, int key, const ClipOutline& clip,
                              SubjectShape& shape) {
    ClipSplit split;
    Work& w = *work_;
    const ClipOutline::Grid& c = w.clipGrid(clip);
    if (!c.onGrid || !w.grids.load(subject, key, w.subject)) return split;
    if (!kPlainSteps && c.clearTriangle && shape == SubjectShape::Unknown)
        shape = w.grids.clear(key, w.subject) ? SubjectShape::ClearTriangle : SubjectShape::Other;
    if (!kPlainSteps && c.clearTriangle && shape == SubjectShape::ClearTriangle) {
        if (clearlyApart(w.subject[0], c.paths[0])) {
            split.outside = true;
            return split;
        }
        if (clearlyInside(w.subject[0], c.paths[0])) {
            split.inside = true;
            return split;
        }
    }
    // A subject far beyond a side of a clear triangle has no intersection with it; whether its
    // difference keeps a contour (a sliver may collapse on the grid) is the clipper's to say. A
    // clear triangle that far is clearly apart already.
    const bool apart = !kPlainSteps && c.clearTriangle && shape == SubjectShape::Other &&
                       farOutsideASide(w.subject, c.paths[0]);
    w.clipper.Clear();
    w.clipper.AddPaths(w.subject, ClipperLib::ptSubject, true);
    w.clipper.AddPaths(c.paths, ClipperLib::ptClip, true);
    if (!w.clipper.Execute(ClipperLib::ctDifference, w.difference, ClipperLib::pftPositive,
                           ClipperLib::pftPositive))
        w.difference.Clear();
    if (apart) {
        split.outside = hasContours(w.difference);
        return split;
    }
    if (!w.clipper.Execute(ClipperLib::ctIntersection, w.intersection, ClipperLib::pftPositive,
                           ClipperLib::pftPositive))
        w.intersection.Clear();
    split.outside = hasContours(w.difference);
    split.inside = hasContours(w.intersection);
    if (split.outside && split.inside) {
        split.difference = fromTree(w.difference);
        split.intersection = fromTree(w.intersection);
    }
    return split;
}

} // namespace hlr::occludix
