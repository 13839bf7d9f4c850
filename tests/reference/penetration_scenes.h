#pragma once

// Generated scenes of solids that pierce each other, for judging drawings made with
// checkPenetrations on. Each seed places the piercing solid differently; every scene is made
// of closed, outward-oriented meshes, so the only lines besides the solids' own edges are the
// curves where their surfaces cross.

#include "fake_host.h"

#include <array>
#include <string>

namespace reference {

// A long box through a cube, at an angle and off the cube's centre.
fakejni::Scene boxThroughCube(unsigned seed);
// A cylinder through a sphere, at an angle and off the sphere's centre.
fakejni::Scene cylinderThroughSphere(unsigned seed);

struct PenetrationScene {
    std::string name;
    fakejni::Scene (*make)(unsigned seed);
};
inline const std::array<PenetrationScene, 2> kPenetrationScenes = {{
    {"box-through-cube", boxThroughCube},
    {"cylinder-through-sphere", cylinderThroughSphere},
}};

} // namespace reference
