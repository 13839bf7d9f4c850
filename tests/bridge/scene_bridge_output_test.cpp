/*
 * Covers what passes between bridge and host besides the scene's elements: options read from host
 * fields, progress calls, result lines and the cancel flag. Each test builds its own fixture,
 * changing the scene first where it needs other options or a missing line array. Results are
 * checked through the bridge's return values and outputs, and for most tests also through the
 * host's recorded calls, stored lines or live references.
 */
#include "bridge_fixture.h"

#include <gtest/gtest.h>

using fakejni::Kind;

TEST(BridgeOptions, ReadsEachHostField) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.flipNormals = true;
    scene.checkPenetrations = true;
    scene.cullBackfaces = false;
    scene.smoothingAngle = 30;
    scene.minPolySize = 0.5;
    scene.minLineLength = 1.25;
    BridgeFixture f(scene);
    // Each local starts at a value other than the scene's, so a reader that writes nothing is
    // caught.
    bool flip = false, penetrations = false, cull = true;
    double angle = -1, poly = -1, line = -1;
    f.bridge->readFlipNormals(&flip);
    f.bridge->readCheckPenetrations(&penetrations);
    f.bridge->readCullBackfaces(&cull);
    f.bridge->readSmoothingAngle(&angle);
    f.bridge->readMinPolySize(&poly);
    f.bridge->readMinLineLength(&line);
    EXPECT_TRUE(flip);
    EXPECT_TRUE(penetrations);
    EXPECT_FALSE(cull) << "the host's false wins over the default";
    EXPECT_EQ(angle, 30);
    EXPECT_EQ(poly, 0.5);
    EXPECT_EQ(line, 1.25);
    EXPECT_EQ(countCalls(f.host, "GetFieldID cullBackfaces Z"), 1);
    EXPECT_EQ(countCalls(f.host, "GetFieldID minLineLength D"), 1);
}

TEST(BridgeProgress, CallsCrossInOrderAndReleaseTheString) {
    BridgeFixture f;
    // Compared again at the end: the message string is a local reference and must be gone by then.
    const int before = f.host.liveLocalRefs();
    f.host.clearRecords();
    f.bridge->setProgressMessage("Working...");
    f.bridge->setProgressMax(3);
    f.bridge->setProgressValue(2);
    const std::vector<std::string> expected = {
        "NewStringUTF Working...",
        "GetMethodID setProgressBarMessage (Ljava/lang/String;)V",
        "CallVoidMethod setProgressBarMessage Working...",
        "DeleteLocalRef",
        "GetMethodID setMaxValueOfProgressBar (I)V",
        "CallVoidMethod setMaxValueOfProgressBar 3",
        "GetMethodID setProgressBarValue (I)V",
        "CallVoidMethod setProgressBarValue 2"};
    // Compares the whole list, so an extra, missing or reordered call fails too.
    EXPECT_EQ(f.host.calls(), expected);
    EXPECT_EQ(f.host.liveLocalRefs(), before);
}

TEST(BridgeLines, AddLineHandsTheValuesOverUnchanged) {
    BridgeFixture f;
    EXPECT_EQ(f.bridge->getLineCount(), 0);
    EXPECT_TRUE(f.bridge->addLine(0, 0, 1, 0, 5, 1));
    // 3.4e38f lies just below the largest float, about 3.4028e38, and 0.1f has no exact binary
    // form, so rounding on the way would show.
    EXPECT_TRUE(f.bridge->addLine(-1.5e-7f, 3.4e38f, 0.1f, -0.0f, -1, 0));
    ASSERT_EQ(f.host.lines().size(), 2u);
    EXPECT_EQ(f.host.lines()[0], (fakejni::Line{0, 0, 1, 0, 5, 1}));
    EXPECT_EQ(f.host.lines()[1], (fakejni::Line{-1.5e-7f, 3.4e38f, 0.1f, -0.0f, -1, 0}));
    EXPECT_EQ(f.bridge->getLineCount(), 2);
    EXPECT_EQ(countCalls(f.host, "GetMethodID addLine (FFFFII)V"), 1);
}

TEST(BridgeLines, MissingResultArrayOrClassReportsFailure) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.nullLineArray = true;
    BridgeFixture f(scene);
    EXPECT_FALSE(f.bridge->addLine(0, 0, 1, 1, 1, 0));
    // A missing array counts as 0 lines, unlike getTriangleCount, which reports -1 for a null
    // handle.
    EXPECT_EQ(f.bridge->getLineCount(), 0);
    EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();

    BridgeFixture g;
    g.host.failClassOf(Kind::LineArray);
    EXPECT_FALSE(g.bridge->addLine(0, 0, 1, 1, 1, 0));
    EXPECT_EQ(g.bridge->getLineCount(), 0);
    EXPECT_TRUE(g.host.lines().empty());
}

TEST(BridgeCancellation, FlagStaysSetOnceSet) {
    BridgeFixture f;
    EXPECT_FALSE(f.bridge->isCancelled());
    f.bridge->setCancelled(true);
    EXPECT_TRUE(f.bridge->isCancelled());
    // Asked a second time because reading the flag must not clear it.
    EXPECT_TRUE(f.bridge->isCancelled());
}
