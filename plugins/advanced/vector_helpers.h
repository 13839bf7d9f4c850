#pragma once

#include "vec3.h"

namespace hlr::occludix {

// Scales v to unit length; a zero vector stays unchanged and gives false.
bool normalize(Vec3& v);

// Angle in radians in [0, pi]; 1e42 when either vector is zero.
double angleBetween(const Vec3& a, const Vec3& b);

} // namespace hlr::occludix
