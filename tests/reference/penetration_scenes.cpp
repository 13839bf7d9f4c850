#include "penetration_scenes.h"

#include "scenes.h"
#include "view_math.h"

#include <cmath>
#include <numbers>
#include <random>

namespace reference {
namespace {

// Uniform in [lo, hi) from the generator's raw output, which is the same on every platform
// (the standard distributions are not).
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    double operator()(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(engine_()) / 4294967296.0);
    }

private:
    std::mt19937 engine_;
};

// Rotation about z by yaw, then about y by pitch, then about x by roll, then a move.
struct Placement {
    double yaw, pitch, roll;
    Point3 offset;

    Point3 apply(const Point3& p) const {
        const double cy = std::cos(yaw), sy = std::sin(yaw);
        const double cp = std::cos(pitch), sp = std::sin(pitch);
        const double cr = std::cos(roll), sr = std::sin(roll);
        Point3 q = {p[0], cr * p[1] - sr * p[2], sr * p[1] + cr * p[2]};
        q = {cp * q[0] + sp * q[2], q[1], -sp * q[0] + cp * q[2]};
        q = {cy * q[0] - sy * q[1], sy * q[0] + cy * q[1], q[2]};
        return q + offset;
    }
};

fakejni::Mesh placed(fakejni::Mesh mesh, const Placement& where) {
    for (auto& v : mesh.vertices) {
        const Point3 p = where.apply({v[0], v[1], v[2]});
        v = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    }
    return mesh;
}

// A direction of the long axis (along x before placing) that leaves the inner solid through
// two opposite sides, turned about its own axis, and an offset from the centre.
Placement piercing(Dice& dice, double maxOffset) {
    return {dice(-0.6, 0.6),
            dice(-0.45, 0.45),
            dice(0.0, 2.0 * std::numbers::pi),
            {0.0, dice(-maxOffset, maxOffset), dice(-maxOffset, maxOffset)}};
}

} // namespace

fakejni::Scene boxThroughCube(unsigned seed) {
    Dice dice(seed);
    const float w = static_cast<float>(dice(0.2, 0.45)), h = static_cast<float>(dice(0.2, 0.45));
    const fakejni::Mesh beam = fakejni::boxMesh({-2.2f, -w, -h}, {2.2f, w, h});
    fakejni::Scene s = fakejni::sceneFromMeshes(
        {fakejni::boxMesh({-1, -1, -1}, {1, 1, 1}), placed(beam, piercing(dice, 0.4))});
    s.checkPenetrations = true;
    return s;
}

fakejni::Scene cylinderThroughSphere(unsigned seed) {
    Dice dice(seed);
    const float r = static_cast<float>(dice(0.25, 0.45));
    // The cylinder's axis is z; lay it along x first, so that the placement turns it like the
    // beam.
    fakejni::Mesh rod =
        placed(scenes::cylinderMesh(r, 1.9f, 24), {0.0, 0.5 * std::numbers::pi, 0.0, {}});
    fakejni::Scene s = fakejni::sceneFromMeshes(
        {scenes::uvSphereMesh({0, 0, 0}, 1.0f, 24, 12), placed(rod, piercing(dice, 0.35))});
    s.checkPenetrations = true;
    return s;
}

} // namespace reference
