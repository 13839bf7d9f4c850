#include "vector_helpers.h"

#include "bounding_box.h"

#include <algorithm>
#include <cmath>

namespace hlr::occludix {

bool normalize(Vec3& v) {
    const double l = length(v);
    if (l == 0.0) return false;
    v = Vec3(v.x / l, v.y / l, v.z / l);
    return true;
}

double angleBetween(const Vec3& a, const Vec3& b) {
    const double d = length(a) * length(b);
    if (d == 0.0) return kNone;
    // Rounding can push the cosine of (anti)parallel vectors just beyond +-1.
    return std::acos(std::clamp(dot(a, b) / d, -1.0, 1.0));
}

} // namespace hlr::occludix
