#pragma once

#include "vec3.h"

#include <vector>

namespace hlr::occludix {

// Whether |angleBetween(a, b)| <= limit: the walk's test whether a step turns little enough to
// join a run.
bool turnsAtMost(const Vec3& a, const Vec3& b, double limit);

// Appends the segments of one closed contour (two points each, z taken from the plane with
// normal n and offset d) to points, and the polygon index k twice per segment to indices.
// Straight runs become one segment, also a run through the contour's first vertex; segments
// no longer than the tolerance are skipped.
void walkBoundaryContour(const std::vector<Vec3>& contour, const Vec3& n, double d, int k,
                         double tolerance, std::vector<Vec3>& points, std::vector<int>& indices);

} // namespace hlr::occludix
