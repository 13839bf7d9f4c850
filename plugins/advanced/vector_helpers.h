#pragma once

#include "vec3.h"

namespace hlr::occludix {

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Vec3& v);

// Scales v to unit length; a zero vector stays unchanged and gives false.
bool normalize(Vec3& v);

// Angle in radians in [0, pi]; 1e42 when either vector is zero.
double angleBetween(const Vec3& a, const Vec3& b);

} // namespace hlr::occludix
