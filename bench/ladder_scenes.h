#pragma once

// Generated scenes of growing size for timing the plug-ins: icospheres, grids of boxes, and a
// dense mixed scene where solids hide one another.

#include "fake_host.h"

#include <string>
#include <vector>

struct LadderScene {
    std::string name;
    int triangles;
    fakejni::Scene scene;
};

// Each family at about 1k, 4k, 16k, 64k, 256k and 1M triangles, up to `maxTriangles`, seen from
// 30 degrees around the vertical axis and 20 degrees down.
std::vector<LadderScene> ladderScenes(int maxTriangles = 330000);
// A scene of the meshes, seen like the ladder's.
fakejni::Scene viewedScene(const std::vector<fakejni::Mesh>& meshes);
