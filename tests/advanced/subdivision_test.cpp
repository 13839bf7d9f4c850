#include "captured_stdout.h"
#include "point_in_polygon.h"
#include "shape_fixture.h"
#include "vector_helpers.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace hlr::occludix {
namespace {

using fakejni::boxMesh;
using fakejni::Mesh;
using fakejni::sceneFromMeshes;

// Rotation about x by a, then about y by b.
Matrix4 view(double a, double b) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double rowMajor[16] = {cb,  sb * sa, sb * ca, 0, 0, ca, -sa, 0,
                                 -sb, cb * sa, cb * ca, 0, 0, 0,  0,   1};
    return Matrix4(rowMajor, MatrixKind::Classify);
}

double depthAt(const VisibilityPolygon& p, double x, double y) {
    const Vec3& n = p.planeNormal;
    const Vec3& a = p.outline.contours[0].vertices[0];
    return (-n.x * x - n.y * y + (n.x * a.x + n.y * a.y + n.z * a.z)) / n.z;
}

struct Coverage {
    int samples = 0;    // points covered by some facet
    int wrong = 0;      // shown piece is not the nearest facet there
    int uncovered = 0;  // covered by a facet, shown by no piece
    int overlapped = 0; // shown by more than one piece
};

// Samples the drawing: at each point the one piece shown must lie in the nearest facet's plane.
Coverage sampleDisplay(const VisibilityEngine& e) {
    Coverage c;
    for (double y = -0.987; y < 1.0; y += 0.0173) {
        for (double x = -0.991; x < 1.0; x += 0.0191) {
            double nearest = -kNone;
            for (int i = 0; i < e.polygonCount(); ++i) {
                const VisibilityPolygon& p = e.polygon(i);
                if (p.maxDepth == -kNone || p.planeNormal.z == 0.0) continue; // a piece
                if (insidePolygon(x, y, p.outline)) nearest = std::max(nearest, depthAt(p, x, y));
            }
            if (nearest == -kNone) continue;
            ++c.samples;
            int shown = 0;
            for (int i : e.displayList()) {
                const VisibilityPolygon& p = e.polygon(i);
                if (!insidePolygon(x, y, p.outline)) continue;
                ++shown;
                if (std::abs(depthAt(p, x, y) - nearest) > 1e-9) ++c.wrong;
            }
            c.uncovered += shown == 0;
            c.overlapped += shown > 1;
        }
    }
    return c;
}

VisibilityEngine engineOver(ShapeFixture& f, bool cull = true, bool penetrations = false) {
    return VisibilityEngine(f.bridge, f.shapes, nullptr, 1e-5, 0.0, 0.0, 0.0, penetrations, cull);
}

TEST(Subdivision, ShowsTheNearestFacetEverywhere) {
    struct Case {
        std::string name;
        std::vector<Mesh> meshes;
        double a, b;
        bool cull;
        bool penetrations = false;
    };
    const Mesh front = boxMesh({-0.3f, -0.3f, 0.1f}, {0.2f, 0.2f, 0.5f});
    const Mesh back = boxMesh({-0.1f, -0.2f, -0.6f}, {0.5f, 0.4f, -0.2f});
    const Mesh post = boxMesh({-0.1f, -0.5f, -0.1f}, {0.1f, 0.5f, 0.1f});
    const Mesh beam = boxMesh({-0.5f, -0.1f, -0.1f}, {0.5f, 0.1f, 0.1f});
    const std::vector<Case> cases = {
        {"box hiding a box", {front, back}, 0.3, 0.4, true},
        {"box hiding a box, no culling", {front, back}, 0.3, 0.4, false},
        {"box seen from below", {front, back}, -0.7, 2.5, true},
        {"crossing beams, split", {post, beam}, 0.5, 0.6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeFixture f(sceneFromMeshes(c.meshes), view(c.a, c.b));
        const VisibilityEngine e = engineOver(f, c.cull, c.penetrations);
        const Coverage cov = sampleDisplay(e);
        EXPECT_GT(cov.samples, 500);
        EXPECT_EQ(cov.wrong, 0);
        EXPECT_EQ(cov.uncovered, 0);
        EXPECT_EQ(cov.overlapped, 0);
    }
}

TEST(Subdivision, FacetExactlyBehindAnotherIsNotShown) {
    const Mesh near{{{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0, 0.5f, 0.5f}}, {{0, 1, 2}}};
    const Mesh far{{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, 0.5f, -0.5f}}, {{0, 1, 2}}};
    ShapeFixture f(sceneFromMeshes({far, near}));
    const VisibilityEngine e = engineOver(f);
    ASSERT_EQ(e.displayList().size(), 1u);
    EXPECT_EQ(e.polygon(e.displayList()[0]).entry, f.shapes[1].get());
}

TEST(Subdivision, DisjointFacetsAreShownUncut) {
    const Mesh left{{{-0.9f, 0.1f, 0}, {-0.5f, 0.1f, 0}, {-0.7f, 0.5f, 0}}, {{0, 1, 2}}};
    const Mesh right{{{0.5f, -0.5f, 0.2f}, {0.9f, -0.5f, 0.2f}, {0.7f, -0.1f, 0.2f}}, {{0, 1, 2}}};
    ShapeFixture f(sceneFromMeshes({left, right}));
    const VisibilityEngine e = engineOver(f);
    EXPECT_EQ(e.polygonCount(), 2); // no pieces were made
    EXPECT_EQ(e.displayList(), (std::vector<int>{1, 0}));
}

TEST(Subdivision, CyclicOverlapEnds) {
    // Three slabs, each lying over the next one at one end and under it at the other.
    std::vector<Mesh> slabs;
    for (int i = 0; i < 3; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 3.0;
        const double c = std::cos(angle), s = std::sin(angle);
        auto at = [&](double u, double v, double z) -> std::array<float, 3> {
            return {static_cast<float>(c * u - s * v), static_cast<float>(s * u + c * v),
                    static_cast<float>(z)};
        };
        slabs.push_back(
            {{at(-0.2, -0.8, 0.3), at(0.2, -0.8, 0.3), at(0.2, 0.5, -0.3), at(-0.2, 0.5, -0.3)},
             {{0, 1, 2}, {0, 2, 3}}});
    }
    ShapeFixture f(sceneFromMeshes(slabs));
    const VisibilityEngine e = engineOver(f, false, true);
    const Coverage cov = sampleDisplay(e);
    EXPECT_GT(cov.samples, 500);
    EXPECT_EQ(cov.uncovered, 0);
    EXPECT_EQ(cov.overlapped, 0);
    EXPECT_EQ(cov.wrong, 0);
}

// Three sticks laid as a triangle, each one's end resting on the next one's start: every
// stick is in front of one neighbour and behind the other, without piercing either.
std::vector<Mesh> sticksInACycle() {
    std::vector<Mesh> sticks;
    auto corner = [](int i) {
        const double a = 2.0 * std::numbers::pi * i / 3.0;
        return Vec3(0.6 * std::cos(a), 0.6 * std::sin(a), 0);
    };
    for (int i = 0; i < 3; ++i) {
        const Vec3 s = corner(i), e = corner(i + 1);
        const Vec3 d = (e - s) * (1.0 / length(e - s));
        const Vec3 side(-d.y * 0.08, d.x * 0.08, 0);
        const Vec3 from = s - d * 0.15, to = e + d * 0.15;
        auto at = [](const Vec3& p, double z) -> std::array<float, 3> {
            return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(z)};
        };
        sticks.push_back(
            {{at(from - side, 0.3), at(to - side, -0.3), at(to + side, -0.3), at(from + side, 0.3)},
             {{0, 1, 2}, {0, 2, 3}}});
    }
    return sticks;
}

TEST(Subdivision, SticksInACycleAreCutApart) {
    // The cycle is between whole sticks; cutting their triangles by each other's outlines
    // breaks it before the recursion gets deep.
    ShapeFixture f(sceneFromMeshes(sticksInACycle()));
    CapturedStdout stdoutCapture;
    const VisibilityEngine e = engineOver(f);
    const std::string console = stdoutCapture.text();
    EXPECT_EQ(console.find("exceeded max. allowed subdivision recursion depth"), std::string::npos);
    const Coverage cov = sampleDisplay(e);
    EXPECT_GT(cov.samples, 500);
    EXPECT_EQ(cov.uncovered, 0);
    EXPECT_EQ(cov.overlapped, 0);
    EXPECT_EQ(cov.wrong, 0);
}

// Triangles of separate shapes with one outline, tilted in different directions through the
// origin: each lies partly in front of every other.
std::vector<Mesh> crossingTilts(int count) {
    std::vector<Mesh> triangles;
    for (int k = 0; k < count; ++k) {
        const double a = 2.0 * std::numbers::pi * k / count;
        auto at = [&](double x, double y) -> std::array<float, 3> {
            return {static_cast<float>(x), static_cast<float>(y),
                    static_cast<float>(0.3 * (std::cos(a) * x + std::sin(a) * y))};
        };
        triangles.push_back({{at(-0.5, -0.5), at(0.5, -0.5), at(0, 0.5)}, {{0, 1, 2}}});
    }
    return triangles;
}

TEST(Subdivision, MutualOverlapEndsAtThePathOrTheDepthLimit) {
    struct Case {
        int triangles;
        bool limitReached; // otherwise the path stack ends it: the clipper is not used again
    };
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.triangles);
        ShapeFixture f(sceneFromMeshes(crossingTilts(c.triangles)));
        CapturedStdout stdoutCapture;
        const VisibilityEngine e = engineOver(f, false);
        const std::string console = stdoutCapture.text();
        const std::string message = "exceeded max. allowed subdivision recursion depth of 100\n";
        EXPECT_EQ(console.find(message) != std::string::npos, c.limitReached);
        // Nothing is dropped: the overlapping polygons all stay in the display list.
        EXPECT_EQ(e.displayList().size(), static_cast<std::size_t>(c.triangles));
    }
}

TEST(ImagePatches, SharedCornersBecomeOnePatchVertex) {
    const Mesh square{{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                      {{0, 1, 2}, {0, 2, 3}}};
    ShapeFixture f(sceneFromMeshes({square}));
    const VisibilityEngine e = engineOver(f);
    ASSERT_EQ(e.displayList().size(), 2u);
    ASSERT_EQ(e.patchCount(), 2);
    ASSERT_EQ(e.patchVertices().size(), 4u);
    ASSERT_EQ(e.patchUsers().size(), 4u);
    int shared = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.patchVertices()[i].position.z, 0.0);
        const std::span<const int> users = e.patchUsers().of(i);
        if (users.size() == 2) {
            ++shared;
            EXPECT_EQ(std::vector<int>(users.begin(), users.end()), (std::vector<int>{0, 1}));
        }
    }
    EXPECT_EQ(shared, 2);
    for (int i = 0; i < e.patchCount(); ++i)
        EXPECT_EQ(e.patch(i).vertexIds.size(), 3u);
}

// A small facet behind a large one, only its tip outside it: the tip, a few thousandths wide, is
// a piece of its own in the display list; only pieces no larger than the tolerance go.
TEST(Subdivision, SmallPiecesOutsideTheFrontAreShown) {
    const Mesh front{{{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, {{0, 1, 2}}};
    struct Case {
        float tip;    // how far the small facet reaches past the front facet's side x = 0.5
        bool visible; // whether a piece of it is shown
    };
    for (const Case& c : {Case{0.004f, true}, Case{4e-6f, false}}) {
        SCOPED_TRACE(c.tip);
        const Mesh small{{{0.49f, -0.3f, 0}, {0.5f + c.tip, -0.3f, 0}, {0.49f, -0.29f, 0}},
                         {{0, 1, 2}}};
        ShapeFixture f(sceneFromMeshes({front, small}));
        const VisibilityEngine e = engineOver(f);
        double shown = 0.0;
        for (int i : e.displayList())
            if (e.polygon(i).entry == f.shapes[1].get()) shown += polygonArea(e.polygon(i).outline);
        // The part right of x = 0.5: a triangle with the tip's length and a proportional height.
        const double expected = 0.5 * c.tip * (c.tip * 0.01 / (0.01 + c.tip));
        if (c.visible) {
            EXPECT_NEAR(shown, expected, 1e-3 * expected);
        } else {
            EXPECT_EQ(shown, 0.0);
        }
    }
}

// A triangle whose two corners lie within the tolerance of each other: both become one patch
// vertex, which lists the patch once.
TEST(ImagePatches, APatchUsingAVertexTwiceIsListedOnce) {
    const Mesh needle{{{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 4e-6f, 0}}, {{0, 1, 2}}};
    ShapeFixture f(sceneFromMeshes({needle}));
    const VisibilityEngine e = engineOver(f);
    ASSERT_EQ(e.patchCount(), 1);
    ASSERT_EQ(e.patchVertices().size(), 2u);
    ASSERT_EQ(e.patchUsers().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const std::span<const int> users = e.patchUsers().of(i);
        EXPECT_EQ(std::vector<int>(users.begin(), users.end()), (std::vector<int>{0}));
    }
}

TEST(ImagePatches, EmptyDisplayListMakesNoPatches) {
    ShapeFixture f(sceneFromMeshes({}));
    const VisibilityEngine e = engineOver(f);
    EXPECT_TRUE(e.displayList().empty());
    EXPECT_EQ(e.patchCount(), 0);
    EXPECT_TRUE(e.patchVertices().empty());
    EXPECT_EQ(e.patchUsers().size(), 0u);
}

} // namespace
} // namespace hlr::occludix
