/*
 * Implements small matrix and vector arithmetic in double precision. Matrices are row-major, with
 * element (row, column) at 4 * row + column, and act on column vectors; multiply, inverse and
 * transformPoint all rely on this layout.
 */
#include "view_math.h"

#include <cmath>
#include <utility>

namespace reference {

// The product applies b to a point first, then a. The result must start at zero because the loop
// adds into it.
fakejni::Matrix multiply(const fakejni::Matrix& a, const fakejni::Matrix& b) {
    fakejni::Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    return r;
}

// Gauss-Jordan elimination: each row operation that turns `a` into the identity is also done on
// `r`, which started as the identity and so ends as the inverse.
std::optional<fakejni::Matrix> inverse(const fakejni::Matrix& m) {
    fakejni::Matrix a = m, r = fakejni::kIdentity;
    for (int d = 0; d < 4; ++d) {
        int pivot = d;
        // Taking the largest entry of the column as pivot keeps rounding errors small and copes
        // with a zero on the diagonal of an invertible matrix.
        for (int row = d + 1; row < 4; ++row)
            if (std::abs(a[4 * row + d]) > std::abs(a[4 * pivot + d])) pivot = row;
        // Only an exact zero counts as singular; a nearly singular matrix gives an inverse with
        // very large entries.
        if (a[4 * pivot + d] == 0.0) return std::nullopt;
        for (int c = 0; c < 4; ++c) {
            std::swap(a[4 * d + c], a[4 * pivot + c]);
            std::swap(r[4 * d + c], r[4 * pivot + c]);
        }
        const double f = 1.0 / a[4 * d + d];
        for (int c = 0; c < 4; ++c) {
            a[4 * d + c] *= f;
            r[4 * d + c] *= f;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == d) continue;
            // Copied first, because the pass over column d sets this element to about 0 while
            // later columns still need the factor. The same holds for `f` above.
            const double g = a[4 * row + d];
            for (int c = 0; c < 4; ++c) {
                a[4 * row + c] -= g * a[4 * d + c];
                r[4 * row + c] -= g * r[4 * d + c];
            }
        }
    }
    return r;
}

Point3 transformPoint(const fakejni::Matrix& m, const Point3& p) {
    double out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
    if (out[3] == 0.0) return {0, 0, 0};
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

Point3 operator-(const Point3& a, const Point3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Point3 operator+(const Point3& a, const Point3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Point3 operator*(double s, const Point3& a) {
    return {s * a[0], s * a[1], s * a[2]};
}
double dot(const Point3& a, const Point3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point3 cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double length(const Point3& a) {
    return std::sqrt(dot(a, a));
}

Point3 normalized(const Point3& a) {
    const double l = length(a);
    // A zero vector comes back unchanged, which avoids a division by zero.
    return l > 0 ? (1.0 / l) * a : a;
}

} // namespace reference
