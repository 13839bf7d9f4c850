#pragma once
// A clip outcome that clear geometry decides on the clipper's grid without running the clipper.

#include <polyclipping/clipper.hpp>

namespace hlr::occludix {

// Whether subject minus clip is certainly the subject and their intersection has no contour:
// two clear triangles (outer, counter-clockwise) whose interiors are disjoint, which in a
// subdivision is mostly a pair of neighbours on a mesh.
bool clearlyApart(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip);

} // namespace hlr::occludix
