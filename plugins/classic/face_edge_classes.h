#pragma once

#include "classic_vectors.h"

#include <cstdint>
#include <span>

namespace hlr::edgewalk {

// Plane (nx, ny, nz, d) of a polygon by Newell's method, with a unit normal unless the
// polygon is degenerate. Corners running counter-clockwise in the drawing give nz > 0.
Vec4 planeOfPolygon(std::span<const Vec3> corners);

// kFrontFacing or kBackFacing. An edge-on face (nz = 0) is back-facing unless the normals are
// flipped.
std::uint8_t facingOf(const Vec4& plane, bool flipNormals);

// Convexity of an edge from its fold value.
std::uint8_t convexityOf(double fold);

} // namespace hlr::edgewalk
