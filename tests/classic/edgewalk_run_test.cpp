/*
 * Runs the whole engine through its plugin entry points against a fake host and checks what the
 * host is left with: the returned status, the lines delivered, the progress messages and the
 * moreInfoPtr values on the scene. Progress callbacks are the way to act in the middle of a run,
 * whether to cancel it or to start another. Status 0 is success; a failed or cancelled run must
 * deliver no lines and still clean up.
 */
#include "fake_host.h"
#include "plugin_entries.h"
#include "scenes.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using fakejni::FakeHost;
using fakejni::Kind;
using fakejni::Scene;
using fakejni::sceneFromMeshes;

namespace {

using fakejni::entries::cancel;
using fakejni::entries::init;
using fakejni::entries::run;

// A moreInfoPtr of 0 means that nothing is attached; any other value would outlive the run that
// stored it.
void expectNothingAttached(const Scene& s) {
    for (const auto& e : s.edges)
        EXPECT_EQ(e.moreInfoPtr, 0);
    for (const auto& t : s.triangles)
        EXPECT_EQ(t.moreInfoPtr, 0);
    for (const auto& o : s.objects)
        EXPECT_EQ(o.moreInfoPtr, 0);
}

bool hasMessage(const FakeHost& host, const std::string& text) {
    const auto m = host.progressMessages();
    return std::find(m.begin(), m.end(), text) != m.end();
}

} // namespace

TEST(EdgewalkRun, SecondRunWhileOneIsActiveIsRefused) {
    FakeHost host(scenes::obliqueBoxBeforeAnother());
    int inner = 0;
    bool tried = false;
    host.onProgress = [&](const fakejni::ProgressEvent&) {
        // The flag is set before the nested run, so progress posted by that run cannot start a
        // third one.
        if (tried) return;
        tried = true;
        const std::size_t before = host.progress().size();
        // The outer run is still inside its progress callback here, so it counts as active and the
        // nested one has to return -1.
        inner = run(host);
        EXPECT_EQ(host.progress().size(), before); // the refused run reads nothing
    };
    EXPECT_EQ(run(host), 0);
    EXPECT_EQ(inner, -1);
    EXPECT_TRUE(host.errors().empty());
}

TEST(EdgewalkRun, FailedAndCancelledRunsDeliverNothingAndDetachEverything) {
    // The status is -6 for the edge, -1 for the object and -2 for either cancellation. A refused
    // second run also returns -1, so that value does not identify one cause by itself.
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> setUp;
        int status;
    } cases[] = {
        {"unreadable occluding edge", [](FakeHost& h) { h.failElement(Kind::EdgeArray, 20); }, -6},
        {"unreadable object", [](FakeHost& h) { h.failElement(Kind::ObjectArray, 1); }, -1},
        {"cancelled while updating",
         [](FakeHost& h) {
             h.onProgress = [&h](const fakejni::ProgressEvent& e) {
                 if (e.kind == fakejni::ProgressEvent::Message &&
                     e.text == "Updating volume objects...")
                     cancel(h);
             };
         },
         -2},
        {"cancelled while intersecting",
         [](FakeHost& h) {
             h.onProgress = [&h](const fakejni::ProgressEvent& e) {
                 if (e.kind == fakejni::ProgressEvent::Message &&
                     e.text.rfind("Calculating intersections", 0) == 0)
                     cancel(h);
             };
         },
         -2},
    };
    for (const Case& c : cases) {
        FakeHost host(scenes::obliqueBoxBeforeAnother());
        c.setUp(host);
        EXPECT_EQ(run(host), c.status) << c.name;
        EXPECT_TRUE(host.lines().empty()) << c.name;
        EXPECT_TRUE(hasMessage(host, "Destructing object-infos...")) << c.name;
        EXPECT_TRUE(hasMessage(host, "Destructing edge-infos...")) << c.name;
        expectNothingAttached(host.scene());
        EXPECT_TRUE(host.errors().empty()) << c.name << ": " << host.errors().front();
    }
}

TEST(EdgewalkRun, ForeignAttachmentsAreNeitherTrustedNorLeftBehind) {
    Scene scene = scenes::obliqueBoxBeforeAnother();
    // This run stored neither value, so it must not take them for records of its own; it succeeds
    // and the triangles end at 0.
    for (auto& t : scene.triangles)
        t.moreInfoPtr = 3;
    for (auto& e : scene.edges)
        e.moreInfoPtr = 7;
    FakeHost host(scene);
    EXPECT_EQ(run(host), 0);
    for (const auto& t : host.scene().triangles)
        EXPECT_EQ(t.moreInfoPtr, 0);
    EXPECT_TRUE(host.errors().empty());
}

TEST(EdgewalkRun, SceneWithoutEdgesFinishesWithoutLines) {
    // Edge numbering starts at 1, so an array of length 1 holds just the unused slot 0 and is as
    // empty as one of length 0.
    for (int edges : {0, 1}) {
        Scene scene;
        scene.edges.resize(edges);
        FakeHost host(scene);
        EXPECT_EQ(run(host), 0) << edges;
        EXPECT_TRUE(host.lines().empty());
    }
}

TEST(EdgewalkRun, CreatesNoLogOrPlotFile) {
    TempWorkingDir dir;
    FakeHost host(scenes::obliqueBoxBeforeAnother());
    init(host);
    ASSERT_EQ(run(host), 0);
    // The names are looked up in the temporary directory, which is why dir comes before init and
    // run.
    for (const char* name : {"Edgewalk.log", "Edgewalk.plt", "Edgewalk_org.plt"})
        EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
}

TEST(EdgewalkRun, ProgressPhasesOfASuccessfulRun) {
    FakeHost host(scenes::obliqueBoxBeforeAnother());
    ASSERT_EQ(run(host), 0);
    // The complete list is compared, in order, so a new or moved phase message has to be entered
    // here. The 36 edges are 18 for each of the two objects.
    const std::vector<std::string> expected = {"Transforming vertices...",
                                               "Prefetching Volume-Objects...",
                                               "Prefetching edges...",
                                               "Updating volume objects...",
                                               "Calculating intersections of 36 edges in 2 objects",
                                               "Traveling edges...",
                                               "Output of visible lines...",
                                               "Output of *all* lines...",
                                               "Destructing object-infos...",
                                               "Destructing edge-infos..."};
    EXPECT_EQ(host.progressMessages(), expected);
    expectNothingAttached(host.scene());
}

TEST(EdgewalkRun, CancelAfterTheFirstVisitedTriangleDeliversNothing) {
    FakeHost host(scenes::obliqueBoxBeforeAnother());
    bool travelling = false;
    host.onProgress = [&](const fakejni::ProgressEvent& e) {
        // Each message sets the flag anew, so it is true just during the travelling phase; without
        // it a value of 1 from an earlier phase could cancel the run too soon.
        if (e.kind == fakejni::ProgressEvent::Message) travelling = e.text == "Traveling edges...";
        if (travelling && e.kind == fakejni::ProgressEvent::Value && e.value == 1) cancel(host);
    };
    EXPECT_EQ(run(host), -2);
    EXPECT_TRUE(host.lines().empty());
    const auto m = host.progressMessages();
    // Guards the index m.size() - 2 below, which is unsigned and would wrap round on a shorter
    // list.
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], "Destructing object-infos...");
    EXPECT_EQ(m.back(), "Destructing edge-infos...");
    expectNothingAttached(host.scene());
}

TEST(EdgewalkRun, SmallSceneIsDrawnEnlarged) {
    // Largest coordinate 500: everything is drawn four times as large.
    FakeHost host(sceneFromMeshes({scenes::triangle({0, 0, 0}, {500, 0, 0}, {0, 250, 0})}));
    ASSERT_EQ(run(host), 0);
    // The 250 grows by the same factor, to 1000; the three lines follow the outline from corner to
    // corner and return to (0, 0).
    std::vector<fakejni::Line> expected = {
        {0, 0, 2000, 0, 2, 0}, {2000, 0, 0, 1000, 2, 0}, {0, 1000, 0, 0, 2, 0}};
    EXPECT_EQ(host.lines(), expected);
}

TEST(EdgewalkRun, AFaultyObjectDoesNotHideTheRestOfTheScene) {
    // Object 0 faces away; object 1, apart from it, is a lone front triangle drawn whole.
    struct Case {
        const char* name;
        std::function<void(Scene&)> spoil;
    } cases[] = {
        {"an edge that cannot be read", [](Scene& s) { s.edges[2].point2idx = 999; }},
        {"more triangles declared than the chain holds",
         [](Scene& s) { s.objects[0].numTriangles = 5; }},
    };
    for (const Case& c : cases) {
        // The reversed triangle draws nothing of its own, so three lines, all marked object 1,
        // show that its fault stayed confined to it. Point 999 lies far outside the six vertices,
        // and object 0 has one triangle where 5 are declared.
        Scene scene = sceneFromMeshes(
            {scenes::reversed(scenes::triangle({2000, 2000, 0}, {3000, 2000, 0}, {2000, 3000, 0})),
             scenes::triangle({5000, 2000, 0}, {6000, 2000, 0}, {5000, 3000, 0})});
        c.spoil(scene);
        FakeHost host(scene);
        EXPECT_EQ(run(host), 0) << c.name;
        EXPECT_EQ(host.lines().size(), 3u) << c.name;
        for (const fakejni::Line& l : host.lines())
            EXPECT_EQ(l.object, 1) << c.name;
        EXPECT_TRUE(host.errors().empty()) << c.name;
    }
}
