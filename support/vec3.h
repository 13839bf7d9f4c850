#pragma once

namespace hlr {

// A point or direction in three dimensions.
struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Vec3() = default;
    constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

} // namespace hlr
