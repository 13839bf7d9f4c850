#pragma once

#include "vec3.h"

#include <cmath>

namespace hlr::edgewalk {

// A projected point or a direction in the drawing plane.
struct Vec2 {
    double x = 0.0, y = 0.0;
};

// A homogeneous point (w = 1) or a plane (nx, ny, nz, d) with nx*x + ny*y + nz*z + d = 0.
struct Vec4 {
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
};

// A vector of length exactly 0 has no direction and stays as it is.
inline Vec3 unit(const Vec3& v) {
    const double l = length(v);
    return l == 0.0 ? v : Vec3(v.x / l, v.y / l, v.z / l);
}

inline Vec2 operator+(const Vec2& a, const Vec2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double s, const Vec2& v) {
    return {s * v.x, s * v.y};
}

inline Vec2 projected(const Vec3& p) {
    return {p.x, p.y};
}

// The plane's normal part.
inline Vec3 normalOf(const Vec4& plane) {
    return {plane.x, plane.y, plane.z};
}

} // namespace hlr::edgewalk
