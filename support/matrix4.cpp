/*
 * Builds, combines, inverts and applies 4x4 transforms, with a kind tag that opens short cuts.
 * Identity, Scale and Translation promise that the elements outside the diagonal or the last
 * column hold their identity values; the fast paths do not look at them, so a wrong tag gives
 * wrong results. General makes no promise and takes the full calculation. Single writes adjust the
 * tag from the element written, while full products and inverses derive it again from all
 * elements.
 */
#include "matrix4.h"

#include <cmath>
#include <utility>

namespace hlr {

// Any kind but Classify is taken at its word, so the caller's elements must match it.
Matrix4::Matrix4(const double (&rowMajor)[16], MatrixKind kind) : kind_(kind) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            el(r, c) = rowMajor[4 * r + c];
    if (kind_ == MatrixKind::Classify) classify();
}

const Matrix4& Matrix4::identity() {
    static const Matrix4 shared;
    return shared;
}

Matrix4 Matrix4::scaling(const Vec3& s) {
    Matrix4 m;
    // Returning early keeps the Identity tag, so later products can hand back the other factor at
    // once.
    if (s.x == 1.0 && s.y == 1.0 && s.z == 1.0) return m;
    m.el(0, 0) = s.x;
    m.el(1, 1) = s.y;
    m.el(2, 2) = s.z;
    m.kind_ = MatrixKind::Scale;
    return m;
}

Matrix4 Matrix4::translation(const Vec3& t) {
    Matrix4 m;
    if (t.x == 0.0 && t.y == 0.0 && t.z == 0.0) return m;
    m.el(0, 3) = t.x;
    m.el(1, 3) = t.y;
    m.el(2, 3) = t.z;
    m.kind_ = MatrixKind::Translation;
    return m;
}

// Judges by the written element alone, so the tag can become broader than needed: writing 5 and
// then 0 at (0, 3) of an identity leaves Translation. General is never narrowed here.
void Matrix4::set(int row, int column, double value) {
    el(row, column) = value;
    switch (kind_) {
    case MatrixKind::Identity:
        if (row == 3)
            kind_ = MatrixKind::General;
        else if (row == column)
            kind_ = value == 1.0 ? MatrixKind::Identity : MatrixKind::Scale;
        else if (column == 3)
            kind_ = value == 0.0 ? MatrixKind::Identity : MatrixKind::Translation;
        else
            kind_ = MatrixKind::General;
        break;
    case MatrixKind::Scale:
        if (row == 3 || row != column || value == 0.0) kind_ = MatrixKind::General;
        break;
    case MatrixKind::Translation:
        if (row == 3 || column != 3) kind_ = MatrixKind::General;
        break;
    default:
        kind_ = MatrixKind::General;
        break;
    }
}

// Starts from General, so each early return leaves that kind. The list of elements that must be 0
// omits the top three of the last column, which a translation may fill. Comparisons are exact, and
// a scale of 2 combined with an offset of 5 stays General because no simpler kind covers both.
void Matrix4::classify() {
    kind_ = MatrixKind::General;
    static constexpr int offDiagonal[9][2] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1},
                                              {3, 1}, {0, 2}, {1, 2}, {3, 2}};
    for (const auto& rc : offDiagonal)
        if (at(rc[0], rc[1]) != 0.0) return;
    if (at(3, 3) != 1.0) return;
    const bool unitDiagonal = at(0, 0) == 1.0 && at(1, 1) == 1.0 && at(2, 2) == 1.0;
    const bool hasTranslation = at(0, 3) != 0.0 || at(1, 3) != 0.0 || at(2, 3) != 0.0;
    if (unitDiagonal)
        kind_ = hasTranslation ? MatrixKind::Translation : MatrixKind::Identity;
    else if (at(0, 0) != 0.0 && at(1, 1) != 0.0 && at(2, 2) != 0.0 && !hasTranslation)
        kind_ = MatrixKind::Scale;
}

// Applied to a point, the product acts as rhs first and this matrix second.
Matrix4 Matrix4::operator*(const Matrix4& rhs) const {
    if (kind_ == MatrixKind::Identity) return rhs;
    if (rhs.kind_ == MatrixKind::Identity) return *this;
    Matrix4 out;
    if (kind_ == MatrixKind::Scale && rhs.kind_ == MatrixKind::Scale) {
        for (int i = 0; i < 3; ++i)
            out.el(i, i) = at(i, i) * rhs.at(i, i);
        out.kind_ = MatrixKind::Scale;
        return out;
    }
    if (kind_ == MatrixKind::Translation && rhs.kind_ == MatrixKind::Translation) {
        for (int i = 0; i < 3; ++i)
            out.el(i, 3) = at(i, 3) + rhs.at(i, 3);
        out.kind_ = MatrixKind::Translation;
        return out;
    }
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += at(i, k) * rhs.at(k, c);
            out.el(i, c) = sum;
        }
    // Full products may still be simple, for example when two general matrices cancel out to an
    // identity.
    out.classify();
    return out;
}

Vec3 Matrix4::operator*(const Vec3& p) const {
    switch (kind_) {
    case MatrixKind::Identity:
        return p;
    case MatrixKind::Scale:
        return {p.x * at(0, 0), p.y * at(1, 1), p.z * at(2, 2)};
    case MatrixKind::Translation:
        return {p.x + at(0, 3), p.y + at(1, 3), p.z + at(2, 3)};
    default:
        break;
    }
    // The bottom row gives the divisor for perspective. With a bottom row of 0 0 1 0 and identity
    // rows above, the point (4, 6, 2) has w = 2 and its x and y become 2 and 3.
    const double w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Such a point has no finite image; the caller gets a default Vec3 and no sign of it.
    if (w == 0.0) return {};
    const double inv = 1.0 / w;
    auto row = [&](int r) {
        return (at(r, 0) * p.x + at(r, 1) * p.y + at(r, 2) * p.z + at(r, 3)) * inv;
    };
    return {row(0), row(1), row(2)};
}

// On false, out is untouched. It must be a different object from this matrix, since the Scale and
// Translation cases reset out before they read the elements.
bool Matrix4::invert(Matrix4& out) const {
    switch (kind_) {
    case MatrixKind::Identity:
        out = Matrix4();
        return true;
    case MatrixKind::Scale:
        // scaling tags a matrix Scale even with a zero factor, so the diagonal is checked before
        // dividing.
        if (at(0, 0) == 0.0 || at(1, 1) == 0.0 || at(2, 2) == 0.0) return false;
        out = Matrix4();
        for (int i = 0; i < 3; ++i)
            out.el(i, i) = 1.0 / at(i, i);
        out.kind_ = MatrixKind::Scale;
        return true;
    case MatrixKind::Translation:
        out = Matrix4();
        for (int i = 0; i < 3; ++i)
            out.el(i, 3) = -at(i, 3);
        out.kind_ = MatrixKind::Translation;
        return true;
    default:
        break;
    }
    // Gauss-Jordan elimination: row operations turn a into the identity, and the same operations
    // applied to b, which has to start as the identity, turn it into the inverse.
    Matrix4 a = *this;
    Matrix4 b(MatrixKind::General);
    for (int d = 0; d < 4; ++d) {
        // Takes the largest element at or below the diagonal as pivot, which avoids a zero divisor
        // and limits rounding errors. If column 0 holds 0, -4, 2, 1, row 1 is swapped up.
        int pivot = d;
        double largest = std::fabs(a.at(d, d));
        for (int row = d + 1; row < 4; ++row)
            if (std::fabs(a.at(row, d)) > largest) {
                largest = std::fabs(a.at(row, d));
                pivot = row;
            }
        // Written as a negation so that a NaN pivot fails as well as a zero one.
        if (!(largest > 0.0)) return false;
        for (int c = 0; c < 4; ++c) {
            std::swap(a.el(d, c), a.el(pivot, c));
            std::swap(b.el(d, c), b.el(pivot, c));
        }
        const double scale = 1.0 / a.at(d, d);
        for (int c = 0; c < 4; ++c) {
            a.el(d, c) *= scale;
            b.el(d, c) *= scale;
        }
        for (int j = 0; j < 4; ++j) {
            if (j == d) continue;
            // Copied first, because the loop below changes a(j, d) itself while later columns
            // still need the factor.
            const double f = a.at(j, d);
            for (int c = 0; c < 4; ++c) {
                a.el(j, c) -= f * a.at(d, c);
                b.el(j, c) -= f * b.at(d, c);
            }
        }
    }
    // b has been tagged General throughout; this restores the short cuts where the inverse is
    // simple.
    b.classify();
    out = b;
    return true;
}

} // namespace hlr
