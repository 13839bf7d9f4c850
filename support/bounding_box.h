#pragma once

#include "matrix4.h"
#include "vec3.h"

namespace hlr {

// Stands for "none" or "infinite" throughout the system.
inline constexpr double kNone = 1e42;

// Axis-aligned box; valid when min <= max on every axis.
struct BoundingBox {
    Vec3 min{kNone, kNone, kNone};
    Vec3 max{-kNone, -kNone, -kNone};

    BoundingBox() = default; // the empty box
    BoundingBox(const Vec3& a, const Vec3& b) : min(a), max(a) { include(b); }

    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void include(const Vec3& p);
    Vec3 center() const;
    Vec3 extent() const;
    // Replaces the box by the box of its eight transformed corners; an invalid box stays.
    void transform(const Matrix4& m);

    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

} // namespace hlr
