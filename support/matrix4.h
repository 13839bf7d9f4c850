#pragma once

#include "vec3.h"

#include <cstdint>

namespace hlr {

// What a matrix is known to hold, so that point transforms can take a short cut.
enum class MatrixKind : std::int32_t {
    Identity = 0,
    Scale = 1,       // diagonal with non-zero (0,0), (1,1), (2,2)
    Translation = 2, // identity except column 3, rows 0..2
    General = 3,
    Classify = 4, // constructor argument only: derive the kind from the elements
};

// A 4x4 matrix of doubles, column-major (element (r, c) at r + 4c), acting on column vectors.
class Matrix4 {
public:
    Matrix4() = default;
    explicit Matrix4(MatrixKind kind) : kind_(kind) {}
    // Elements given row by row; MatrixKind::Classify derives the tag.
    Matrix4(const double (&rowMajor)[16], MatrixKind kind);

    static const Matrix4& identity();
    static Matrix4 scaling(const Vec3& s);
    static Matrix4 translation(const Vec3& t);

    double at(int row, int column) const { return m_[row + 4 * column]; }
    MatrixKind kind() const { return kind_; }

    // Stores one element and keeps the kind tag truthful.
    void set(int row, int column, double value);
    void classify();

    Matrix4 operator*(const Matrix4& rhs) const;
    // Point transform with homogeneous division; w = 0 maps to the origin.
    Vec3 operator*(const Vec3& p) const;

    // False for a singular matrix; out is then left untouched.
    bool invert(Matrix4& out) const;

private:
    double& el(int row, int column) { return m_[row + 4 * column]; }

    double m_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    MatrixKind kind_ = MatrixKind::Identity;
};

} // namespace hlr
