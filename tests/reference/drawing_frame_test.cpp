/*
 * Checks the two computed drawing frames against values worked out by hand, then checks that the
 * judge undoes a frame correctly. The last test builds a faultless drawing from the judge's own
 * list of visible edges, moves it into the frame, and reads it once with and once without that
 * frame.
 */
#include "drawing_frame.h"
#include "judge_fixtures.h"

#include <gtest/gtest.h>

using namespace judgetest;
using reference::DrawingFrame;

TEST(DrawingFrame, NormalisedFrameCentresTheProjectedBoxWithLargestSideTwo) {
    // Box (0, 0, 0) … (4, 2, 1) under identity matrices: centre (2, 1, 0.5), scale 2 / 4.
    const fakejni::Scene s = fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {4, 2, 1})});
    const DrawingFrame f = reference::normalisedFrame(s);
    EXPECT_DOUBLE_EQ(f.scale, 0.5);
    EXPECT_DOUBLE_EQ(f.centreX, 2);
    EXPECT_DOUBLE_EQ(f.centreY, 1);

    // Nothing to measure, or nothing of size: no scaling, no shift.
    fakejni::Scene point;
    // The one edge that is read has both ends at the same vertex, so the box is valid but its
    // largest side is 0.
    point.vertices = {{3, 3, 3}};
    point.edges = {{}, {0, 0, -1, -1, 0}};
    const DrawingFrame none = reference::normalisedFrame(point);
    EXPECT_EQ(none.scale, 1.0);
    EXPECT_EQ(none.centreX, 0.0);
    EXPECT_EQ(reference::normalisedFrame(fakejni::Scene{}).scale, 1.0);
}

TEST(DrawingFrame, EnlargedFrameScalesTheLargestHostCoordinateTo2000) {
    struct Case {
        float lo, hi; // x range of the second box
        double scale;
    } cases[] = {{499.5f, 500, 4}, {-250, -249.5f, 8}, {1999.5f, 2000, 1}, {2999.5f, 3000, 1}};
    // The first box reaches only to 1, so the second decides: 2000 / 500 is 4 and 2000 / 250 is 8,
    // the sign being ignored. At 2000 and 3000 the scale stays 1.
    for (const Case& c : cases) {
        const fakejni::Scene s = fakejni::sceneFromMeshes(
            {fakejni::boxMesh({0, 0, 0}, {1, 1, 1}), fakejni::boxMesh({c.lo, 0, 0}, {c.hi, 1, 1})});
        EXPECT_DOUBLE_EQ(reference::enlargedFrame(s).scale, c.scale) << c.lo;
        EXPECT_EQ(reference::enlargedFrame(s).centreX, 0.0);
    }
    EXPECT_EQ(reference::enlargedFrame(fakejni::Scene{}).scale, 1.0);
}

TEST(DrawingFrame, JudgeReadsTheDrawingThroughTheFrame) {
    const fakejni::Scene s = unitBoxFromPlusSide();
    const DrawingFrame frame = reference::normalisedFrame(s);
    std::vector<reference::DrawnLine> framed;
    // The forward mapping, which judgeDrawing inverts when it is given the frame.
    auto toFrame = [&](float v, double centre) {
        return static_cast<float>(frame.scale * (v - centre));
    };
    // With no lines to judge, the report still holds each edge's visible length, which tells the
    // edges to draw.
    const reference::JudgeReport plain = reference::judgeDrawing(s, {}, 0);
    for (const auto& e : plain.edges)
        if (e.figures.visibleLength > 0) {
            const reference::DrawnLine l = drawnPart(s, e.edge);
            framed.push_back({toFrame(l.x1, frame.centreX), toFrame(l.y1, frame.centreY),
                              toFrame(l.x2, frame.centreX), toFrame(l.y2, frame.centreY), 1, 0});
        }
    // With a scale of 1, the misreading below might show no difference.
    ASSERT_NE(frame.scale, 1.0);
    const reference::JudgeReport right = reference::judgeDrawing(s, framed, 0, frame);
    EXPECT_NEAR(right.precision(), 1.0, 1e-9) << right.summary();
    EXPECT_NEAR(right.recall(), 1.0, 1e-9) << right.summary();
    const reference::JudgeReport wrong = reference::judgeDrawing(s, framed, 0);
    EXPECT_LT(wrong.precision(), 0.5) << "read without the frame, the drawing misses the scene";
}
