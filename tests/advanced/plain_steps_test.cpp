// The plug-in against a build of itself in which every speed-up is replaced by the plain step it
// stands for: both must draw the same lines and report the same counts, run for run. The scenes
// are those the speed-ups find hardest: views along an axis (as a host computes them, with
// rounding off the axis), where faces are seen edge-on and touching boxes share outlines.

#include "captured_stdout.h"
#include "fake_host.h"
#include "plugin_library.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using fakejni::FakeHost;
using fakejni::Scene;

namespace {

const PluginLibrary& shortcuts() {
    static const PluginLibrary library(PluginInfo{"Occludix", OCCLUDIX_LIBRARY});
    return library;
}

const PluginLibrary& plain() {
    static const PluginLibrary library(PluginInfo{"OccludixPlain", OCCLUDIX_PLAIN_LIBRARY});
    return library;
}

struct Drawing {
    int status;
    std::vector<fakejni::Line> lines;
    std::vector<std::string> console; // without the timing line
};

Drawing draw(const PluginLibrary& library, const Scene& scene) {
    FakeHost host(scene);
    host.setRecordingCalls(false);
    CapturedStdout stdoutCapture;
    const int status = library.run(host.env(), host.caller());
    const std::string out = stdoutCapture.text();
    Drawing d{status, host.lines(), {}};
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        if (line.rfind("Occludix took ", 0) != 0) d.console.push_back(line);
    }
    return d;
}

::testing::AssertionResult drawsAlike(const Scene& scene) {
    const Drawing fast = draw(shortcuts(), scene);
    const Drawing slow = draw(plain(), scene);
    if (fast.status != 0 || slow.status != 0)
        return ::testing::AssertionFailure() << "status " << fast.status << " / " << slow.status;
    if (fast.console != slow.console) {
        auto failure = ::testing::AssertionFailure() << "console differs:";
        for (std::size_t i = 0; i < std::max(fast.console.size(), slow.console.size()); ++i) {
            const std::string a = i < fast.console.size() ? fast.console[i] : "";
            const std::string b = i < slow.console.size() ? slow.console[i] : "";
            if (a != b) failure << "\n  '" << a << "' / plain '" << b << "'";
        }
        return failure;
    }
    if (fast.lines.size() != slow.lines.size())
        return ::testing::AssertionFailure()
               << fast.lines.size() << " lines, plain " << slow.lines.size();
    for (std::size_t i = 0; i < fast.lines.size(); ++i)
        if (!(fast.lines[i] == slow.lines[i]))
            return ::testing::AssertionFailure() << "line " << i << " differs";
    return ::testing::AssertionSuccess();
}

// The host's view-to-scene matrix for azimuth and elevation in degrees, computed as the host
// computes it (so that a view along an axis keeps the rounding of cos 90°).
fakejni::Matrix orbit(double azimuth, double elevation) {
    const double a = azimuth * std::numbers::pi / 180.0, e = elevation * std::numbers::pi / 180.0;
    const double back[3] = {std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e)};
    const bool vertical = std::abs(std::cos(e)) < 1e-12;
    const double up[3] = {vertical ? -std::sin(a) * std::copysign(1.0, e) : 0.0,
                          vertical ? std::cos(a) * std::copysign(1.0, e) : 0.0,
                          vertical ? 0.0 : 1.0};
    double right[3] = {up[1] * back[2] - up[2] * back[1], up[2] * back[0] - up[0] * back[2],
                       up[0] * back[1] - up[1] * back[0]};
    const double n = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
    for (double& r : right)
        r /= n;
    const double top[3] = {back[1] * right[2] - back[2] * right[1],
                           back[2] * right[0] - back[0] * right[2],
                           back[0] * right[1] - back[1] * right[0]};
    return {right[0], top[0], back[0], 0, right[1], top[1], back[1], 0,
            right[2], top[2], back[2], 0, 0,        0,      0,       1};
}

// Boxes on a coarse grid, so that faces line up, touch and are seen edge-on along the axes.
Scene randomBoxes(std::mt19937& random) {
    std::uniform_int_distribution<int> count(2, 7), corner(-4, 3), size(1, 3);
    std::vector<fakejni::Mesh> boxes;
    for (int n = count(random); n > 0; --n) {
        const float x = corner(random) * 0.25f, y = corner(random) * 0.25f,
                    z = corner(random) * 0.25f;
        boxes.push_back(
            fakejni::boxMesh({x, y, z}, {x + size(random) * 0.25f, y + size(random) * 0.25f,
                                         z + size(random) * 0.25f}));
    }
    return fakejni::sceneFromMeshes(boxes);
}

// A cube whose front face covers the origin, and beside it a plate seen exactly edge-on, lying
// in the cube's quadrant of the view but apart from its outline, and behind its front face.
Scene plateBesideCube() {
    const fakejni::Mesh plate{
        {{0.7f, 0.2f, -0.5f}, {1.2f, 0.2f, -0.5f}, {1.2f, 0.2f, 0.3f}, {0.7f, 0.2f, 0.3f}},
        {{0, 1, 2}, {0, 2, 3}}};
    return fakejni::sceneFromMeshes(
        {fakejni::boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), plate});
}

// A cube and a triangle far outside the scene's box, whose edges the host left out: normalised,
// its corners lie beyond the clipper's grid. In front of the cube or behind it.
Scene cubeAndFarTriangle(float z) {
    const fakejni::Mesh far{{{2e11f, 1e11f, z}, {3e11f, 1e11f, z}, {2e11f, 2e11f, z}}, {{0, 1, 2}}};
    Scene s = fakejni::sceneFromMeshes(
        {fakejni::boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), far});
    s.edges.resize(s.objects[1].lowerEdgeIdx);
    s.objects[1].lowerEdgeIdx = 0;
    s.objects[1].upperEdgeIdx = -1;
    return s;
}

// A cube with facets that repeat a corner (the first, the second or the third repeating one
// before it), whose corners coincide, or that are seen edge-on: the facet build drops them as
// the plain build does, and culls the rest alike.
Scene cubeWithDegenerateFacets() {
    fakejni::Mesh cube = fakejni::boxMesh({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    const int n = static_cast<int>(cube.vertices.size());
    cube.vertices.push_back({0.2f, 0.1f, 0.9f});
    cube.vertices.push_back({0.2f, 0.1f, 0.9f}); // the same point again
    cube.vertices.push_back({0.2f, 0.1f, 0.1f}); // below it: seen edge-on with it
    for (const std::array<int, 3>& t : std::vector<std::array<int, 3>>{
             {0, 0, 1}, {0, 1, 1}, {1, 2, 1}, {3, 3, 3}, {n, n + 1, 0}, {n, n + 2, 0}})
        cube.triangles.push_back(t);
    return fakejni::sceneFromMeshes({cube});
}

// Outlines the clipper returns no contours for are dropped at the first step whose front shares
// a quadrant with them, and an outline beyond its grid empties every split it clips.
TEST(PlainSteps, OutlinesWithoutAreaOnTheGridGoAsInThePlainSteps) {
    struct Case {
        std::string name;
        Scene scene;
    };
    const std::vector<Case> cases = {
        {"edge-on plate beside a cube", plateBesideCube()},
        {"far triangle behind a cube", cubeAndFarTriangle(-3.0f)},
        {"far triangle in front of a cube", cubeAndFarTriangle(3.0f)},
        {"cube with degenerate facets", cubeWithDegenerateFacets()},
    };
    for (const Case& c : cases)
        for (const bool cull : {true, false}) {
            SCOPED_TRACE(c.name + (cull ? ", culling" : ", no culling"));
            Scene s = c.scene;
            s.cullBackfaces = cull;
            EXPECT_TRUE(drawsAlike(s));
        }
}

TEST(PlainSteps, EdgeOnPlateIsNotShown) {
    for (const bool cull : {true, false}) {
        SCOPED_TRACE(cull ? "culling" : "no culling");
        Scene s = plateBesideCube();
        s.cullBackfaces = cull;
        const Drawing d = draw(shortcuts(), s);
        // Only the cube's front face is shown: its sides and the plate are seen edge-on, its back
        // is hidden.
        EXPECT_NE(
            std::find(d.console.begin(), d.console.end(), "Number of display list polygons: 2"),
            d.console.end());
        EXPECT_NE(std::find(d.console.begin(), d.console.end(),
                            "Computing contour & material edges for 1 shapes finished!"),
                  d.console.end());
    }
}

TEST(PlainSteps, AxisViewsOfRandomBoxesDrawAsThePlainSteps) {
    struct View {
        double azimuth, elevation;
    };
    const View views[] = {{0, 0}, {90, 0}, {180, 0}, {270, 0}, {0, 90}, {90, -90}};
    std::mt19937 random(1717);
    for (int n = 0; n < 120; ++n) {
        Scene s = randomBoxes(random);
        const View& v = views[n % 6];
        s.transformation = orbit(v.azimuth, v.elevation);
        s.smoothingAngle = n % 2 ? 30.0 : 0.0;
        s.checkPenetrations = n % 3 == 0;
        for (const bool cull : {true, false}) {
            s.cullBackfaces = cull;
            ASSERT_TRUE(drawsAlike(s)) << "scene " << n << (cull ? " culling" : " no culling");
        }
    }
}

// Spheres pierced by slabs: a slab's large face comes first in the depth order, and the many
// sphere pieces inside it that lie in front of it then cut that step's inside list one after the
// other, through the list's grid.
TEST(PlainSteps, SpheresThroughSlabsDrawAsThePlainSteps) {
    std::vector<fakejni::Mesh> meshes;
    for (int i = 0; i < 2; ++i) {
        const float x = 1.2f * static_cast<float>(i);
        meshes.push_back(scenes::icoSphereMesh({x, 0.8f, 0.0f}, 0.9f, 3));
        meshes.push_back(fakejni::boxMesh({x - 1, 0, -0.2f}, {x + 1, 1, 0.2f}));
    }
    const Scene base = fakejni::sceneFromMeshes(meshes);
    struct View {
        double azimuth, elevation;
    };
    for (const View& v : {View{30, 20}, View{0, 0}, View{200, -35}})
        for (const double angle : {0.0, 30.0}) {
            SCOPED_TRACE("view " + std::to_string(v.azimuth) + ", " + std::to_string(v.elevation) +
                         ", smoothing " + std::to_string(angle));
            Scene s = base;
            s.transformation = orbit(v.azimuth, v.elevation);
            s.smoothingAngle = angle;
            EXPECT_TRUE(drawsAlike(s));
        }
}

} // namespace
