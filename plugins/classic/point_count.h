#pragma once

#include "classic_vectors.h"

#include <span>

namespace hlr::edgewalk {

// Quadrant of b around p, numbered counter-clockwise from 0 (b.x >= p.x, b.y >= p.y).
int quadrant(const Vec2& b, const Vec2& p);

// Winding number of the polygon around p in the drawing plane (0 when p lies outside).
int windingAround(std::span<const Vec2> corners, const Vec2& p);

// 1 strictly inside the convex polygon, 0 on the line of an edge (within the orientation
// tolerance), -1 outside.
int pointInPolygon(std::span<const Vec2> corners, const Vec2& m);

} // namespace hlr::edgewalk
