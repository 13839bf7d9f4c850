#pragma once

// The views a user of the command asks for: an azimuth and an elevation around the centre of
// the scene's box (z up, azimuth 0 looking from -y towards +y, positive azimuths moving round
// towards +x, elevation 90 looking straight down), orthographic or in perspective.

#include "standard_views.h"

namespace reference {

struct Orbit {
    const char* name;
    double azimuth;   // degrees
    double elevation; // degrees
};

// Front, side, the true isometric and the other everyday views, then the top view.
const std::vector<Orbit>& everydayOrbits();

// The orbit view of the scene; with a view angle (degrees, > 0) in perspective, the eye at the
// distance where the scene's bounding sphere fills that angle.
View orbitView(const fakejni::Scene& scene, const Orbit& orbit, double viewAngle = 0);

} // namespace reference
