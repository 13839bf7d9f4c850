// Occludix's drawings of solids piercing each other, made with checkPenetrations on, judged by
// ray casting with the curves where the solids' surfaces cross as part of what must be drawn.
// Each case records its figures as test properties (see scripts/judged_figures.py).

#include "judge.h"
#include "penetration_scenes.h"
#include "plugin_library.h"
#include "plugin_runner.h"
#include "standard_views.h"

#include <gtest/gtest.h>

#include <string>

using reference::EdgeClass;

namespace {

// One test instance; the scene and view are names that the test body looks up again.
struct PenetrationCase {
    std::string scene;
    unsigned seed;
    std::string view;
};

// GoogleTest finds this by overload and uses it to print the parameter in its messages.
void PrintTo(const PenetrationCase& c, std::ostream* os) {
    *os << c.scene << " " << c.seed << " " << c.view;
}

// In degrees, given both to the plug-in through the scene and to the judge, so that both decide
// creases by the same angle.
constexpr double kSmoothingAngle = 30.0;

class PenetrationDrawing : public testing::TestWithParam<PenetrationCase> {};

TEST_P(PenetrationDrawing, DrawsTheVisibleEdgesAndCrossingCurves) {
    const PenetrationCase& c = GetParam();
    fakejni::Scene base;
    // The names come from this same table in allCases(); a name without a match would leave base
    // empty.
    for (const reference::PenetrationScene& p : reference::kPenetrationScenes)
        if (p.name == c.scene) base = p.make(c.seed);
    base.smoothingAngle = kSmoothingAngle;
    reference::View view;
    for (const reference::View& v : reference::standardViews(base))
        if (v.name == c.view) view = v;
    const fakejni::Scene s = reference::withView(base, view);

    const reference::PluginRun run =
        reference::runPlugin(PluginLibrary::get("Occludix").runEntry(), s);
    // A failed run ends the test here, so it records no figures.
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.hostErrors.empty());
    // Lines with other codes are dropped before judging and count neither for nor against the
    // drawing.
    const reference::JudgeReport r =
        reference::judgeDrawing(s, reference::linesWithCodes(run.lines, {2, 4}), kSmoothingAngle,
                                reference::normalisedFrame(s));
    // The classes are listed because recall() without arguments leaves crossings out, and here a
    // missing crossing curve must lower the figure.
    const double recall = r.recall(
        {EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease, EdgeClass::Crossing});
    RecordProperty("precision", std::to_string(r.precision()));
    RecordProperty("recall", std::to_string(recall));
    EXPECT_GE(r.precision(), 0.995) << r.summary();
    EXPECT_GE(recall, 0.99) << r.summary();
}

std::vector<PenetrationCase> allCases() {
    std::vector<PenetrationCase> cases;
    // 20 seeds times 3 views make 60 cases for each scene.
    for (const reference::PenetrationScene& p : reference::kPenetrationScenes)
        for (unsigned seed = 1; seed <= 20; ++seed)
            for (const char* view : {"front-right-above", "low-right", "perspective-front-left"})
                cases.push_back({p.name, seed, view});
    return cases;
}

std::string caseName(const testing::TestParamInfo<PenetrationCase>& info) {
    std::string name =
        info.param.scene + "_" + std::to_string(info.param.seed) + "_" + info.param.view;
    // GoogleTest accepts only letters, digits and underscores in parameter names, so the view
    // "low-right" ends up as "low_right".
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Occludix, PenetrationDrawing, testing::ValuesIn(allCases()), caseName);

} // namespace
