#pragma once

#include "plane_box.h"
#include "polygon_clipper.h"
#include "vec3.h"

#include <array>
#include <span>
#include <vector>

namespace hlr::occludix {

// Measures of a clipper polygon over its outer contours (holes do not count).

// Sum over the outer contours of the larger side of each contour's bounding box.
double polygonExtent(const ClipPolygon& outline);
// Signed area, positive for counter-clockwise contours.
double polygonArea(const ClipPolygon& outline);
// Area centroid in the drawing plane (z = 0); the mean of the corners when the area is 0.
Vec3 polygonCentroid(const ClipPolygon& outline);

// Bounding rectangle in the drawing plane; empty (min above max) without vertices.
PlaneBox planeBoxOf(const ClipPolygon& outline);

// Depth at (x, y) of the plane with unit normal n and offset d (n·p + d = 0); 0 for a plane
// seen edge-on.
inline double planeDepth(const Vec3& n, double d, double x, double y) {
    return n.z != 0.0 ? (-n.x * x - n.y * y - d) / n.z : 0.0;
}

// The offset d of the plane with normal n through the outline's first corner (n·p + d = 0).
inline double planeOffset(const Vec3& n, const ClipPolygon& outline) {
    return -dot(n, outline.contours.at(0).vertices.at(0));
}

// Twice the signed area of one contour: sum of x(i)·y(i+1) − x(i+1)·y(i), cyclic.
double doubledArea(std::span<const Vec3> contour);

// View quadrants split at x = 0 and y = 0; x = 0 or y = 0 counts as the lower side.
using QuadrantFlags = std::array<bool, 4>;
int quadrantOf(double x, double y);
QuadrantFlags quadrantFlags(const ClipPolygon& outline);

} // namespace hlr::occludix
