// Edgewalk's drawings of the scenes a user meets: box grids in the everyday views, parts
// standing on each other, the bundled bracket, scenes far from the origin and the shared test
// models, orthographic and in perspective, each judged by ray casting.

#include "judge.h"
#include "obj_meshes.h"
#include "orbit_views.h"
#include "plugin_library.h"
#include "plugin_runner.h"
#include "reference_scenes.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

using reference::EdgeClass;
using reference::Orbit;

namespace {

constexpr double kPerspective = 45; // degrees

struct Case {
    std::string name;
    std::function<fakejni::Scene()> scene; // null when its file is missing
    Orbit orbit;
    double viewAngle = 0; // 0: orthographic
    reference::Occluders occluders = reference::Occluders::AllTriangles;
    // Lowest precision accepted; allowPiercing lowers it for some cases.
    double precision = 0.995;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::filesystem::path modelsDir() {
    return HLR_SHARED_MODELS_DIR;
}

// Open models: the classic method cannot see through their openings.
bool isOpenModel(const std::string& stem) {
    // Any stem other than these two counts as open, so a model added to the list in allCases is
    // judged with FrontFaces unless it is named here.
    return stem != "cow" && stem != "spot";
}

fakejni::Scene modelScene(const std::filesystem::path& file) {
    // Each file is read once per process and kept under its path. Callers receive a copy, so
    // changing the view or position of a returned scene leaves the stored one as it was read.
    static std::map<std::filesystem::path, fakejni::Scene> read;
    auto found = read.find(file);
    if (found == read.end())
        found = read.emplace(file, fakejni::sceneFromMeshes(reference::readObjMeshes(file))).first;
    return found->second;
}

// Joins scene, orbit and projection into a name, so "stanford-bunny" in orbit "30_20" at 45
// degrees becomes stanford_bunny_30_20_perspective. The angle itself is not part of the name: two
// different angles above 0 for the same scene and orbit would clash, and GoogleTest requires
// unique names.
std::string caseName(const std::string& scene, const Orbit& orbit, double viewAngle) {
    std::string name = scene + "_" + orbit.name + (viewAngle > 0 ? "_perspective" : "");
    // GoogleTest accepts only letters, digits and underscores in parameter names.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Adds one case per pair of orbit and angle, each with its own copy of the scene function.
// Precision is not passed and keeps the default of Case.
void addInViews(std::vector<Case>& cases, const std::string& name,
                const std::function<fakejni::Scene()>& scene, const std::vector<Orbit>& orbits,
                std::initializer_list<double> angles,
                reference::Occluders occluders = reference::Occluders::AllTriangles) {
    for (const Orbit& o : orbits)
        for (double angle : angles)
            cases.push_back({caseName(name, o, angle), scene, o, angle, occluders});
}

// Suzanne's eyes pierce her head, which the classic method cannot see: along the piercing
// curves hidden bits show.
void allowPiercing(std::vector<Case>& cases, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    for (Case& c : cases)
        if (c.name.rfind(prefix, 0) == 0) c.precision = 0.99;
}

// Lists the cases without building a scene: each holds a function that the test calls later, so no
// model file is read while the tests are being registered.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    const std::vector<Orbit>& everyday = reference::everydayOrbits();
    for (int n : {3, 6})
        for (unsigned seed : {1u, 2u, 3u})
            addInViews(cases, "grid" + std::to_string(n) + "_seed" + std::to_string(seed),
                       [n, seed] { return reference::boxGrid(n, seed); }, everyday,
                       {0.0, kPerspective});
    for (double turn : {0.0, 0.5})
        addInViews(cases, turn == 0 ? "block_on_plate" : "block_on_plate_turned",
                   [turn] { return reference::blockOnPlate(turn); }, everyday, {0.0, kPerspective});
    addInViews(cases, "bracket",
               [] { return fakejni::sceneFromMeshes(reference::readObjMeshes(HLR_BRACKET_OBJ)); },
               everyday, {0.0, kPerspective});
    const std::vector<Orbit> oblique = {{"30_20", 30, 20}};
    addInViews(cases, "far_cubes", reference::farCubes, oblique, {0.0, kPerspective});
    addInViews(cases, "small_torus",
               [] {
                   return fakejni::sceneFromMeshes({scenes::torusMesh({0, 0, 0}, 2, 0.8f, 6, 4)});
               },
               {{"30_20", 30, 20}, {"iso", 45, 35.264}, {"low", 10, 5}}, {0.0, kPerspective});
    const std::filesystem::path cow = modelsDir() / "cow.obj";
    // Moved by 10000 along x and drawn only without perspective.
    addInViews(cases, "cow_far", [cow] { return reference::movedAlongX(modelScene(cow), 10000); },
               oblique, {0.0});
    const std::vector<Orbit> modelViews = {
        {"30_20", 30, 20}, {"120_10", 120, 10}, {"m60_45", -60, 45}};
    // Four cases per model: three orthographic views and one in perspective. The orbit 30_20
    // occurs in both groups, and the suffix for perspective keeps the names apart.
    for (const char* stem : {"beetle", "cow", "spot", "stanford-bunny", "suzanne", "teapot"}) {
        const std::filesystem::path file = modelsDir() / (std::string(stem) + ".obj");
        const reference::Occluders occluders = isOpenModel(stem)
                                                   ? reference::Occluders::FrontFaces
                                                   : reference::Occluders::AllTriangles;
        auto scene = [file] { return modelScene(file); };
        addInViews(cases, stem, scene, modelViews, {0.0}, occluders);
        addInViews(cases, stem, scene, oblique, {kPerspective}, occluders);
    }
    // Has to follow the loop above, since it changes only cases already in the list.
    allowPiercing(cases, "suzanne");
    return cases;
}

class EdgewalkDrawing : public testing::TestWithParam<Case> {};

// Runs the plug-in on one scene and view and has the judge compare the lines with the ray-cast
// visibility. Precision falls when hidden or stray lines are drawn, recall when visible edges are
// missing, so the two limits together cover both halves of the test's name.
TEST_P(EdgewalkDrawing, ShowsEveryVisibleEdgeAndNothingHidden) {
    const Case& c = GetParam();
    fakejni::Scene base = c.scene();
    if (base.vertices.empty()) GTEST_SKIP() << "model file missing (see tests/reference)";
    const fakejni::Scene s =
        reference::withView(base, reference::orbitView(base, c.orbit, c.viewAngle));
    const reference::PluginRun run =
        reference::runPlugin(PluginLibrary::get("Edgewalk").runEntry(), s);
    // A failed run ends the test here, before its lines are judged.
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.hostErrors.empty());
    // The lines arrive enlarged, so the judge needs the frame computed from the same scene to
    // bring them back to the projected plane. Smoothing angle is 30 degrees.
    const reference::JudgeReport r =
        reference::judgeDrawing(s, run.lines, 30, reference::enlargedFrame(s), c.occluders);
    // Smooth edges are named here because recall() without arguments leaves them out.
    const double recall =
        r.recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease, EdgeClass::Smooth});
    // Recorded properties go into the XML report, so the figures can be read there for passing
    // cases too.
    RecordProperty("precision", std::to_string(r.precision()));
    RecordProperty("recall", std::to_string(recall));
    int negative = 0;
    // Counts the lines with code 10; a single one fails the test.
    for (const fakejni::Line& l : run.lines)
        negative += l.code == 10;
    RecordProperty("negative", std::to_string(negative));
    EXPECT_GE(r.precision(), c.precision) << r.summary();
    EXPECT_GE(recall, 0.99) << r.summary();
    EXPECT_EQ(negative, 0);
}

INSTANTIATE_TEST_SUITE_P(UserScenes, EdgewalkDrawing, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& instance) {
                             return instance.param.name;
                         });

} // namespace
