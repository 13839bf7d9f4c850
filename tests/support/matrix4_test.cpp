/*
 * Exercises a 4x4 matrix that carries a kind tag beside its elements, and checks the tag wherever
 * elements come about: single writes, construction from rows, products, inversion and the
 * factories. The tag has to be right because a shortcut chosen by kind ignores elements that the
 * kind says are trivial. Products and inverses are therefore compared with a plain triple-loop
 * product, which reads elements only and knows nothing of tags.
 */
#include "matrix4.h"

#include <gtest/gtest.h>

#include <string>

using hlr::Matrix4;
using hlr::MatrixKind;
using hlr::Vec3;

namespace {

// Takes the elements row by row and needs exactly 16: the copy is not bounded by the array, and a
// shorter list would leave elements unset. With the default kind the tag is derived from the
// values; any other kind is taken as given, even if a narrower one would fit.
Matrix4 rows(std::initializer_list<double> values, MatrixKind kind = MatrixKind::Classify) {
    double m[16];
    std::copy(values.begin(), values.end(), m);
    return Matrix4(m, kind);
}

// Compares elements only, to within a few units in the last place; callers that care about the tag
// check it separately.
void expectSameElements(const Matrix4& a, const Matrix4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(a.at(r, c), b.at(r, c)) << r << "," << c;
}

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

TEST(MatrixKindTag, SetKeepsTheTagTruthful) {
    struct Step {
        int row, column;
        double value;
        MatrixKind expected;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    // The expected kind depends on the current tag as well as on the value written. A zero on the
    // diagonal turns an identity into a scale, but turns a matrix already tagged scale into a
    // general one. Writing 0 off the diagonal gives general although no element changes, whereas a
    // zero in the translation column leaves the identity as it is.
    const std::vector<Case> cases = {
        {"unit diagonal stays identity", {{0, 0, 1.0, MatrixKind::Identity}}},
        {"diagonal value makes a scale, off-diagonal zero makes it general",
         {{0, 0, 2.0, MatrixKind::Scale}, {0, 1, 0.0, MatrixKind::General}}},
        {"zero diagonal is still tagged scale", {{1, 1, 0.0, MatrixKind::Scale}}},
        {"projective row makes it general", {{3, 0, 0.5, MatrixKind::General}}},
        {"translation column",
         {{0, 3, 5.0, MatrixKind::Translation},
          {2, 3, 1.0, MatrixKind::Translation},
          {1, 1, 2.0, MatrixKind::General}}},
        {"zero translation keeps identity", {{1, 3, 0.0, MatrixKind::Identity}}},
        {"scale with translation is general",
         {{2, 2, 3.0, MatrixKind::Scale}, {0, 3, 1.0, MatrixKind::General}}},
        {"scale diagonal set to zero is general",
         {{2, 2, 3.0, MatrixKind::Scale}, {2, 2, 0.0, MatrixKind::General}}},
        {"general stays general",
         {{0, 1, 1.0, MatrixKind::General}, {0, 1, 0.0, MatrixKind::General}}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh identity, and its steps build on one another, so the tag
        // is checked after every write and not just at the end.
        Matrix4 m;
        for (const Step& s : c.steps) {
            m.set(s.row, s.column, s.value);
            EXPECT_EQ(m.kind(), s.expected) << c.name;
            EXPECT_EQ(m.at(s.row, s.column), s.value) << c.name;
        }
    }
}

TEST(MatrixKindTag, ClassifyDerivesTheKindFromTheElements) {
    struct Case {
        std::string name;
        Matrix4 matrix;
        MatrixKind expected;
    };
    // Derivation is stricter than single writes: a zero on the diagonal gives general here, never
    // scale. A scale combined with a translation is general too, since no kind stands for both.
    // The last case holds the elements of a pure scale but keeps the tag it was handed.
    const std::vector<Case> cases = {
        {"identity", rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), MatrixKind::Identity},
        {"scale", rows({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}), MatrixKind::Scale},
        {"scale and translation", rows({2, 0, 0, 1, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}),
         MatrixKind::General},
        {"translation", rows({1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
         MatrixKind::Translation},
        {"zero on the diagonal", rows({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
         MatrixKind::General},
        {"w not one", rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2}), MatrixKind::General},
        {"projective", rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}), MatrixKind::General},
        {"rotation", rows({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), MatrixKind::General},
        {"tag given, not derived",
         rows({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, MatrixKind::General),
         MatrixKind::General},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matrix.kind(), c.expected) << c.name;
}

TEST(MatrixStorage, RowMajorInputIsStoredColumnMajor) {
    // The values count up from 1, so element (r, c) must read 4r + c + 1; for (1, 2) that is 7. A
    // transposed read would give 10.
    const Matrix4 m = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(m.at(0, 3), 4);
    EXPECT_EQ(m.at(3, 0), 13);
    EXPECT_EQ(m.at(1, 2), 7);
}

TEST(MatrixProduct, FastPathsAgreeWithTheFullProduct) {
    const Matrix4 s = Matrix4::scaling({2, 3, 4});
    const Matrix4 t = Matrix4::translation({1, -2, 5});
    // A quarter turn about z followed by a shift of (1, 2, 3), so that rotation and translation
    // terms both enter the products.
    const Matrix4 g = rows({0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1});
    struct Case {
        std::string name;
        Matrix4 a, b;
        MatrixKind expected;
    };
    const std::vector<Case> cases = {
        {"identity left", Matrix4::identity(), g, MatrixKind::General},
        {"identity right", s, Matrix4::identity(), MatrixKind::Scale},
        {"scale by scale", s, s, MatrixKind::Scale},
        {"translation by translation", t, t, MatrixKind::Translation},
        {"scale by translation", s, t, MatrixKind::General},
        {"general by general", g, g, MatrixKind::General},
    };
    for (const Case& c : cases) {
        const Matrix4 p = c.a * c.b;
        EXPECT_EQ(p.kind(), c.expected) << c.name;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += c.a.at(i, k) * c.b.at(k, j);
                EXPECT_DOUBLE_EQ(p.at(i, j), sum) << c.name << " " << i << "," << j;
            }
    }
    // The shifts cancel and the elements are those of the identity, yet the tag stays translation:
    // the product takes it from the kinds of its factors, not from the resulting values.
    EXPECT_EQ((Matrix4::translation({1, 0, 0}) * Matrix4::translation({-1, 0, 0})).kind(),
              MatrixKind::Translation);
}

TEST(MatrixPointTransform, EachKindMapsPoints) {
    const Vec3 p{1, 2, 3};
    expectNear(Matrix4::identity() * p, p);
    expectNear(Matrix4::scaling({2, 3, 4}) * p, {2, 6, 12});
    expectNear(Matrix4::translation({1, -2, 5}) * p, {2, 0, 8});
    expectNear(rows({0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}) * p, {-2, 1, 3});

    Matrix4 divides;
    divides.set(3, 0, 0.5); // w = 0.5 x + 1 = 1.5
    expectNear(divides * p, {1 / 1.5, 2 / 1.5, 3 / 1.5});

    // w = z: a point on the plane z = 0 has no image and maps to the origin.
    const Matrix4 perspective = rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0});
    expectNear(perspective * Vec3{4, 5, 0}, {0, 0, 0});
    // Here w = 2, so the homogeneous result (4, 6, 2) is divided down to (2, 3, 1).
    expectNear(perspective * Vec3{4, 6, 2}, {2, 3, 1});
}

TEST(MatrixInversion, InvertsOrReportsSingular) {
    struct Case {
        std::string name;
        Matrix4 matrix;
        bool invertible;
        MatrixKind inverseKind;
    };
    // The zero scale is tagged by hand, because derivation would call it general and the singular
    // check for scales would go untested. The row swap has a zero in its top left corner, which
    // defeats an elimination that divides by the first diagonal element without exchanging rows.
    // The diagonal matrix tagged general must come back as a scale, so the inverse's kind is
    // derived from its elements. For singular cases the last field is not read.
    const std::vector<Case> cases = {
        {"identity", Matrix4::identity(), true, MatrixKind::Identity},
        {"scale", Matrix4::scaling({2, 4, -0.5}), true, MatrixKind::Scale},
        {"scale with zero",
         rows({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, MatrixKind::Scale), false,
         MatrixKind::Identity},
        {"translation", Matrix4::translation({1, 2, 3}), true, MatrixKind::Translation},
        {"row swap", rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, MatrixKind::General),
         true, MatrixKind::General},
        {"rotation and shift", rows({0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}), true,
         MatrixKind::General},
        {"general that inverts to a scale",
         rows({2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1}, MatrixKind::General), true,
         MatrixKind::Scale},
        {"two equal rows", rows({1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1}), false,
         MatrixKind::Identity},
        {"all zero", rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false,
         MatrixKind::Identity},
    };
    // A recognisable starting value for the output: a failed inversion must leave both its
    // elements and its tag as they were.
    const Matrix4 untouched = Matrix4::translation({7, 7, 7});
    for (const Case& c : cases) {
        Matrix4 out = untouched;
        ASSERT_EQ(c.matrix.invert(out), c.invertible) << c.name;
        if (!c.invertible) {
            expectSameElements(out, untouched);
            EXPECT_EQ(out.kind(), untouched.kind()) << c.name;
            continue;
        }
        EXPECT_EQ(out.kind(), c.inverseKind) << c.name;
        // Multiplies the matrix by its computed inverse and expects the identity, so no inverse
        // has to be written out by hand.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                double sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += c.matrix.at(i, k) * out.at(k, j);
                EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << c.name << " " << i << "," << j;
            }
    }
}

TEST(MatrixInversion, RowSwapMatrixIsItsOwnInverse) {
    const Matrix4 swap =
        rows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, MatrixKind::General);
    Matrix4 out;
    ASSERT_TRUE(swap.invert(out));
    expectSameElements(out, swap);
}

TEST(MatrixFactories, UnitArgumentsGiveTheIdentity) {
    // Factories classify by value: arguments that change nothing give an identity, and a single
    // differing component is enough for the narrower kind.
    EXPECT_EQ(Matrix4::scaling({1, 1, 1}).kind(), MatrixKind::Identity);
    EXPECT_EQ(Matrix4::translation({0, 0, 0}).kind(), MatrixKind::Identity);
    EXPECT_EQ(Matrix4::scaling({1, 2, 1}).kind(), MatrixKind::Scale);
    EXPECT_EQ(Matrix4::translation({0, 0, -1}).kind(), MatrixKind::Translation);
    EXPECT_EQ(Matrix4::translation({0, 0, -1}).at(2, 3), -1);
}
