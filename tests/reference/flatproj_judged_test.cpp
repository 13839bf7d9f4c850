// The whole harness on a real plug-in: Flatproj draws every edge, hidden ones included, so the
// judge must find everything drawn and report exactly the hidden share as imprecise.

#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"
#include "judge.h"
#include "judge_fixtures.h"
#include "plugin_runner.h"
#include "reference_scenes.h"

#include <gtest/gtest.h>

using namespace judgetest;
using reference::EdgeClass;

namespace {

constexpr reference::RunEntry kFlatproj =
    Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval;

// Visible length over all length, from the judge's casts along the scene edges: what the
// precision of a drawing of every edge must come to.
double visibleShare(const reference::JudgeReport& r) {
    double visible = 0, total = 0;
    for (const auto& e : r.edges) {
        if (e.edgeClass == EdgeClass::Crossing) continue;
        visible += e.figures.visibleLength;
        total += e.length;
    }
    return visible / total;
}

} // namespace

TEST(FlatprojJudged, SingleBoxScoresTheHandComputedPrecision) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const reference::PluginRun run = reference::runPlugin(kFlatproj, s);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 18u);
    const reference::JudgeReport r = reference::judgeDrawing(s, run.lines, 0);
    // The nine edges on the faces x = 1, y = 1, z = 1 and their three diagonals are visible.
    double visible = 0, total = 0;
    for (const auto& e : r.edges) {
        const Point3 p = vertex(s, s.edges[e.edge].point1idx);
        const Point3 q = vertex(s, s.edges[e.edge].point2idx);
        total += e.length;
        for (int i = 0; i < 3; ++i)
            if (p[i] == 1 && q[i] == 1) {
                visible += e.length;
                break;
            }
    }
    EXPECT_NEAR(r.precision(), visible / total, 1e-3) << r.summary();
    EXPECT_NEAR(r.drawnOffEdgeLength, 0, 1e-9);
}

TEST(FlatprojJudged, BoxHidingBoxIsFullyDrawnButOnlyPartlyVisible) {
    const fakejni::Scene base = reference::boxHidingBox();
    for (const reference::View& view : reference::standardViews(base)) {
        const fakejni::Scene s = reference::withView(base, view);
        const reference::PluginRun run = reference::runPlugin(kFlatproj, s);
        ASSERT_EQ(run.status, 0) << view.name;
        EXPECT_TRUE(run.hostErrors.empty()) << view.name;
        const reference::JudgeReport r = reference::judgeDrawing(s, run.lines, 0);
        // Every drawn line lies on a scene edge: judge and plug-in project alike.
        EXPECT_LT(r.drawnOffEdgeLength, 1e-6 * r.drawnLength) << view.name << r.summary();
        EXPECT_NEAR(r.recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease,
                              EdgeClass::Smooth, EdgeClass::Rear}),
                    1.0, 1e-9)
            << view.name;
        EXPECT_NEAR(r.precision(), visibleShare(r), 1e-3) << view.name << r.summary();
        EXPECT_LT(r.precision(), 0.8) << view.name;
        EXPECT_GT(r.precision(), 0.3) << view.name;
        // One box hides part of the other: some edge is neither wholly visible nor hidden.
        const bool partly = std::any_of(r.edges.begin(), r.edges.end(), [](const auto& e) {
            return e.figures.visibleLength > 0.05 * e.length &&
                   e.figures.visibleLength < 0.95 * e.length;
        });
        EXPECT_TRUE(partly) << view.name;
    }
}

// On every generated scene and view, each line Flatproj draws lies on a scene edge as the
// judge projects it, and every visible edge is covered: judge and plug-in agree on the view,
// the projection (perspective included) and the drawing plane.
TEST(FlatprojJudged, JudgeAndPlugInProjectEveryGeneratedSceneAlike) {
    for (const auto& [name, base] : reference::canonicalScenes())
        for (const reference::View& view : reference::standardViews(base)) {
            const fakejni::Scene s = reference::withView(base, view);
            const reference::PluginRun run = reference::runPlugin(kFlatproj, s);
            ASSERT_EQ(run.status, 0) << name << " " << view.name;
            const reference::JudgeReport r = reference::judgeDrawing(s, run.lines, 0);
            EXPECT_LT(r.drawnOffEdgeLength, 1e-6 * r.drawnLength) << name << " " << view.name;
            EXPECT_NEAR(r.recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease,
                                  EdgeClass::Smooth}),
                        1.0, 1e-9)
                << name << " " << view.name;
            EXPECT_LT(r.precision(), 0.7) << name << " " << view.name;
        }
}
