/*
 * Compares the plot text the engine writes after a run, character by character where the whole
 * file matters. The visible-lines pass leaves only a header and footer in the writer, while the
 * all-lines pass adds a block for each edge that is not hidden. Both need a completed run first,
 * since it decides which edges are hidden.
 */
#include "engine_fixture.h"
#include "scenes.h"

#include <gtest/gtest.h>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;

namespace {

const std::string kEsc = "\x1b";

// A front-facing triangle (object 0) and a back-facing one (object 1) whose edges are hidden.
fakejni::Scene frontAndBack() {
    return sceneFromMeshes(
        {scenes::triangle({2000, 3000, 0}, {3500, 2000, 0}, {5000, 3000, 0}),
         scenes::reversed(scenes::triangle({6000, 2000, 0}, {7000, 2000, 0}, {6000, 2500, 0}))});
}

} // namespace

TEST(PlotText, VisibleLinesFileHoldsOnlyHeaderAndFooter) {
    EngineFixture f(frontAndBack());
    ASSERT_EQ(f.engine->run(), 0);
    hlr::LogFile writer("Edgewalk.plt", true);
    ASSERT_EQ(f.engine->outputVisibleLines(writer), 0);
    EXPECT_EQ(
        writer.buffered(),
        kEsc + "%-1B;BP;IN;PS2000,3000;PC1,0,0,0;PC2,0,255,0;PC3,255,0,0;SP1;\nSP1;\nPU;SP0;PG;\n");
    // The lines themselves reach the host: three from the front triangle, none from the hidden
    // one.
    EXPECT_EQ(f.host.lines().size(), 3u);
}

TEST(PlotText, AllLinesFileDrawsEveryEdgeThatIsNotHidden) {
    EngineFixture f(frontAndBack());
    ASSERT_EQ(f.engine->run(), 0);
    // Set after the run, so that only the output pass sees it; edge 2 then draws with pen 3 while
    // its neighbours keep pen 1.
    f.edge(2).negative = 1; // as if its count had gone negative
    hlr::LogFile writer("Edgewalk_org.plt", true);
    ASSERT_EQ(f.engine->outputAllLines(writer), 0);
    EXPECT_EQ(writer.buffered(),
              kEsc + "%-1B;BP;IN;PS2000,3000;PC1,0,0,0;PC2,0,255,0;PC3,255,0,0;PC4,0,0,255;SP1;\n"
                     "SP1;\n"
                     "// O 0 E 1\n"
                     "SP1;PU2000.00000,3000.00000;PD3500.00000,2000.00000;\n"
                     "// O 0 E 2\n"
                     "SP3;PU3500.00000,2000.00000;PD5000.00000,3000.00000;\n"
                     "// O 0 E 3\n"
                     "SP1;PU5000.00000,3000.00000;PD2000.00000,3000.00000;\n"
                     "PU;SP0;PG;\n");
    // The pass reports every edge read, hidden or not.
    const auto log = f.host.progressLog();
    // The log still holds the run's own progress, so the search finds where this pass begins.
    const auto start = std::find(log.begin(), log.end(), "message:Output of *all* lines...");
    ASSERT_NE(start, log.end());
    // Two triangles of three edges give 6, although only three edges are drawn.
    EXPECT_EQ(*(start + 1), "max:6");
    EXPECT_EQ(std::count_if(start, log.end(),
                            [](const std::string& s) { return s.rfind("value:", 0) == 0; }),
              6);
}

TEST(PlotText, NegativeAndUnscaledCoordinatesKeepFiveDecimals) {
    // The largest coordinate, 4000.5, is above 2000, so the scale stays 1 and the numbers appear
    // as given. The fractions .25 and .5 are exact in a float, so the five decimals carry no
    // rounding noise.
    EngineFixture f(sceneFromMeshes(
        {scenes::triangle({-2500.25f, -3000, 0}, {-1000, -4000.5f, 0}, {0, -3000, 0})}));
    ASSERT_EQ(f.engine->run(), 0);
    hlr::LogFile writer("Edgewalk_org.plt", true);
    ASSERT_EQ(f.engine->outputAllLines(writer), 0);
    EXPECT_NE(writer.buffered().find("SP1;PU-2500.25000,-3000.00000;PD-1000.00000,-4000.50000;\n"),
              std::string::npos);
}

TEST(PlotText, ADisabledWriterGetsNoTextAndThePassReportsTheSame) {
    // Indexed by the enabled flag: 0 holds the disabled writer's progress, 1 the enabled one's.
    std::vector<std::string> progress[2];
    for (bool enabled : {true, false}) {
        EngineFixture f(frontAndBack());
        ASSERT_EQ(f.engine->run(), 0);
        // Drops the run's entries so that only the output pass is compared.
        f.host.clearRecords();
        hlr::LogFile writer("Edgewalk_org.plt", enabled);
        ASSERT_EQ(f.engine->outputAllLines(writer), 0);
        EXPECT_EQ(writer.buffered().empty(), !enabled);
        progress[enabled] = f.host.progressLog();
    }
    EXPECT_EQ(progress[0], progress[1]);
}
