#pragma once

// Wavefront OBJ files as meshes, for judging and timing the plug-ins on real models through the
// fake host. Each `o` or `g` starts an object; polygons become triangle fans.

#include "fake_host.h"

#include <filesystem>
#include <vector>

namespace reference {

// One mesh per object, each with the vertices its triangles use; empty when the file cannot be
// read.
std::vector<fakejni::Mesh> readObjMeshes(const std::filesystem::path& file);

} // namespace reference
