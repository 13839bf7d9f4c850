#include "malformed_scenes.h"
#include "plugin_library.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using fakejni::FakeHost;
using fakejni::Scene;

namespace {

// Outcomes other than a clean run, where a plug-in's own rules give one. Everything else must
// end with status 0.
const std::map<std::pair<std::string, std::string>, std::set<int>>& otherOutcomes() {
    static const std::map<std::pair<std::string, std::string>, std::set<int>> table = {
        // An occluding edge whose ends cannot be read ends the intersection phase.
        {{"Edgewalk", "EdgeEndBeyondVertices"}, {-6}},
        {{"Edgewalk", "NegativeEdgeEnd"}, {-6}},
        {{"Edgewalk", "EdgeRangeBeyondEdges"}, {-6}},
        {{"Edgewalk", "EdgeRangeIncludingPlaceholder"}, {-6}},
        // The travelling phase fails on an unreadable corner of a front face in a ray cast, on
        // an edge reference out of range, and on edges that no object range gave a record.
        {{"Edgewalk", "NegativeCorner"}, {-1}},
        {{"Edgewalk", "ZeroEdgeReference"}, {-1}},
        {{"Edgewalk", "EdgeRangeInverted"}, {-1}},
        {{"Edgewalk", "NegativeEdgeRange"}, {-1}},
    };
    return table;
}

std::set<int> expectedStatuses(const std::string& plugin, const std::string& scene) {
    const auto it = otherOutcomes().find({plugin, scene});
    return it == otherOutcomes().end() ? std::set<int>{0} : it->second;
}

std::vector<std::int64_t> attachments(const Scene& s) {
    std::vector<std::int64_t> values;
    for (const auto& e : s.edges)
        values.push_back(e.moreInfoPtr);
    for (const auto& t : s.triangles)
        values.push_back(t.moreInfoPtr);
    for (const auto& o : s.objects)
        values.push_back(o.moreInfoPtr);
    return values;
}

using Case = std::tuple<PluginInfo, MalformedScene>;

class MalformedSceneRun : public testing::TestWithParam<Case> {};

TEST_P(MalformedSceneRun, EndsWithItsStatusAndLeavesTheHostClean) {
    const auto& [plugin, malformed] = GetParam();
    const PluginLibrary& library = PluginLibrary::get(plugin.name);
    FakeHost host(malformed.make());
    host.setRecordingCalls(false);
    const auto before = attachments(host.scene());

    library.init(host.env(), host.caller());
    const int status = library.run(host.env(), host.caller());

    EXPECT_TRUE(expectedStatuses(plugin.name, malformed.name).count(status)) << "status " << status;
    if (status != 0) {
        EXPECT_TRUE(host.lines().empty()) << host.lines().size() << " lines";
    }
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    EXPECT_EQ(host.liveGlobalRefs(), 0);
    // A run leaves no attachment of its own behind; what the host had stays or is cleared.
    const auto after = attachments(host.scene());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i] == 0 || after[i] == before[i]) << "attachment " << i;

    FakeHost next(overlappingBoxes());
    EXPECT_EQ(library.run(next.env(), next.caller()), 0) << "the next run fails";
    EXPECT_FALSE(next.lines().empty());
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const PluginInfo& p : builtPlugins())
        for (const MalformedScene& s : malformedScenes())
            cases.emplace_back(p, s);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, MalformedSceneRun, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& instance) {
                             return std::get<0>(instance.param).name + "_" +
                                    std::get<1>(instance.param).name;
                         });

} // namespace
