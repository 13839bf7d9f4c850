#include "judge.h"
#include "judge_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace judgetest;
using reference::DrawnLine;
using reference::EdgeClass;
using reference::judgeDrawing;
using reference::JudgeReport;

namespace {

// By hand, for the unit box seen from the (+, +, +) side: a face is the plane where one
// coordinate is fixed, and it faces the viewer when that coordinate is 1 (0 with flipNormals).
// Box edges lie on two faces meeting at 90°, face diagonals on one face (two coplanar
// triangles).
struct BoxEdgeTruth {
    bool visible;
    EdgeClass edgeClass;
};

BoxEdgeTruth truthOf(const Point3& p, const Point3& q, bool flip, double smoothingDeg) {
    int faces = 0, fronts = 0;
    for (int i = 0; i < 3; ++i)
        if (p[i] == q[i]) {
            ++faces;
            fronts += (p[i] == 1) != flip;
        }
    const bool visible = [&] {
        for (int i = 0; i < 3; ++i)
            if (p[i] == q[i] && p[i] == 1) return true;
        return false;
    }();
    if (faces == 1) return {visible, fronts == 1 ? EdgeClass::Smooth : EdgeClass::Rear};
    const EdgeClass frontFront = smoothingDeg < 90 ? EdgeClass::Crease : EdgeClass::Smooth;
    const EdgeClass c[] = {EdgeClass::Rear, EdgeClass::Silhouette, frontFront};
    return {visible, c[fronts]};
}

std::vector<DrawnLine> visibleEdgesOf(const fakejni::Scene& s) {
    std::vector<DrawnLine> lines;
    for (std::size_t e = 1; e < s.edges.size(); ++e)
        if (truthOf(vertex(s, s.edges[e].point1idx), vertex(s, s.edges[e].point2idx), false, 0)
                .visible)
            lines.push_back(drawnPart(s, static_cast<int>(e)));
    return lines;
}

std::vector<DrawnLine> allEdgesOf(const fakejni::Scene& s) {
    std::vector<DrawnLine> lines;
    for (std::size_t e = 1; e < s.edges.size(); ++e)
        lines.push_back(drawnPart(s, static_cast<int>(e)));
    return lines;
}

} // namespace

TEST(JudgeSingleBox, ClassifiesAndCastsEveryEdgeAsWorkedOutByHand) {
    struct Case {
        bool flip;
        double smoothingDeg;
    } cases[] = {{false, 0}, {false, 89}, {false, 90}, {true, 0}};
    for (const Case& c : cases) {
        fakejni::Scene s = unitBoxFromPlusSide();
        s.flipNormals = c.flip;
        const JudgeReport r = judgeDrawing(s, {}, c.smoothingDeg);
        ASSERT_EQ(r.edges.size(), 18u);
        for (const auto& e : r.edges) {
            const auto& edge = s.edges[e.edge];
            const BoxEdgeTruth truth = truthOf(vertex(s, edge.point1idx), vertex(s, edge.point2idx),
                                               c.flip, c.smoothingDeg);
            const std::string what = "edge " + std::to_string(e.edge) + " flip " +
                                     std::to_string(c.flip) + " smoothing " +
                                     std::to_string(c.smoothingDeg);
            EXPECT_EQ(e.edgeClass, truth.edgeClass) << what;
            // Visibility does not depend on the facing: every triangle occludes.
            EXPECT_NEAR(e.figures.visibleLength, truth.visible ? e.length : 0.0, 1e-9) << what;
        }
    }
}

TEST(JudgeSingleBox, ExactDrawingScoresOneOnBothCounts) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const JudgeReport r = judgeDrawing(s, visibleEdgesOf(s), 0);
    EXPECT_DOUBLE_EQ(r.precision(), 1.0) << r.summary();
    EXPECT_DOUBLE_EQ(r.recall(), 1.0) << r.summary();
    EXPECT_DOUBLE_EQ(r.recall({EdgeClass::Silhouette, EdgeClass::Crease, EdgeClass::Smooth}), 1.0);
    EXPECT_EQ(r.drawnOffEdgeLength, 0.0);
    EXPECT_EQ(r.drawnHiddenLength, 0.0);
}

TEST(JudgeSingleBox, DrawingHiddenEdgesLowersPrecisionByTheirLength) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const JudgeReport r = judgeDrawing(s, allEdgesOf(s), 0);
    double visible = 0, total = 0;
    for (const auto& e : r.edges) {
        total += e.length;
        const auto& edge = s.edges[e.edge];
        if (truthOf(vertex(s, edge.point1idx), vertex(s, edge.point2idx), false, 0).visible)
            visible += e.length;
    }
    // A hidden edge crossing a visible one, or leaving a visible corner, does not run along
    // it, so not even its points within the tolerance count as visible.
    EXPECT_NEAR(r.precision(), visible / total, 1e-3) << r.summary();
    EXPECT_LT(r.precision(), 0.8);
    EXPECT_DOUBLE_EQ(r.recall(), 1.0);
    EXPECT_NEAR(r.drawnHiddenLength, total - visible, 1e-3 * total);
}

TEST(JudgeSingleBox, AHiddenEdgeAloneScoresNearlyNothing) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const int hidden = edgeBetween(s, {0, 0, 0}, {1, 0, 0});
    ASSERT_GT(hidden, 0);
    const JudgeReport r = judgeDrawing(s, {drawnPart(s, hidden)}, 0);
    EXPECT_LT(r.precision(), 1e-3) << r.summary();
    EXPECT_GT(r.drawnLength, 0.5);
    EXPECT_DOUBLE_EQ(r.recall(), 0.0);
}

TEST(JudgeSingleBox, AMissingSilhouetteEdgeLowersRecallByItsLength) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const int missing = edgeBetween(s, {1, 0, 0}, {1, 1, 0}); // faces x = 1 (front), z = 0
    ASSERT_GT(missing, 0);
    std::vector<DrawnLine> lines;
    for (std::size_t e = 1; e < s.edges.size(); ++e)
        if (static_cast<int>(e) != missing &&
            truthOf(vertex(s, s.edges[e].point1idx), vertex(s, s.edges[e].point2idx), false, 0)
                .visible)
            lines.push_back(drawnPart(s, static_cast<int>(e)));
    const JudgeReport r = judgeDrawing(s, lines, 0);
    const auto& gap = figuresOf(r, missing);
    ASSERT_EQ(gap.edgeClass, EdgeClass::Silhouette);
    const double expected = 1 - gap.length / (r.of(EdgeClass::Silhouette).visibleLength +
                                              r.of(EdgeClass::Crease).visibleLength);
    // The neighbours drawn at its two corners do not run along it, so they cover none of it.
    EXPECT_NEAR(r.recall(), expected, 1e-9) << r.summary();
    EXPECT_LT(r.recall(), 0.95);
    EXPECT_EQ(gap.figures.coveredLength, 0.0);
    EXPECT_DOUBLE_EQ(r.precision(), 1.0);
}

// A long box at depth 0 … 1 behind a box at depth 2 … 3 that spans x = 1 … 2, seen straight
// down the z axis (identity matrices): the middle quarter of every long edge of the rear box's
// near face is hidden.
TEST(JudgeBoxBehindBox, HidesTheCoveredQuarterOfTheRearEdges) {
    const fakejni::Scene s = fakejni::sceneFromMeshes(
        {fakejni::boxMesh({0, 0, 0}, {4, 1, 1}), fakejni::boxMesh({1, -1, 2}, {2, 2, 3})});
    const JudgeReport r = judgeDrawing(s, {}, 0);
    struct Case {
        Point3 p, q;
        double visible;
    } cases[] = {
        {{0, 1, 1}, {4, 1, 1}, 0.75},  // upper long edge
        {{0, 0, 1}, {4, 0, 1}, 0.75},  // lower long edge
        {{0, 0, 1}, {4, 1, 1}, 0.75},  // diagonal of the near face
        {{0, 0, 1}, {0, 1, 1}, 1.0},   // short edge left of the front box
        {{1, -1, 3}, {2, -1, 3}, 1.0}, // front box, nothing in front of it
    };
    for (const Case& c : cases) {
        const int e = edgeBetween(s, c.p, c.q);
        ASSERT_GT(e, 0);
        EXPECT_NEAR(visibleFraction(r, e), c.visible, 1e-3) << "edge " << e;
    }
    // Drawing the hidden middle of the upper edge: the front box's edges at x = 1 and x = 2
    // cross it, but do not run along it.
    const int upper = edgeBetween(s, {0, 1, 1}, {4, 1, 1});
    const double t0 = vertex(s, s.edges[upper].point1idx)[0] == 0 ? 0.25 : 0.5;
    const JudgeReport hidden = judgeDrawing(s, {drawnPart(s, upper, t0, t0 + 0.25)}, 0);
    EXPECT_LT(hidden.precision(), 1e-3) << hidden.summary();
    EXPECT_NEAR(hidden.drawnHiddenLength, 1.0, 1e-3);
}

// A wide box far behind a narrower one, seen from (0, 0, 10): in parallel projection the rear
// box sticks out on every side, in central projection it shrinks with distance and vanishes
// behind the front box.
TEST(JudgeProjection, PerspectiveHidesWhatParallelProjectionShows) {
    fakejni::Scene s =
        fakejni::sceneFromMeshes({fakejni::boxMesh({-1.5f, -1.5f, -5}, {1.5f, 1.5f, -4}),
                                  fakejni::boxMesh({-1.2f, -1.2f, 0}, {1.2f, 1.2f, 1})});
    s.transformation = reference::lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    const int rearTop = edgeBetween(s, {-1.5, 1.5, -4}, {1.5, 1.5, -4});
    const int frontTop = edgeBetween(s, {-1.2, 1.2, 1}, {1.2, 1.2, 1});
    const int frontBackTop = edgeBetween(s, {-1.2, 1.2, 0}, {1.2, 1.2, 0});
    ASSERT_GT(rearTop, 0);

    s.projection = reference::orthographicProjection();
    const JudgeReport parallel = judgeDrawing(s, {}, 0);
    EXPECT_NEAR(visibleFraction(parallel, rearTop), 1.0, 1e-9);

    s.projection = reference::perspectiveProjection(10, 5, 20);
    const JudgeReport central = judgeDrawing(s, {}, 0);
    EXPECT_NEAR(visibleFraction(central, rearTop), 0.0, 1e-9);
    EXPECT_NEAR(visibleFraction(central, frontTop), 1.0, 1e-9);
    // The sides of the front box turn away from a viewer in front of it: its near face's
    // edges become the outline, and its far face's edges shrink inside it.
    EXPECT_EQ(figuresOf(central, frontTop).edgeClass, EdgeClass::Silhouette);
    EXPECT_NEAR(visibleFraction(central, frontBackTop), 0.0, 1e-9);
}

TEST(JudgeDrawing, LinesWithCodesKeepsOnlyThoseCodes) {
    const std::vector<DrawnLine> lines = {
        {0, 0, 1, 0, 8, 0}, {0, 0, 1, 1, 2, 0}, {1, 1, 2, 2, 4, 1}, {0, 1, 1, 1, 7, 1}};
    const std::vector<DrawnLine> expected = {lines[1], lines[2]};
    EXPECT_EQ(reference::linesWithCodes(lines, {2, 4}), expected);
}

TEST(JudgeDrawing, AnEmptyDrawingIsPreciseButRecallsNothing) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const JudgeReport r = judgeDrawing(s, {}, 0);
    EXPECT_EQ(r.precision(), 1.0);
    EXPECT_EQ(r.recall(), 0.0);
    EXPECT_NE(r.summary().find("silhouette"), std::string::npos);
}

// A pillar standing in a box, seen from the (+, +, +) side: its foot inside the box is hidden,
// and the square where it leaves the box's top face is a line of the drawing, of which the two
// sides on the pillar's faces x = 1.5 and y = 1.5 face the viewer and the other two lie behind
// the pillar.
TEST(JudgeCrossings, PenetratingSolidsHideTheInnerPartAndShowWhereTheyCross) {
    fakejni::Scene s =
        fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {2, 2, 2}),
                                  fakejni::boxMesh({0.5f, 0.5f, 1}, {1.5f, 1.5f, 3})});
    const Point3 direction = reference::normalized({1, 0.8, 0.6});
    const Point3 target = {1, 1, 1.5};
    using reference::operator+;
    using reference::operator*;
    s.transformation = reference::lookAt(target + 4.0 * direction, target, {0, 0, 1});
    const JudgeReport r = judgeDrawing(s, {}, 0);

    const int pillarCorner = edgeBetween(s, {1.5, 1.5, 1}, {1.5, 1.5, 3});
    ASSERT_GT(pillarCorner, 0);
    EXPECT_NEAR(visibleFraction(r, pillarCorner), 0.5, 1e-3) << "hidden below z = 2";

    double crossingLength = 0;
    for (const auto& e : r.edges)
        if (e.edgeClass == EdgeClass::Crossing) crossingLength += e.length;
    // Projected lengths of unit segments along x and along y.
    const double alongX = std::sqrt(1 - direction[0] * direction[0]);
    const double alongY = std::sqrt(1 - direction[1] * direction[1]);
    EXPECT_NEAR(crossingLength, 2 * alongX + 2 * alongY, 1e-9);
    EXPECT_NEAR(r.of(EdgeClass::Crossing).visibleLength, alongX + alongY, 1e-3) << r.summary();

    // The crossing counts as a visible line when drawn, and is left out of the recall.
    std::vector<DrawnLine> lines;
    const reference::ProjectedScene projected(s, 0);
    for (const auto& e : projected.edges())
        if (e.edgeClass == EdgeClass::Crossing) {
            const Point3 a = projected.pointOn(e, 0), b = projected.pointOn(e, 1);
            lines.push_back({static_cast<float>(a[0]), static_cast<float>(a[1]),
                             static_cast<float>(b[0]), static_cast<float>(b[1]), 2, 0});
        }
    const JudgeReport drawn = judgeDrawing(s, lines, 0);
    EXPECT_NEAR(drawn.precision(), (alongX + alongY) / crossingLength, 1e-3) << drawn.summary();
    EXPECT_NEAR(drawn.of(EdgeClass::Crossing).coveredLength, alongX + alongY, 1e-3);
    EXPECT_EQ(drawn.recall(), 0.0);
}

TEST(JudgeDrawing, LinesFarOutsideOrNotFiniteCountAgainstTheDrawing) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const std::vector<DrawnLine> visible = visibleEdgesOf(s);

    std::vector<DrawnLine> far = visible;
    far.push_back({-1e30f, 5, 1e30f, 5, 2, 0});
    const JudgeReport wide = judgeDrawing(s, far, 0);
    EXPECT_NEAR(wide.drawnOffEdgeLength, 2e30, 1e25);
    EXPECT_LT(wide.precision(), 1e-20);

    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        std::vector<DrawnLine> broken = visible;
        broken.push_back({0, 0, bad, 1, 2, 0});
        const JudgeReport r = judgeDrawing(s, broken, 0);
        EXPECT_EQ(r.nonFiniteLines, 1);
        EXPECT_EQ(r.precision(), 0.0);
        EXPECT_DOUBLE_EQ(r.recall(), 1.0) << "the rest is still measured";
    }
}
