#pragma once

// The generated scenes of closed solids on which hidden-line drawings are judged. Matrices are
// identity; combine with standardViews()/withView() for the views.

#include "fake_host.h"

#include <string>
#include <vector>

namespace reference {

struct NamedScene {
    std::string name;
    fakejni::Scene scene;
};

// Three boxes of different sizes, apart from each other.
fakejni::Scene separateBoxes();
// A box floating just above a large slab: from above it hides part of the slab, from below the
// slab hides part of it.
fakejni::Scene boxHidingBox();
// A UV sphere, an ico sphere and a small box, partly in front of each other.
fakejni::Scene spheres();
// One torus, tilted so that the ring hides part of itself from most views.
fakejni::Scene torus();
// A box pierced by a beam and a sphere sunk partly into it; checkPenetrations is on.
fakejni::Scene interpenetratingSolids();

// All of the above, by name.
std::vector<NamedScene> canonicalScenes();

} // namespace reference
