#include "malformed_scenes.h"
#include "plugin_library.h"

#include <gtest/gtest.h>

using fakejni::FakeHost;

namespace {

class RepeatedRuns : public testing::TestWithParam<PluginInfo> {};

// Leaks show up under the leak sanitizer at exit; here every run must also hand back the same
// drawing and leave no attachment or global reference behind.
TEST_P(RepeatedRuns, TwoHundredRunsGiveTheSameDrawingAndLeaveNothingBehind) {
    const PluginLibrary& library = PluginLibrary::get(GetParam().name);
    std::vector<fakejni::Line> first;
    for (int i = 0; i < 200; ++i) {
        FakeHost host(overlappingBoxes());
        host.setRecordingCalls(false);
        ASSERT_EQ(library.run(host.env(), host.caller()), 0) << "run " << i;
        if (i == 0) first = host.lines();
        ASSERT_EQ(host.lines(), first) << "run " << i;
        ASSERT_EQ(host.liveGlobalRefs(), 0) << "run " << i;
        for (const auto& e : host.scene().edges)
            ASSERT_EQ(e.moreInfoPtr, 0) << "run " << i;
        for (const auto& t : host.scene().triangles)
            ASSERT_EQ(t.moreInfoPtr, 0) << "run " << i;
        for (const auto& o : host.scene().objects)
            ASSERT_EQ(o.moreInfoPtr, 0) << "run " << i;
    }
    EXPECT_FALSE(first.empty());
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, RepeatedRuns, testing::ValuesIn(builtPlugins()),
                         [](const auto& instance) { return instance.param.name; });

} // namespace
