#pragma once

// The little 4x4 and vector arithmetic the judge and the scenes need, kept apart from the
// plug-ins' own matrix code so that a fault there cannot hide itself by appearing on both sides
// of a comparison.

#include "fake_host.h"

#include <array>
#include <optional>

namespace reference {

using Point3 = std::array<double, 3>;

fakejni::Matrix multiply(const fakejni::Matrix& a, const fakejni::Matrix& b);
// Nullopt for a singular matrix.
std::optional<fakejni::Matrix> inverse(const fakejni::Matrix& m);
// m × (p, 1) divided by w; the origin when w is 0, as the host's point transform does.
Point3 transformPoint(const fakejni::Matrix& m, const Point3& p);

Point3 operator-(const Point3& a, const Point3& b);
Point3 operator+(const Point3& a, const Point3& b);
Point3 operator*(double s, const Point3& a);
double dot(const Point3& a, const Point3& b);
Point3 cross(const Point3& a, const Point3& b);
double length(const Point3& a);
Point3 normalized(const Point3& a);

} // namespace reference
