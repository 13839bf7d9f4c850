#pragma once

// Host scenes that break the host's conventions in one way each, as a careless or hostile host
// could hand them over. Every plug-in must survive all of them.

#include "fake_host.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct MalformedScene {
    std::string name;
    std::function<fakejni::Scene()> make;
};

inline void PrintTo(const MalformedScene& m, std::ostream* os) {
    *os << m.name;
}

// Two overlapping boxes, the second partly behind the first: enough to make every pass work.
fakejni::Scene overlappingBoxes();

const std::vector<MalformedScene>& malformedScenes();
