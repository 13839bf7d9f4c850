#pragma once

#include "vec3.h"

#include <memory>
#include <vector>

namespace hlr::occludix {

// One closed contour of a clipper polygon.
struct ClipContour {
    bool hole = false;
    std::vector<Vec3> vertices; // x, y in the drawing plane; z is carried, never computed
};

// A general polygon: outer contours and holes. The clipper reads x and y only and returns z = 0;
// callers re-derive z from the plane the polygon lies in.
struct ClipPolygon {
    std::vector<ClipContour> contours;

    bool empty() const { return contours.empty(); }
};

// How the clipper sees a polygon once it is on its integer grid: with area, without any (seen
// edge-on, or a sliver thinner than the grid), or not at all (coordinates beyond the grid). Every
// operation on a polygon without area gives no contours from it; one beyond the grid gives
// nothing at all, whatever the other polygon is.
enum class OnGrid { Area, NoArea, Beyond };
OnGrid onGrid(const ClipPolygon& polygon);

// Boolean operations. A result that cannot be computed (coordinates that are not finite or too
// large for the integer grid) comes back empty.
ClipPolygon clipUnion(const ClipPolygon& a, const ClipPolygon& b);
// The union of two pieces of one plane polygon, closing the hairline cracks that the grid's
// rounding would leave where a corner of one lies on a side of the other.
ClipPolygon clipUnionOfPieces(const ClipPolygon& a, const ClipPolygon& b);
ClipPolygon clipDifference(const ClipPolygon& subject, const ClipPolygon& clip);
ClipPolygon clipIntersection(const ClipPolygon& subject, const ClipPolygon& clip);
// Whether subject minus clip (outside) and subject intersected with clip (inside) have contours;
// the two polygons themselves only when both have.
struct ClipSplit {
    bool outside = false;
    bool inside = false;
    ClipPolygon difference;
    ClipPolygon intersection;
};

// A clip outline put on the clipper's grid once, when it first clips, for all the subjects it
// clips. The polygon must outlive it and stay unchanged. With a key (at least 0), the splitter
// takes its grid paths from those it made for that key before, as clip or as subject. The
// splitter that first splits by it must outlive it.
class ClipOutline {
public:
    explicit ClipOutline(const ClipPolygon& polygon, int key = -1);
    ~ClipOutline();
    ClipOutline(const ClipOutline&) = delete;
    ClipOutline& operator=(const ClipOutline&) = delete;

private:
    friend class ClipSplitter;
    struct Grid;

    const ClipPolygon& polygon_;
    int key_;
    mutable std::unique_ptr<Grid> grid_;
    // The spare grids of the splitter that made this one, which takes it back: the storage of
    // their paths serves the next outlines.
    mutable std::vector<std::unique_ptr<Grid>>* spares_ = nullptr;
};

// What a split found out about its subject on the grid, for the subject's later splits: a
// subject meets many clip outlines, and whether it is a clear triangle does not depend on them.
enum class SubjectShape : unsigned char { Unknown, ClearTriangle, Other };

// Splits subjects by clip outlines as clipDifference and clipIntersection would, keeping its
// clipper and buffers from one split to the next. A subdivision meets each facet polygon many
// times, as subject and as clip: the splitter keeps the grid paths of the keyed outlines that are
// triangles, made the first time, so that a key names one outline, unchanged, until forgetGrids.
class ClipSplitter {
public:
    ClipSplitter();
    ~ClipSplitter();
    ClipSplitter(const ClipSplitter&) = delete;
    ClipSplitter& operator=(const ClipSplitter&) = delete;

    ClipSplit split(const ClipPolygon& subject, const ClipOutline& clip);
    // The same split; `shape` is what earlier splits of this subject found (Unknown at first),
    // and is filled in when this one finds it.
    ClipSplit split(const ClipPolygon& subject, const ClipOutline& clip, SubjectShape& shape);
    // The same split of the subject with that key (at least 0).
    ClipSplit split(const ClipPolygon& subject, int key, const ClipOutline& clip,
                    SubjectShape& shape);
    // Keeps the grid paths of outlines with keys 0 ... keys - 1 from now on; others are
    // converted at each split.
    void keepGrids(int keys);
    // Drops the grid paths kept for keys, and their storage.
    void forgetGrids();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// Whether a contour is a hairline no wider than the clipper's rounding: a sliver the grid left
// where it cut along one line twice, from two sides.
bool isHairline(const ClipContour& contour);

// A triangle strip: triangles (v[i-2], v[i-1], v[i]) for i = 2 ... size-1; z = 0.
using TriangleStrip = std::vector<Vec3>;

// Strips that together cover the polygon's area exactly, holes excluded; empty when the polygon
// cannot be triangulated.
std::vector<TriangleStrip> toTriangleStrips(const ClipPolygon& polygon);
// The same strips, always through the tessellator.
std::vector<TriangleStrip> tessellatedStrips(const ClipPolygon& polygon);

} // namespace hlr::occludix
