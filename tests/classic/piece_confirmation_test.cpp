// The ray cast at every piece's middle decides its count; the walk should rarely need it. On
// solids that neither pierce each other nor themselves, it corrects next to nothing.

#include "engine_fixture.h"
#include "obj_meshes.h"
#include "orbit_views.h"
#include "reference_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

struct Shares {
    int pieces = 0;
    int corrected = 0;
};

// Runs the whole engine on one view of the scene and returns its piece counts, which are read only
// after the run has filled them.
Shares confirm(const fakejni::Scene& base, const reference::Orbit& orbit, double viewAngle = 0) {
    EngineFixture f(reference::withView(base, reference::orbitView(base, orbit, viewAngle)));
    f.host.setRecordingCalls(false);
    EXPECT_EQ(f.engine->run(), 0);
    return {f.engine->confirmedPieces(), f.engine->correctedPieces()};
}

const reference::Orbit kViews[] = {{"30_20", 30, 20}, {"120_10", 120, 10}, {"m60_45", -60, 45}};

TEST(PieceConfirmation, GeneratedSolidsNeedNoCorrection) {
    const struct {
        const char* name;
        // A std::function lets plain scene builders share the table with lambdas that fix a
        // builder's arguments.
        std::function<fakejni::Scene()> scene;
    } scenes[] = {{"torus", reference::torus},
                  {"spheres", reference::spheres},
                  {"box grid", [] { return reference::boxGrid(6, 1); }},
                  {"block on plate", [] { return reference::blockOnPlate(0.5); }}};
    for (const auto& s : scenes)
        for (const reference::Orbit& view : kViews)
            for (double angle : {0.0, 45.0}) {
                const Shares shares = confirm(s.scene(), view, angle);
                // Zero corrections would prove nothing if no piece had been confirmed.
                EXPECT_GT(shares.pieces, 0) << s.name << " " << view.name;
                EXPECT_EQ(shares.corrected, 0) << s.name << " " << view.name << " " << angle;
            }
}

// Scanned or modelled meshes get a small allowance where the generated solids get none.
TEST(PieceConfirmation, RealMeshesWithoutPiercingNeedAlmostNone) {
    for (const char* stem : {"spot", "stanford-bunny"}) {
        const std::filesystem::path file =
            std::filesystem::path(HLR_SHARED_MODELS_DIR) / (std::string(stem) + ".obj");
        // GTEST_SKIP returns from the whole test, so a missing first model leaves the second
        // untried as well, while a missing second one comes after the first has been checked in
        // all views.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
        const fakejni::Scene base = fakejni::sceneFromMeshes(reference::readObjMeshes(file));
        for (const reference::Orbit& view : kViews) {
            const Shares shares = confirm(base, view);
            EXPECT_GT(shares.pieces, 1000) << stem << " " << view.name;
            // One correction in 400 pieces is allowed, rounded down by the integer division: 1001
            // pieces allow 2, 4000 allow 10.
            EXPECT_LE(shares.corrected, shares.pieces / 400) << stem << " " << view.name;
        }
    }
}

} // namespace
