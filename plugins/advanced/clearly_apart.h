#pragma once
// Clip outcomes that clear geometry decides on the clipper's grid without running the clipper.

#include <polyclipping/clipper.hpp>

namespace hlr::occludix {

// Whether a polygon on the grid is one clear triangle: an outer contour (counter-clockwise) whose
// every corner keeps a clearance of a few grid steps from the opposite side. The outcomes below
// are decided for clear triangles only.
bool clearTriangle(const ClipperLib::Paths& polygon);

// Whether subject minus clip is certainly the subject and their intersection has no contour: the
// interiors of the two clear triangles are disjoint, which in a subdivision is mostly a pair of
// neighbours on a mesh.
bool clearlyApart(const ClipperLib::Path& subject, const ClipperLib::Path& clip);

// Whether subject minus clip certainly has no contour and their intersection has: the subject
// lies inside the clip, clear of its sides, as a small facet behind a large one.
bool clearlyInside(const ClipperLib::Path& subject, const ClipperLib::Path& clip);

// The sign of the cross product (a - o) x (b - o), exactly, for corners within the clear range of
// clear triangles (a grid magnitude of 2^40).
int crossSign(const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& a,
              const ClipperLib::IntPoint& b);

} // namespace hlr::occludix
