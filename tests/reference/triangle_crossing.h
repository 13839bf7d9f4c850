#pragma once

// Where two triangles cross: the segment their interiors share, for lines where solids
// penetrate each other. Works in any coordinates a projective map leads to, since such maps
// keep planes and their intersections.

#include "view_math.h"

#include <array>
#include <optional>

namespace reference {

using Triangle3 = std::array<Point3, 3>;

struct Segment3 {
    Point3 a, b;
};

// Nullopt when the triangles do not cross along a segment (apart, touching in a point, or
// coplanar); `epsilon` is the distance below which a corner counts as lying on a plane.
std::optional<Segment3> crossing(const Triangle3& p, const Triangle3& q, double epsilon);

} // namespace reference
