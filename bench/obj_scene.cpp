/*
 * Loads OBJ models as benchmark scenes: the paths are gathered and sorted, then each file becomes
 * meshes whose triangles are counted before viewedScene gives them the ladder's view.
 */
#include "obj_scene.h"

#include "obj_meshes.h"

#include <algorithm>
#include <filesystem>

std::vector<LadderScene> objScenes(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        if (e.path().extension() == ".obj") files.push_back(e.path());
    // directory_iterator promises no order, so sorting keeps the scene order the same between
    // runs.
    std::sort(files.begin(), files.end());
    std::vector<LadderScene> scenes;
    for (const auto& f : files) {
        const std::vector<fakejni::Mesh> meshes = reference::readObjMeshes(f);
        int n = 0;
        for (const fakejni::Mesh& m : meshes)
            n += static_cast<int>(m.triangles.size());
        scenes.push_back({"model/" + f.stem().string(), n, viewedScene(meshes)});
    }
    return scenes;
}
