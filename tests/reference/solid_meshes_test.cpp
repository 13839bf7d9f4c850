/*
 * Checks the generated solids themselves, so that drawings judged on them rest on sound input.
 * Single meshes are tested for closed edges, Euler characteristic and volume, and the canonical
 * scenes for closed edges, identity matrices and the penetration flag.
 */
#include "reference_scenes.h"
#include "scenes.h"
#include "view_math.h"

#include <gtest/gtest.h>

#include <numbers>

using fakejni::Mesh;
using reference::Point3;

namespace {

// Sums the signed tetrahedra between the origin and each triangle. For a closed mesh the parts
// outside cancel, so its position doesn't matter; inward winding turns the sum negative. The
// triangle (1,0,0), (0,1,0), (0,0,1) adds 1/6.
double signedVolume(const Mesh& m) {
    double v = 0;
    for (const auto& t : m.triangles) {
        auto p = [&](int k) {
            const auto& q = m.vertices[t[k]];
            return Point3{q[0], q[1], q[2]};
        };
        v += reference::dot(p(0), reference::cross(p(1), p(2))) / 6;
    }
    return v;
}

// Every edge of the scene has two faces, the second using it the other way round.
void expectClosed(const fakejni::Scene& s, const std::string& name) {
    // Starts at 1 because triangles refer to edges by signed number, and 0 has no sign. A failed
    // ASSERT leaves only this function; the calling test goes on.
    for (std::size_t e = 1; e < s.edges.size(); ++e) {
        const auto& edge = s.edges[e];
        ASSERT_GE(edge.face1, 0) << name << " edge " << e;
        ASSERT_GE(edge.face2, 0) << name << " edge " << e << " has one face";
        int uses = 0;
        for (const auto& tri : s.triangles)
            for (int r : tri.edges)
                if (r == static_cast<int>(e) || r == -static_cast<int>(e)) ++uses;
        EXPECT_EQ(uses, 2) << name << " edge " << e;
    }
}

} // namespace

TEST(SolidMeshes, AreClosedOutwardAndOfTheRightSize) {
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        Mesh mesh;
        double volume;      // of the ideal solid
        double slack;       // relative shortfall of the facetted one allowed
        int eulerCharacter; // V - E + F
    } cases[] = {
        {"box", fakejni::boxMesh({1, 2, 3}, {3, 3, 7}), 8, 1e-6, 2},
        {"uv sphere", scenes::uvSphereMesh({1, -2, 0.5f}, 2, 24, 12), 4 * pi * 8 / 3, 0.05, 2},
        {"ico sphere", scenes::icoSphereMesh({0, 0, 3}, 1.5f, 2), 4 * pi * 3.375 / 3, 0.05, 2},
        {"torus", scenes::torusMesh({0, 1, 0}, 2, 0.5f, 32, 16), 2 * pi * pi * 2 * 0.25, 0.05, 0},
    };
    for (const Case& c : cases) {
        const fakejni::Scene s = fakejni::sceneFromMeshes({c.mesh});
        expectClosed(s, c.name);
        // Slot 0 is not an edge. A box has 8 vertices, 18 edges with the face diagonals, and 12
        // triangles: 8 - 18 + 12 = 2.
        const int edges = static_cast<int>(s.edges.size()) - 1;
        EXPECT_EQ(static_cast<int>(c.mesh.vertices.size()) - edges +
                      static_cast<int>(c.mesh.triangles.size()),
                  c.eulerCharacter)
            << c.name;
        // Outward orientation gives a positive volume, slightly short of the ideal solid.
        const double v = signedVolume(c.mesh);
        EXPECT_LE(v, c.volume * (1 + 1e-6)) << c.name;
        // For the UV sphere the ideal is about 33.51, so anything under about 31.83 fails.
        EXPECT_GE(v, c.volume * (1 - c.slack)) << c.name;
    }
}

TEST(ReferenceScenes, AreClosedSolidsWithIdentityMatrices) {
    for (const auto& [name, scene] : reference::canonicalScenes()) {
        expectClosed(scene, name);
        EXPECT_EQ(scene.transformation, fakejni::kIdentity) << name;
        EXPECT_EQ(scene.projection, fakejni::kIdentity) << name;
        // The flag must be on in that one scene and off in the others.
        EXPECT_EQ(scene.checkPenetrations, name == "interpenetrating") << name;
    }
}
