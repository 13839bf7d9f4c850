#pragma once

#include "classic_vectors.h"

#include <optional>

namespace hlr::edgewalk {

// Implicit line a*x + b*y + c = 0, held as (a, b, c).
using Line2 = Vec3;

Line2 lineThrough(const Vec2& a, const Vec2& b);
// The crossing of two lines; none when they are (nearly) parallel.
std::optional<Vec2> intersectLines(const Line2& k, const Line2& j);
// Whether o lies on segment a b, away from both end points.
bool insideSegment(const Vec2& a, const Vec2& b, const Vec2& o);
// Depth at o along the segment a3 b3 whose projection has the line l; none for a
// segment without direction in the drawing.
std::optional<double> depthAt(const Vec3& a3, const Vec3& b3, const Line2& l, const Vec2& o);
// 1 when c lies left of a -> b, -1 right of it, 0 within the orientation tolerance.
int orientation(const Vec2& a, const Vec2& b, const Vec2& c);

} // namespace hlr::edgewalk
