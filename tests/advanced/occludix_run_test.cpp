/*
 * Drives whole runs through the plugin's run and cancel entries against a fake host, and checks
 * what comes back: the return code, the console text, the progress events and the delivered lines.
 * The expected codes are 0 for a finished run, -2 for a cancelled one and -1 for one refused
 * because another is active. The host calls onProgress from inside run, so a test can cancel, or
 * start a second run, at an exactly known stage. Console output is captured around each run and
 * read afterwards. The last two tests need no host and check the scene normalisation and the line
 * code table directly.
 */
#include "captured_stdout.h"
#include "driver.h"
#include "fake_host.h"
#include "plugin_entries.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

using fakejni::FakeHost;
using fakejni::Scene;

namespace hlr::occludix {
namespace {

using fakejni::entries::cancel;
using fakejni::entries::run;

// Only text closed by a newline counts as a line: "a\nb" gives just "a". Carriage returns stay in
// the line, which isTimingLine relies on.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

// "Occludix took <seconds, two decimals> seconds." and the carriage return the profiler adds.
bool isTimingLine(const std::string& line) {
    // The carriage return belongs to the tail, since splitting at the newline leaves it at the end
    // of the line.
    const std::string head = "Occludix took ", tail = " seconds.\r";
    // The length test comes first: four characters are the least a number such as "0.00" needs,
    // and with them present neither the subtraction in compare nor the one in substr below can
    // wrap around.
    if (line.size() < head.size() + 4 + tail.size() || line.rfind(head, 0) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    // What is left between head and tail, such as "12.34" from "Occludix took 12.34 seconds."
    const std::string number = line.substr(head.size(), line.size() - head.size() - tail.size());
    const std::size_t point = number.find('.');
    // Needs a digit place before the point and exactly two after it: for "12.34" the size is 5 and
    // the point at 2, and 5 - 2 = 3 counts the point and its two decimals.
    if (point == std::string::npos || point == 0 || number.size() - point != 3) return false;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    return std::all_of(number.begin(), number.end(), [](char c) {
        return c == '.' || std::isdigit(static_cast<unsigned char>(c));
    });
}

// With nothing to work on, every phase must still announce itself with a count or maximum of zero,
// so both logs can be compared whole and in order.
TEST(OccludixRun, EmptySceneReportsEveryPhase) {
    FakeHost host{Scene{}};
    CapturedStdout stdoutCapture;
    ASSERT_EQ(run(host), 0);
    const std::vector<std::string> console = lines(stdoutCapture.text());
    const std::vector<std::string> expected = {
        "Building of 0 visibility calc. polygons from 0 facets finished!",
        "Sorting of 0 visibility calc. polygons finished!",
        "Subdivision of visibility calc. polygons finished!",
        "Number of visibility calc. polygons: 0",
        "Number of display list polygons: 0",
        "Triangulation of 0 display list polygons finished!",
        "Number of image patches: 0",
        "Copying adjacency data for patch vertices finished!",
    };
    // One line more than expected, for the timing at the end. This has to be an assertion, as the
    // range below and console.back() need a line to be there.
    ASSERT_EQ(console.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(console.begin(), console.end() - 1), expected);
    // However long the run took, as the profiler writes it.
    EXPECT_TRUE(isTimingLine(console.back())) << console.back();
    EXPECT_TRUE(host.lines().empty());

    // Progress after the bridge's own phases: the driver's, the engine's, the disposal's.
    std::vector<std::string> log = host.progressLog();
    // Events before the driver's first message are cut off, so this test does not depend on how
    // the bridge reports its own work.
    const auto from = std::find(log.begin(), log.end(), "message:Getting volume objects...");
    ASSERT_NE(from, log.end());
    const std::vector<std::string> tail(from, log.end());
    const std::vector<std::string> expectedTail = {
        "message:Getting volume objects...",
        "max:0",
        "message:Building polygons for visibility-calculation...",
        "max:0",
        "message:Subdividing polygons...",
        "max:0",
        "message:Triangulating display list polygons...",
        "max:0",
        "message:Collecting visible inner lines...",
        "max:0",
        "message:Collecting visible material lines...",
        "max:0",
        "message:Collecting visible contour lines...",
        "max:0",
        "message:Collecting visible cut lines...",
        "max:0",
        "message:Disposing scene shapes...",
        "max:0",
        "message:Disposing polygons...",
        "max:0",
        "message:Disposing patch vertices...",
        "max:0",
        "value:-1",
        "message:Disposing edge vertices...",
        "max:0",
        "value:-1",
        "message:Disposing edges...",
        "max:0",
    };
    // The comparison is exact, down to the value -1 that the two vertex disposals report after a
    // maximum of 0, while the other loops report no value at all.
    EXPECT_EQ(tail, expectedTail);
    EXPECT_TRUE(host.errors().empty());
}

// The flag is raised while the driver still fetches the shapes, before the engine has any polygon.
TEST(OccludixRun, CancelDuringTheShapeLoopDeliversNothing) {
    FakeHost host(scenes::twoUnitBoxesApart());
    bool inShapeLoop = false;
    host.onProgress = [&](const fakejni::ProgressEvent& e) {
        // Each message opens a new stage, so this turns true at the shape loop and false again at
        // the next message; values of other stages never cancel.
        if (e.kind == fakejni::ProgressEvent::Message)
            inShapeLoop = e.text == "Getting volume objects...";
        if (inShapeLoop && e.kind == fakejni::ProgressEvent::Value) cancel(host);
    };
    CapturedStdout stdoutCapture;
    EXPECT_EQ(run(host), -2);
    const std::string console = stdoutCapture.text();
    EXPECT_TRUE(host.lines().empty());
    // The engine saw the flag before it began: it built nothing.
    EXPECT_EQ(console.find("Building of"), std::string::npos);
    // The empty scene does announce the disposal of polygons, so a count of zero here tells an
    // engine that never began from one that began with nothing to do. The disposals after it still
    // take place, once.
    const auto messages = host.progressMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Disposing polygons..."), 0);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Disposing patch vertices..."), 1);
}

TEST(OccludixRun, SecondRunWhileActiveIsRefused) {
    FakeHost host(scenes::twoUnitBoxesApart());
    FakeHost other(scenes::twoUnitBoxesApart());
    // 1 is none of the codes these tests expect from run, so it marks that the nested run has not
    // been tried. The first message of the outer run starts it, and its result, -1, keeps later
    // messages from trying again.
    int nested = 1;
    host.onProgress = [&](const fakejni::ProgressEvent& e) {
        if (nested == 1 && e.kind == fakejni::ProgressEvent::Message) nested = run(other);
    };
    CapturedStdout stdoutCapture;
    EXPECT_EQ(run(host), 0);
    stdoutCapture.end();
    EXPECT_EQ(nested, -1);
    // The refusal has to come before the second host hears of any progress.
    EXPECT_TRUE(other.progress().empty());
    // After the first run the slot is free again.
    CapturedStdout secondCapture;
    EXPECT_EQ(run(other), 0);
    secondCapture.end();
}

// A cancellation asked for while no run is active must not be kept for the next one, which would
// otherwise end with -2.
TEST(OccludixRun, CancelWithoutARunIsLost) {
    FakeHost host(scenes::twoUnitBoxesApart());
    cancel(host);
    CapturedStdout stdoutCapture;
    EXPECT_EQ(run(host), 0);
    stdoutCapture.end();
}

// A box turned so that three of its faces show.
Scene turnedBox() {
    // The matrix, written row by row, turns about y and then about x, both by 0.6 radians. Its
    // third row is about (-0.47, 0.56, 0.68); with no entry zero, no face of the box is seen
    // edge-on along z.
    Scene s = fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {2, 1, 1})});
    const double c = std::cos(0.6), n = std::sin(0.6);
    s.transformation = {c, 0, n, 0, n * n, c, -n * c, 0, -n * c, n, c * c, 0, 0, 0, 0, 1};
    s.smoothingAngle = 30;
    return s;
}

TEST(OccludixRun, OneBoxGoesThroughEveryStage) {
    FakeHost host(turnedBox());
    CapturedStdout stdoutCapture;
    ASSERT_EQ(run(host), 0);
    const std::vector<std::string> console = lines(stdoutCapture.text());
    // Each of these sums up a pass over all shapes, so it appears once however many shapes there
    // are.
    for (const char* expected : {"Computing boundary edges for 1 shapes finished!",
                                 "Computing inner edges for 1 shapes finished!",
                                 "Computing contour & material edges for 1 shapes finished!"})
        EXPECT_EQ(std::count(console.begin(), console.end(), expected), 1) << expected;
    // Compares all messages from the building of polygons to the end of the disposal. If the first
    // one is not found, the range is empty and the comparison fails, so it needs no check of its
    // own.
    const std::vector<std::string> messages = host.progressMessages();
    const auto from = std::find(messages.begin(), messages.end(),
                                "Building polygons for visibility-calculation...");
    const std::vector<std::string> stages(from, messages.end());
    const std::vector<std::string> expected = {
        "Building polygons for visibility-calculation...",
        "Subdividing polygons...",
        "Triangulating display list polygons...",
        "Computing boundary edges for shape 1/1 ...",
        "Computing inner edges for shape 1/1 ...",
        "Computing contour & material edges (phase 1) for shape 1/1 ...",
        "Computing contour & material edges (phase 2) for shape 1/1 ...",
        "Collecting visible inner lines...",
        "Collecting visible material lines...",
        "Collecting visible contour lines...",
        "Collecting visible cut lines...",
        "Disposing scene shapes...",
        "Disposing polygons...",
        "Disposing patches...",
        "Disposing patch vertices...",
        "Disposing edge vertices...",
        "Disposing edges...",
    };
    EXPECT_EQ(stages, expected);

    // Inner lines first, then material, then contour; nothing else.
    std::vector<int> codes;
    // Keeps a code only where it differs from the one before, so 8 8 4 2 2 becomes 8 4 2. A kind
    // delivered in two separate blocks would appear twice and fail the comparison.
    for (const fakejni::Line& l : host.lines()) {
        EXPECT_EQ(l.object, 0);
        if (codes.empty() || codes.back() != l.code) codes.push_back(l.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{8, 4, 2}));
    // A box showing three faces shows nine of its twelve edges: six form the outline (code 2), and
    // the three that meet at the nearest corner lie between visible faces (code 4).
    EXPECT_EQ(std::count_if(host.lines().begin(), host.lines().end(),
                            [](const fakejni::Line& l) { return l.code == 2; }),
              6);
    EXPECT_EQ(std::count_if(host.lines().begin(), host.lines().end(),
                            [](const fakejni::Line& l) { return l.code == 4; }),
              3);
    EXPECT_TRUE(host.errors().empty());
}

// The first object cannot be read, so only the second is drawn. Its lines must carry 1, its index
// in the host's array, and not 0, its place among the objects that were read.
TEST(OccludixRun, LinesCarryTheHostsObjectIndex) {
    FakeHost host(scenes::twoUnitBoxesApart());
    host.failElement(fakejni::Kind::ObjectArray, 0);
    CapturedStdout stdoutCapture;
    ASSERT_EQ(run(host), 0);
    stdoutCapture.end();
    // Without any line the loop below would check nothing and pass.
    ASSERT_FALSE(host.lines().empty());
    for (const fakejni::Line& l : host.lines())
        EXPECT_EQ(l.object, 1);
}

// Here the cancellation is repeated at every value of the stage. Whichever stage it hits, the run
// must return -2, deliver no line and still go through to the last disposal, so that a cancelled
// run also releases what it had built.
TEST(OccludixRun, CancelInAnyStageDeliversNothing) {
    for (const std::string stage :
         {"Building polygons for visibility-calculation...", "Subdividing polygons...",
          "Triangulating display list polygons...", "Computing boundary edges for shape 1/1 ...",
          "Computing contour & material edges (phase 1) for shape 1/1 ..."}) {
        SCOPED_TRACE(stage);
        FakeHost host(turnedBox());
        bool armed = false;
        host.onProgress = [&](const fakejni::ProgressEvent& e) {
            if (e.kind == fakejni::ProgressEvent::Message) armed = e.text == stage;
            if (armed && e.kind == fakejni::ProgressEvent::Value) cancel(host);
        };
        CapturedStdout stdoutCapture;
        EXPECT_EQ(run(host), -2);
        const std::string console = stdoutCapture.text();
        EXPECT_TRUE(host.lines().empty());
        // The later stages still run on what exists.
        EXPECT_NE(console.find("Copying adjacency data for patch vertices finished!"),
                  std::string::npos);
        const auto messages = host.progressMessages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "Disposing edges..."), 1);
    }
}

// Only the stated number of triangles is raised; the mesh data stay as they are. The lines must
// equal those of the unchanged box, so the count may not be relied on for the end of the data. The
// second count is the largest 32-bit int, where adding even one would overflow.
TEST(OccludixRun, ATriangleCountBeyondTheChainDrawsTheBox) {
    FakeHost plain(turnedBox());
    CapturedStdout stdoutCapture;
    ASSERT_EQ(run(plain), 0);
    stdoutCapture.end();
    for (const int count : {10000000, 2147483647}) {
        SCOPED_TRACE(count);
        Scene s = turnedBox();
        s.objects[0].numTriangles = count;
        FakeHost host(s);
        CapturedStdout secondCapture;
        EXPECT_EQ(run(host), 0);
        secondCapture.end();
        EXPECT_EQ(host.lines(), plain.lines());
    }
}

// Two boxes, turned so that three faces of each show, and piercing each other.
Scene twoTurnedBoxes() {
    // The boxes share the region x 1.5 to 2, y 0.3 to 1 and z 0.2 to 0.8, so their faces really
    // cut each other and the penetration check, switched on below, has work to do.
    Scene s = fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {2, 1, 1}),
                                        fakejni::boxMesh({1.5f, 0.3f, 0.2f}, {3, 1.2f, 0.8f})});
    s.transformation = turnedBox().transformation;
    s.smoothingAngle = 30;
    s.checkPenetrations = true;
    return s;
}

// Whether a progress message names one of the engine's loops over units of work.
bool isEngineLoop(const std::string& message) {
    // Matches beginnings, so "Computing " covers the per-shape passes whatever their shape
    // numbers. Collecting and disposing are left out on purpose: the limit on values after a
    // cancellation is not asked of them.
    for (const char* stage :
         {"Building polygons", "Checking polygons", "Subdividing", "Triangulating", "Computing "})
        if (message.rfind(stage, 0) == 0) return true;
    return false;
}

// A cancellation during a loop stops it after the unit in which the flag was found, and every
// loop after it stops after its first unit: each reports one value more at most.
TEST(OccludixRun, EveryLoopStopsAfterTheUnitInWhichItFindsTheFlag) {
    for (const std::string stage :
         {"Building polygons for visibility-calculation...",
          "Checking polygons for penetrations...", "Subdividing polygons...",
          "Triangulating display list polygons...", "Computing boundary edges for shape 1/2 ...",
          "Computing inner edges for shape 1/2 ...",
          "Computing contour & material edges (phase 1) for shape 1/2 ...",
          "Computing contour & material edges (phase 2) for shape 2/2 ..."}) {
        SCOPED_TRACE(stage);
        // A first run without cancellation proves that the stage reports more than one value. With
        // a single unit, stopping early and finishing would look the same.
        FakeHost undisturbed(twoTurnedBoxes());
        CapturedStdout stdoutCapture;
        ASSERT_EQ(run(undisturbed), 0);
        stdoutCapture.end();
        // The loop has more than one unit to do.
        const std::vector<fakejni::ProgressEvent>& all = undisturbed.progress();
        const auto at = std::find_if(all.begin(), all.end(), [&](const auto& e) {
            return e.kind == fakejni::ProgressEvent::Message && e.text == stage;
        });
        ASSERT_NE(at, all.end());
        ASSERT_GT(
            std::count_if(at + 1,
                          std::find_if(at + 1, all.end(),
                                       [](const auto& e) {
                                           return e.kind == fakejni::ProgressEvent::Message;
                                       }),
                          [](const auto& e) { return e.kind == fakejni::ProgressEvent::Value; }),
            1);

        FakeHost host(twoTurnedBoxes());
        // Cancels once only, at the first value of the stage, so the later loops have to find the
        // flag still set from then.
        bool armed = false, cancelled = false;
        host.onProgress = [&](const fakejni::ProgressEvent& e) {
            if (e.kind == fakejni::ProgressEvent::Message) armed = e.text == stage;
            if (armed && !cancelled && e.kind == fakejni::ProgressEvent::Value) {
                cancel(host);
                cancelled = true;
            }
        };
        CapturedStdout secondCapture;
        EXPECT_EQ(run(host), -2);
        secondCapture.end();
        EXPECT_TRUE(host.lines().empty());
        const std::vector<fakejni::ProgressEvent>& events = host.progress();
        bool from = false;
        std::string loop;
        int values = 0;
        for (const fakejni::ProgressEvent& e : events) {
            if (e.kind == fakejni::ProgressEvent::Message) {
                // A loop is judged when the next message arrives, as only then are all its values
                // counted. The engine's last loop is covered too, because the disposal messages
                // follow it.
                if (!loop.empty()) {
                    EXPECT_LE(values, 1) << loop;
                }
                // Stays true from the chosen stage on. Loops before it ran undisturbed and may
                // report any number of values, so they are skipped by leaving the name empty.
                from |= e.text == stage;
                loop = from && isEngineLoop(e.text) ? e.text : "";
                values = 0;
            } else if (e.kind == fakejni::ProgressEvent::Value) {
                ++values;
            }
        }
    }
}

// Each per-shape pass announces shape n of the total, sets its maximum once and reports a value
// after each unit: 0, 1, ... for groups, patches and edges; the points consumed (two per
// segment) in phase 1.
TEST(OccludixRun, PerShapePassesReportEveryUnit) {
    // Two shapes are used so that the numbering and the order of the passes over the shapes show.
    FakeHost host(twoTurnedBoxes());
    CapturedStdout stdoutCapture;
    ASSERT_EQ(run(host), 0);
    stdoutCapture.end();
    const std::vector<fakejni::ProgressEvent>& events = host.progress();
    std::vector<std::string> passes;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string& text = events[i].text;
        if (events[i].kind != fakejni::ProgressEvent::Message ||
            text.find(" for shape ") == std::string::npos)
            continue;
        passes.push_back(text);
        SCOPED_TRACE(text);
        // Gathers the events up to the next message, sorted into maxima and values, so that each
        // pass is checked by itself.
        std::vector<int> maxima, values;
        for (std::size_t j = i + 1;
             j < events.size() && events[j].kind != fakejni::ProgressEvent::Message; ++j)
            (events[j].kind == fakejni::ProgressEvent::Max ? maxima : values)
                .push_back(events[j].value);
        ASSERT_EQ(maxima.size(), 1u);
        const bool phase1 = text.find("(phase 1)") != std::string::npos;
        // For a maximum of 24, phase 1 must report the 12 values 2, 4, ... 24, ending on the
        // maximum; another pass with a maximum of 12 must report 0 to 11, ending one below it.
        ASSERT_EQ(values.size(), static_cast<std::size_t>(phase1 ? maxima[0] / 2 : maxima[0]));
        // A maximum of 0 would satisfy the size check and leave the loop below with nothing to
        // compare.
        ASSERT_FALSE(values.empty());
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(values[k], phase1 ? static_cast<int>(2 * (k + 1)) : static_cast<int>(k));
    }
    const std::vector<std::string> expected = {
        "Computing boundary edges for shape 1/2 ...",
        "Computing boundary edges for shape 2/2 ...",
        "Computing inner edges for shape 1/2 ...",
        "Computing inner edges for shape 2/2 ...",
        "Computing contour & material edges (phase 1) for shape 1/2 ...",
        "Computing contour & material edges (phase 2) for shape 1/2 ...",
        "Computing contour & material edges (phase 1) for shape 2/2 ...",
        "Computing contour & material edges (phase 2) for shape 2/2 ...",
    };
    // Boundary and inner edges are each done for all shapes in turn, but phases 1 and 2 follow
    // each other within one shape before the next shape begins.
    EXPECT_EQ(passes, expected);
}

TEST(Normalisation, MapsTheSceneBoxToLargestSideTwo) {
    struct Case {
        std::string name;
        BoundingBox box;
        BoundingBox normalised;
        double unit;
    };
    const BoundingBox point(Vec3(1, 2, 3), Vec3(1, 2, 3));
    const std::vector<Case> cases = {
        {"box", BoundingBox(Vec3(0, 0, 0), Vec3(4, 2, 1)),
         BoundingBox(Vec3(-1, -0.5, -0.25), Vec3(1, 0.5, 0.25)), 0.02},
        {"flat box", BoundingBox(Vec3(-3, 1, 5), Vec3(1, 1, 5)),
         BoundingBox(Vec3(-1, 0, 0), Vec3(1, 0, 0)), 0.02},
        {"single point", point, point, 0.02},
        {"no box", BoundingBox(), BoundingBox(), 0.02},
        {"scale overflows", BoundingBox(Vec3(0, 0, 0), Vec3(1e-309, 5e-310, 0)),
         BoundingBox(Vec3(0, 0, 0), Vec3(1e-309, 5e-310, 0)), 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Normalisation n = normaliseSceneBox(c.box);
        // Exact equality is fair here, since both scaled cases use the factor 0.5, which binary
        // arithmetic represents exactly.
        EXPECT_EQ(n.box, c.normalised);
        EXPECT_DOUBLE_EQ(n.unit, c.unit);
        const Vec3 image = n.matrix * c.box.center();
        // Only boxes that were really scaled are moved to the origin; the single point, for one,
        // stays at (1, 2, 3).
        if (c.box.valid() && c.name != "single point" && c.name != "scale overflows") {
            EXPECT_EQ(image, Vec3());
        }
    }
}

// The place in the list is the kind's number, the pair its code for the host and its name; codes
// do not follow the numbers, as kind 0 has code 8.
TEST(LineKinds, CodesAndNames) {
    const std::vector<std::pair<int, std::string>> expected = {{8, "inner"},      {5, "boundary"},
                                                               {1, "silhouette"}, {7, "cut"},
                                                               {2, "contour"},    {4, "material"}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(lineCodeOf(k), expected[k].first);
        EXPECT_EQ(kindNameOf(k), expected[k].second);
    }
    // Numbers just outside 0 to 5, one at each end, must give a fallback rather than read past the
    // table.
    EXPECT_EQ(lineCodeOf(6), -1);
    EXPECT_EQ(std::string(kindNameOf(-1)), "?");
}

} // namespace
} // namespace hlr::occludix
