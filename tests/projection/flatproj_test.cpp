/*
 * Runs the plug-in against a fake host and checks what the host saw: returned status, delivered
 * lines, progress events and JNI calls. Most tests build a scene from unit boxes, change a few
 * fields, run once and compare the records. The cancel and second-run tests act from the host's
 * progress callback, in the middle of run(), which fixes the moment exactly without a second
 * thread. A run returns 0 when complete, -2 when cancelled and -1 when refused or out of memory.
 */
#include "edge_note.h"
#include "fake_host.h"
#include "plugin_entries.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <new>

using fakejni::FakeHost;
using fakejni::Kind;
using fakejni::Line;
using fakejni::Scene;

namespace {

using fakejni::entries::cancel;
using fakejni::entries::init;
using fakejni::entries::run;

// Box i spans x from 2i to 2i + 1, so boxes never touch. Each adds 8 vertices and 18 edges, the 12
// of the box and one diagonal per side. After the placeholder at index 0, box i owns edges 18i + 1
// to 18i + 18; two boxes make 16 vertices and 37 edge entries.
Scene boxes(int count) {
    std::vector<fakejni::Mesh> meshes;
    for (int i = 0; i < count; ++i)
        meshes.push_back(fakejni::boxMesh({2.0f * i, 0, 0}, {2.0f * i + 1, 1, 1}));
    return fakejni::sceneFromMeshes(meshes);
}

// The line an edge of the scene gives under identity matrices.
Line lineOf(const Scene& s, int edge, int code, int object) {
    // Coordinates are copied without arithmetic, so tests can compare whole lines for exact
    // equality.
    const auto& a = s.vertices[s.edges[edge].point1idx];
    const auto& b = s.vertices[s.edges[edge].point2idx];
    return {a[0], a[1], b[0], b[1], code, object};
}

} // namespace

TEST(FlatprojRun, ProgressPhasesArriveInOrder) {
    FakeHost host(boxes(2));
    ASSERT_EQ(run(host), 0);
    const std::vector<std::string> expected = {
        "Transforming vertices...",  "Getting vertices...",
        "Prefetching edges...",      "Getting edges...",
        "Getting edges...",          "Prefetching Volume-Objects...",
        "Getting volume objects...", "Projecting volume objects to X-Y plane..."};
    EXPECT_EQ(host.progressMessages(), expected);

    // Each phase: message, maximum, then the index of every item it could read, in order.
    // Edge 0 is the host's placeholder and cannot be read with its ends.
    const auto log = host.progressLog();
    // Folds the flat log into one string per phase. The inner loop leaves `i` on the next message,
    // or at the end of the log.
    std::vector<std::string> phases;
    std::size_t i = 0;
    while (i < log.size()) {
        ASSERT_EQ(log[i].rfind("message:", 0), 0u) << i;
        std::string phase = log[i + 1];
        int first = -1, previous = -1, values = 0;
        for (i += 2; i < log.size() && log[i].rfind("value:", 0) == 0; ++i, ++values) {
            const int v = std::stoi(log[i].substr(6));
            if (first < 0) first = v;
            // -1 means no value yet, so a phase may start at any index but must then rise by one
            // each time.
            EXPECT_TRUE(previous < 0 || v == previous + 1) << log[i];
            previous = v;
        }
        phases.push_back(phase + " from " + std::to_string(first) + " x" + std::to_string(values));
    }
    // The vertex phases read all 16 vertices. The edge prefetch counts the placeholder and reports
    // 37 values; the two passes that follow start at edge 1 and report 36 under the same maximum.
    const std::vector<std::string> counts = {
        "max:16 from 0 x16", "max:16 from 0 x16", "max:37 from 0 x37", "max:37 from 1 x36",
        "max:37 from 1 x36", "max:2 from 0 x2",   "max:2 from 0 x2",   "max:2 from 0 x2"};
    EXPECT_EQ(phases, counts);
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(FlatprojRun, DeliversEveryEdgeOfEveryObject) {
    FakeHost host(boxes(2));
    ASSERT_EQ(run(host), 0);
    const Scene& s = host.scene();
    std::vector<Line> expected;
    // Object 0 draws with code 1 and object 1 with code 12; ObjectCodesCycleThroughSixteen covers
    // the whole sequence.
    for (int e = 1; e <= 18; ++e)
        expected.push_back(lineOf(s, e, 1, 0));
    for (int e = 19; e <= 36; ++e)
        expected.push_back(lineOf(s, e, 12, 1));
    EXPECT_EQ(host.lines(), expected);
}

// Element members are looked up once per run: the look-ups (and the class references they
// need) stay the same whatever the size of the scene, while the reads, progress steps and lines
// grow with it.
TEST(FlatprojRun, MemberLookupsDoNotGrowWithTheScene) {
    struct Counts {
        int lookups = 0, classes = 0, lines = 0, steps = 0;
    };
    auto countRun = [](int boxCount) {
        FakeHost host(boxes(boxCount));
        EXPECT_EQ(run(host), 0);
        Counts c;
        for (const std::string& call : host.calls()) {
            // rfind with position 0 tests for a prefix; the resulting bool adds 0 or 1.
            c.lookups += call.rfind("GetFieldID ", 0) == 0 || call.rfind("GetMethodID ", 0) == 0;
            c.classes += call.rfind("GetObjectClass ", 0) == 0;
            c.lines += call == "CallVoidMethod addLine";
            c.steps += call.rfind("CallVoidMethod setProgressBarValue ", 0) == 0;
        }
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        return c;
    };
    const Counts one = countRun(1), many = countRun(9);
    EXPECT_EQ(many.lookups, one.lookups);
    EXPECT_EQ(many.classes, one.classes);
    EXPECT_EQ(one.lines, 18);
    EXPECT_EQ(many.lines, 9 * 18);
    // Not nine times exactly, because the placeholder edge is there once whatever the number of
    // boxes. By the phases listed in the first test, one box gives 74 steps and nine give 658,
    // above 8 * 74 = 592.
    EXPECT_GT(many.steps, 8 * one.steps);
}

TEST(FlatprojEdgeNote, ReadsAsPrintfWouldWriteIt) {
    // The values sit on both sides of a change in digit count and at the ends of the range;
    // INT_MIN matters because its negation does not fit an int. The longest text takes 32 bytes
    // with its terminator, so 48 are enough for the expected string.
    for (int edge : {0, 1, 9, 10, 99, 100, 104287, 1 << 30, INT_MAX, -1, INT_MIN}) {
        char expected[48];
        std::snprintf(expected, sizeof expected, "more info for edge[%d]", edge);
        EXPECT_STREQ(hlr::flatproj::edgeNote(edge).text, expected);
    }
}

TEST(FlatprojRun, ObjectCodesCycleThroughSixteen) {
    FakeHost host(boxes(17));
    ASSERT_EQ(run(host), 0);
    // Object i gets i % 16 + 1, except that 2, 4, 8 and 16 are replaced by 12. Seventeen boxes are
    // needed to see the sequence start again at 1.
    const std::vector<int> expected = {1, 12, 3, 12, 5, 6, 7, 12, 9, 10, 11, 12, 13, 14, 15, 12, 1};
    std::vector<int> codes;
    // Takes the code of each object's first line: a line counts only when its object index has
    // reached the size of the list. This works because every object has lines and they arrive in
    // object order.
    for (const Line& l : host.lines())
        if (codes.size() <= static_cast<std::size_t>(l.object)) codes.push_back(l.code);
    EXPECT_EQ(codes, expected);
}

TEST(FlatprojRun, ProjectsTransformedVertices) {
    Scene s;
    s.vertices = {{1, 2, 3}, {4, 0, 0}, {-1, -1, 0}};
    s.edges = {{}, {0, 1, -1, -1, 0}, {1, 2, -1, -1, 0}};
    s.objects = {{-1, 1, 2, 0, 0}};
    // Perspective with w = z: the vertices on z = 0 have no image and land on the origin.
    s.projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    FakeHost host(s);
    ASSERT_EQ(run(host), 0);
    // Vertex 0 has w = 3, so its (1, 2) becomes (1/3, 2/3); vertices 1 and 2 have w = 0. Edge 2
    // joins those two and shrinks to a point at the origin, yet is still delivered.
    const std::vector<Line> expected = {{1.0f / 3, 2.0f / 3, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}};
    ASSERT_EQ(host.lines().size(), 2u);
    // Thirds are rounded, so these are compared with a tolerance; the zeros of the second line
    // must match exactly.
    EXPECT_FLOAT_EQ(host.lines()[0].x1, expected[0].x1);
    EXPECT_FLOAT_EQ(host.lines()[0].y1, expected[0].y1);
    EXPECT_EQ(host.lines()[1], expected[1]);

    // The same scene with an identity projection: x and y arrive unchanged and z is dropped.
    Scene plain = s;
    plain.projection = fakejni::kIdentity;
    FakeHost identity(plain);
    run(identity);
    EXPECT_EQ(identity.lines()[0], (Line{1, 2, 4, 0, 1, 0}));
}

TEST(FlatprojRun, SkipsWhatCannotBeRead) {
    // Edges 0 to 54 and 24 vertices exist here. Edge 2 gets a negative vertex index and edge 3 one
    // past the end, while edge 4 fails when the host is asked for the element.
    Scene s = boxes(3);
    s.edges[2].point1idx = -1;
    s.edges[3].point2idx = 1000;
    s.objects[1].lowerEdgeIdx = 30; // lower above upper: nothing to draw
    s.objects[1].upperEdgeIdx = 29;
    s.objects[2].upperEdgeIdx = 500; // range beyond the edge array
    FakeHost host(s);
    host.failElement(Kind::EdgeArray, 4);
    ASSERT_EQ(run(host), 0);
    std::vector<int> perObject(3, 0);
    for (const Line& l : host.lines())
        ++perObject[l.object];
    EXPECT_EQ(perObject[0], 18 - 3) << "edges 2, 3 and 4 are skipped";
    EXPECT_EQ(perObject[1], 0);
    // The range starts at 37 and is cut at the last existing edge, 54, so the object still gets
    // its 18 lines.
    EXPECT_EQ(perObject[2], 18);
    const auto log = host.progressLog();
    EXPECT_EQ(log.back(), "value:2") << "the empty object still advances the bar";
}

TEST(FlatprojRun, SharedEdgeIsDrawnOncePerObject) {
    Scene s = boxes(2);
    s.objects[1].lowerEdgeIdx = 18; // edge 18 belongs to both ranges
    FakeHost host(s);
    ASSERT_EQ(run(host), 0);
    ASSERT_EQ(host.lines().size(), 18u + 19u);
    EXPECT_EQ(host.lines()[17], lineOf(host.scene(), 18, 1, 0));
    EXPECT_EQ(host.lines()[18], lineOf(host.scene(), 18, 12, 1));
}

TEST(FlatprojRun, AttachmentsStayInTheCacheAndNeverReachTheHost) {
    Scene s = boxes(1);
    s.edges[7].moreInfoPtr = 0x55; // a value this run did not store
    FakeHost host(s);
    ASSERT_EQ(run(host), 0);
    // Every edge must keep the value it had before the run, the preset one included; the loop over
    // the calls also rules out a write that was undone later.
    for (std::size_t e = 0; e < host.scene().edges.size(); ++e)
        EXPECT_EQ(host.scene().edges[e].moreInfoPtr, e == 7 ? 0x55 : 0) << e;
    for (const std::string& call : host.calls())
        EXPECT_NE(call.rfind("SetLongField", 0), 0u);
}

TEST(FlatprojRun, LogStaysEmptySoNoFileIsWritten) {
    // Must come before the run: the log's name is relative, so the check looks in this fresh
    // directory, where no file from an earlier run can be found.
    TempWorkingDir dir;
    FakeHost host(boxes(1));
    ASSERT_EQ(run(host), 0);
    EXPECT_FALSE(std::filesystem::exists("Flatproj.log"));
}

TEST(FlatprojRun, EmptyAndMissingScenes) {
    // An empty scene and one with every array and matrix missing both count as complete runs with
    // status 0.
    FakeHost empty;
    EXPECT_EQ(run(empty), 0);
    EXPECT_TRUE(empty.lines().empty());

    Scene missing = boxes(1);
    missing.nullVertexArray = missing.nullEdgeArray = missing.nullObjectArray = true;
    missing.nullLineArray = missing.nullTransformation = missing.nullProjection = true;
    FakeHost host(missing);
    EXPECT_EQ(run(host), 0);
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(FlatprojCancel, BeforeARunIsIgnored) {
    // A cancel without an active run must not be remembered, or the next run would end with -2.
    FakeHost idle(boxes(1));
    cancel(idle);
    FakeHost host(boxes(1));
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(host.lines().size(), 18u);
}

TEST(FlatprojCancel, DuringAnyPhaseBeforeOutputGivesMinusTwoAndNoLines) {
    for (const char* phase : {"Transforming vertices...", "Getting vertices...", "Getting edges...",
                              "Getting volume objects..."}) {
        FakeHost host(boxes(2));
        // Cancels as soon as the phase announces itself. "Getting edges..." appears twice in a
        // run, so there the request is made again in the second pass if that is reached.
        host.onProgress = [&](const fakejni::ProgressEvent& e) {
            if (e.kind == fakejni::ProgressEvent::Message && e.text == phase) cancel(host);
        };
        EXPECT_EQ(run(host), -2) << phase;
        EXPECT_TRUE(host.lines().empty()) << phase;
    }
}

// Once the projection has begun the run goes through to the end, so the host gets all 36 lines and
// never a part of them.
TEST(FlatprojCancel, DuringTheProjectionIsIgnored) {
    FakeHost host(boxes(2));
    host.onProgress = [&](const fakejni::ProgressEvent& e) {
        if (e.kind == fakejni::ProgressEvent::Message &&
            e.text == "Projecting volume objects to X-Y plane...")
            cancel(host);
    };
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(host.lines().size(), 36u);
}

TEST(FlatprojCancel, AnEdgePassStopsAtTheFirstEdgeAfterTheRequest) {
    FakeHost host(boxes(1));
    // Counting the messages ties the request to value 3 of the first edge pass; the second pass
    // reports values too and must not trigger it.
    int edgePasses = 0;
    host.onProgress = [&](const fakejni::ProgressEvent& e) {
        if (e.kind == fakejni::ProgressEvent::Message && e.text == "Getting edges...") ++edgePasses;
        if (edgePasses == 1 && e.kind == fakejni::ProgressEvent::Value && e.value == 3)
            cancel(host);
    };
    EXPECT_EQ(run(host), -2);
    const auto log = host.progressLog();
    // Searching from the back finds the last edge pass. base() of a reverse iterator points one
    // element further on, here to the entry after the message.
    const auto second = std::find(log.rbegin(), log.rend(), "message:Getting edges...");
    ASSERT_NE(second, log.rend());
    // Second pass: message, maximum, one value (edge 1, the first readable), then the next
    // phase.
    const auto after = second.base();
    // One box has 18 edges and the placeholder, hence 19. The pass reports edge 1 before it
    // notices the request, and later phases still announce themselves.
    EXPECT_EQ(*after, "max:19");
    EXPECT_EQ(*(after + 1), "value:1");
    EXPECT_EQ(*(after + 2), "message:Prefetching Volume-Objects...");
}

TEST(FlatprojActiveRun, SecondRunIsRefusedAndTheFirstCompletes) {
    FakeHost first(boxes(2));
    FakeHost second(boxes(1));
    // Starts as 1, a status no run here returns, so the check below also fails if the callback
    // never started the second run.
    int refused = 1;
    first.onProgress = [&](const fakejni::ProgressEvent& e) {
        if (e.kind == fakejni::ProgressEvent::Message && e.text == "Getting edges...")
            refused = run(second);
    };
    EXPECT_EQ(run(first), 0);
    EXPECT_EQ(refused, -1);
    EXPECT_TRUE(second.calls().empty()) << "the refused run made no call";
    EXPECT_EQ(first.lines().size(), 36u);
    EXPECT_EQ(run(second), 0) << "the slot is free again";
}

TEST(FlatprojActiveRun, MemoryExhaustionEndsTheRunWithMinusOneAndFreesTheSlot) {
    FakeHost host(boxes(2));
    // The exception leaves the callback inside run(), which must turn it into a status and not let
    // it reach the test.
    host.onProgress = [](const fakejni::ProgressEvent& e) {
        if (e.kind == fakejni::ProgressEvent::Message && e.text == "Getting edges...")
            throw std::bad_alloc();
    };
    EXPECT_EQ(run(host), -1);
    EXPECT_TRUE(host.lines().empty());
    EXPECT_EQ(host.liveGlobalRefs(), 0) << "the bridge released its arrays";
    // If the failed run still held the slot, this one would be refused with -1.
    FakeHost next(boxes(1));
    EXPECT_EQ(run(next), 0);
}

TEST(FlatprojEntryPoints, InitDoesNothing) {
    FakeHost host(boxes(1));
    // Drops whatever was recorded before, so that only calls made by init count.
    host.clearRecords();
    init(host);
    EXPECT_TRUE(host.calls().empty());
}
