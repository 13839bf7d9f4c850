// The hidden-line plug-ins' drawings of every generated scene in every standard view, judged by
// ray casting. Each case records its figures as test properties, so a run with
// --gtest_output=xml gives the table per scene.

#include "judge.h"
#include "plugin_library.h"
#include "plugin_runner.h"
#include "reference_scenes.h"
#include "standard_views.h"

#include <gtest/gtest.h>

#include <tuple>

using reference::EdgeClass;

namespace {

struct Judged {
    std::string plugin;
    std::string scene;
    std::string view;
    double smoothingAngle;
};

void PrintTo(const Judged& j, std::ostream* os) {
    *os << j.plugin << " " << j.scene << " " << j.view << " " << j.smoothingAngle;
}

struct Figures {
    double precision;
    double recall;
    std::string summary;
};

// What each plug-in draws and how its drawing is framed and measured: Occludix's contour and
// material lines against silhouettes, borders and creases; Edgewalk's lines against every
// visible edge on a front face.
Figures judge(const std::string& plugin, const fakejni::Scene& s,
              const std::vector<fakejni::Line>& lines, double smoothingAngle) {
    if (plugin == "Occludix") {
        const reference::JudgeReport r =
            reference::judgeDrawing(s, reference::linesWithCodes(lines, {2, 4}), smoothingAngle,
                                    reference::normalisedFrame(s));
        return {r.precision(),
                r.recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease}),
                r.summary()};
    }
    const reference::JudgeReport r =
        reference::judgeDrawing(s, lines, smoothingAngle, reference::enlargedFrame(s));
    return {
        r.precision(),
        r.recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease, EdgeClass::Smooth}),
        r.summary()};
}

class JudgedDrawing : public testing::TestWithParam<Judged> {};

TEST_P(JudgedDrawing, DrawsWhatIsVisibleAndNothingElse) {
    const Judged& j = GetParam();
    fakejni::Scene base;
    for (const auto& [name, scene] : reference::canonicalScenes())
        if (name == j.scene) base = scene;
    base.smoothingAngle = j.smoothingAngle;
    reference::View view;
    for (const reference::View& v : reference::standardViews(base))
        if (v.name == j.view) view = v;
    const fakejni::Scene s = reference::withView(base, view);

    const reference::PluginRun run =
        reference::runPlugin(PluginLibrary::get(j.plugin).runEntry(), s);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.hostErrors.empty());
    const Figures f = judge(j.plugin, s, run.lines, j.smoothingAngle);
    RecordProperty("precision", std::to_string(f.precision));
    RecordProperty("recall", std::to_string(f.recall));
    EXPECT_GE(f.precision, 0.99) << f.summary;
    EXPECT_GE(f.recall, 0.98) << f.summary;
}

std::vector<Judged> allCases() {
    std::vector<Judged> cases;
    for (const PluginInfo& p : builtPlugins()) {
        if (p.name == "Flatproj") continue; // draws hidden edges by design
        for (const auto& [name, scene] : reference::canonicalScenes()) {
            // The classic method finds no penetrations: edges inside another solid stay drawn.
            if (p.name == "Edgewalk" && name == "interpenetrating") continue;
            for (const reference::View& v : reference::standardViews(scene))
                for (double smoothing : {0.0, 30.0})
                    cases.push_back({p.name, name, v.name, smoothing});
        }
    }
    return cases;
}

std::string caseName(const testing::TestParamInfo<Judged>& info) {
    std::string name = info.param.plugin + "_" + info.param.scene + "_" + info.param.view + "_" +
                       std::to_string(static_cast<int>(info.param.smoothingAngle));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(HiddenLinePlugins, JudgedDrawing, testing::ValuesIn(allCases()), caseName);

} // namespace
