/*
 * Grows, measures and transforms an axis-aligned box. The empty box starts inverted, with min at
 * kNone and max at -kNone, so the first ordinary point included becomes both ends.
 */
#include "bounding_box.h"

#include <cmath>

namespace hlr {

// Min and max are tested separately, without else, because the first point in an empty box has to
// set both.
void BoundingBox::include(const Vec3& p) {
    if (p.x <= min.x) min.x = p.x;
    if (p.y <= min.y) min.y = p.y;
    if (p.z <= min.z) min.z = p.z;
    if (p.x >= max.x) max.x = p.x;
    if (p.y >= max.y) max.y = p.y;
    if (p.z >= max.z) max.z = p.z;
}

Vec3 BoundingBox::center() const {
    return {(min.x + max.x) * 0.5, (min.y + max.y) * 0.5, (min.z + max.z) * 0.5};
}

// An empty box measures 2e42 on each axis rather than 0, so valid has to be asked first.
Vec3 BoundingBox::extent() const {
    return {std::fabs(max.x - min.x), std::fabs(max.y - min.y), std::fabs(max.z - min.z)};
}

void BoundingBox::transform(const Matrix4& m) {
    if (!valid()) return;
    // The copy supplies the corners while min and max are being overwritten.
    const BoundingBox original = *this;
    bool first = true;
    for (int ix = 0; ix < 2; ++ix)
        for (int iy = 0; iy < 2; ++iy)
            for (int iz = 0; iz < 2; ++iz) {
                const Vec3 corner{ix ? original.max.x : original.min.x,
                                  iy ? original.max.y : original.min.y,
                                  iz ? original.max.z : original.min.z};
                const Vec3 p = m * corner;
                // The first corner replaces the old box; merely including it would keep the old
                // extent in the result.
                if (first) {
                    min = max = p;
                    first = false;
                } else {
                    include(p);
                }
            }
}

} // namespace hlr
