#pragma once

// Scenes read from Wavefront OBJ files, so that the benchmark can time the plug-ins on real
// meshes through the fake JNI host.

#include "ladder_scenes.h"

#include <string>
#include <vector>

// Every .obj file of the directory, in name order, seen like the ladder's scenes. Each `o` or
// `g` starts an object; polygons become triangle fans.
std::vector<LadderScene> objScenes(const std::string& directory);
