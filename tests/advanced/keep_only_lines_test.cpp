#include "shape_fixture.h"
#include "visibility_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace hlr::occludix {
namespace {

using fakejni::boxMesh;
using fakejni::Mesh;
using fakejni::sceneFromMeshes;

// Rotation about x by a, then about y by b, scaled into the normalised cube.
Matrix4 view(double a, double b, double scale) {
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    const double rowMajor[16] = {
        scale * cb,  scale * sb * sa, scale * sb * ca, 0, 0, scale * ca, -scale * sa, 0,
        -scale * sb, scale * cb * sa, scale * cb * ca, 0, 0, 0,          0,           1};
    return Matrix4(rowMajor, MatrixKind::Classify);
}

// A run's engine over its own fake host, which records the progress to the end of the
// disposal.
struct EngineRun {
    EngineRun(const std::vector<Mesh>& meshes, double smoothingAngle, bool keepOnlyLines)
        : fixture(sceneFromMeshes(meshes), view(0.5, 0.7, 0.3)) {
        engine.emplace(fixture.bridge, fixture.shapes, nullptr, 1e-5, smoothingAngle, 0.0, 0.0,
                       true, true);
        if (keepOnlyLines) engine->keepOnlyLines();
    }

    // Every delivered kind's points of every shape, in delivery order; "none" where the
    // engine has no list.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& entry : fixture.shapes)
            for (EdgeKind kind : {Inner, Material, Contour, Cut}) {
                auto it = engine->visibleLines(*entry, kind);
                if (!it) {
                    out.push_back("none");
                    continue;
                }
                for (; it->hasMore(); it->advance()) {
                    const Vec3& p = it->current();
                    char text[100];
                    std::snprintf(text, sizeof text, "%a %a %a", p.x, p.y, p.z);
                    out.push_back(text);
                }
                out.push_back("end");
            }
        return out;
    }

    std::vector<std::string> progressAfterDisposal() {
        engine.reset();
        return fixture.host.progressLog();
    }

    ShapeFixture fixture;
    std::optional<VisibilityEngine> engine;
};

// Boxes that hide, cut and touch each other, so that pieces, patches, boundary edges and every
// delivered kind are made: the engine that keeps only its lines delivers exactly what the whole
// engine delivers, and its disposal reports exactly the same progress.
TEST(KeepOnlyLines, DeliversAndDisposesAsTheWholeEngine) {
    std::vector<Mesh> meshes;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            const float x = -1.5f + 0.8f * i, y = -1.2f + 0.7f * j, z = 0.3f * ((i + j) % 3);
            meshes.push_back(boxMesh({x, y, z}, {x + 1.0f, y + 0.9f, z + 0.6f}));
        }
    meshes.push_back(boxMesh({-3, -3, -1.5f}, {3, 3, -1})); // a plate behind them all
    for (double smoothingAngle : {30.0, 0.0}) {
        SCOPED_TRACE(smoothingAngle);
        EngineRun whole(meshes, smoothingAngle, false);
        EngineRun kept(meshes, smoothingAngle, true);
        int pieces = 0;
        for (int i = 0; i < whole.engine->polygonCount(); ++i)
            pieces += whole.engine->polygon(i).origin != i;
        EXPECT_GT(pieces, 10);
        const std::vector<std::string> lines = whole.lines();
        EXPECT_GT(lines.size(), 500u);
        EXPECT_EQ(kept.lines(), lines);
        EXPECT_EQ(kept.progressAfterDisposal(), whole.progressAfterDisposal());
    }
}

} // namespace
} // namespace hlr::occludix
