#include "malformed_scenes.h"
#include "plugin_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using fakejni::FakeHost;
using fakejni::Scene;

namespace {

// Enough boxes that a run lasts long enough to be caught in every phase.
Scene boxRow() {
    std::vector<fakejni::Mesh> meshes;
    for (int i = 0; i < 12; ++i) {
        const float x = 0.7f * static_cast<float>(i), z = -0.5f * static_cast<float>(i % 3);
        meshes.push_back(fakejni::boxMesh({x, 0, z}, {x + 1, 1, z + 1}));
    }
    return fakejni::sceneFromMeshes(meshes);
}

class CancelUnderLoad : public testing::TestWithParam<PluginInfo> {};

// A second thread cancels at a random moment of each run: the run ends cancelled without a
// line, or completes with exactly the drawing of an undisturbed run.
TEST_P(CancelUnderLoad, ARunEndsCancelledOrCompleteWhateverTheMoment) {
    const PluginLibrary& library = PluginLibrary::get(GetParam().name);
    FakeHost reference(boxRow());
    reference.setRecordingCalls(false);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(library.run(reference.env(), reference.caller()), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();

    std::mt19937 random(20261231);
    std::uniform_int_distribution<long> moment(0, span + span / 5);
    int cancelled = 0;
    for (int i = 0; i < 1000; ++i) {
        FakeHost host(boxRow());
        host.setRecordingCalls(false);
        const auto delay = std::chrono::microseconds(moment(random));
        std::thread canceller([&] {
            std::this_thread::sleep_for(delay);
            library.cancel(nullptr, nullptr);
        });
        const int status = library.run(host.env(), host.caller());
        canceller.join();
        ASSERT_TRUE(status == 0 || status == -2) << "run " << i << " status " << status;
        if (status == -2) {
            ++cancelled;
            ASSERT_TRUE(host.lines().empty()) << "run " << i;
        } else {
            ASSERT_EQ(host.lines(), reference.lines()) << "run " << i;
        }
        ASSERT_TRUE(host.errors().empty()) << host.errors().front();
        ASSERT_EQ(host.liveGlobalRefs(), 0);
    }
    RecordProperty("cancelled_runs", cancelled);
}

// While a run is inside its k-th progress call, a run started on another thread is refused at
// once, and the first run still completes with its full drawing.
TEST_P(CancelUnderLoad, ARunStartedWhileOneIsActiveIsRefused) {
    const PluginLibrary& library = PluginLibrary::get(GetParam().name);
    FakeHost reference(boxRow());
    reference.setRecordingCalls(false);
    ASSERT_EQ(library.run(reference.env(), reference.caller()), 0);
    const int events = static_cast<int>(reference.progress().size());
    ASSERT_GT(events, 0);

    for (int k = 0; k < events; k += 1 + events / 25) {
        FakeHost host(boxRow());
        host.setRecordingCalls(false);
        int seen = 0;
        int secondStatus = 1;
        std::size_t secondCalls = 1;
        host.onProgress = [&](const fakejni::ProgressEvent&) {
            if (seen++ != k) return;
            std::thread second([&] {
                FakeHost other(boxRow());
                secondStatus = library.run(other.env(), other.caller());
                secondCalls = other.calls().size() + other.lines().size();
            });
            second.join();
        };
        ASSERT_EQ(library.run(host.env(), host.caller()), 0) << "progress event " << k;
        EXPECT_EQ(secondStatus, -1) << "progress event " << k;
        EXPECT_EQ(secondCalls, 0u) << "progress event " << k;
        EXPECT_EQ(host.lines(), reference.lines()) << "progress event " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, CancelUnderLoad, testing::ValuesIn(builtPlugins()),
                         [](const auto& instance) { return instance.param.name; });

} // namespace
