#include "obj_scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using fakejni::Mesh;

namespace {

// A face corner: "v", "v/vt", "v//vn" or "v/vt/vn"; negative numbers count from the end.
int vertexIndex(const std::string& corner, int vertexCount) {
    const int i = std::stoi(corner.substr(0, corner.find('/')));
    return i < 0 ? vertexCount + i : i - 1;
}

std::vector<Mesh> readObj(const std::filesystem::path& file) {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::vector<std::array<int, 3>>> objects(1);
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "v") {
            std::array<float, 3> v{};
            words >> v[0] >> v[1] >> v[2];
            vertices.push_back(v);
        } else if ((tag == "o" || tag == "g") && !objects.back().empty()) {
            objects.emplace_back();
        } else if (tag == "f") {
            std::vector<int> corners;
            for (std::string c; words >> c;)
                corners.push_back(vertexIndex(c, static_cast<int>(vertices.size())));
            for (std::size_t k = 2; k < corners.size(); ++k)
                objects.back().push_back({corners[0], corners[k - 1], corners[k]});
        }
    }
    // Each mesh keeps the vertices its triangles use, renumbered.
    std::vector<Mesh> meshes;
    for (const auto& triangles : objects) {
        if (triangles.empty()) continue;
        Mesh mesh;
        std::vector<int> local(vertices.size(), -1);
        for (const auto& t : triangles) {
            std::array<int, 3> m{};
            for (int k = 0; k < 3; ++k) {
                int& l = local.at(t[k]);
                if (l < 0) {
                    l = static_cast<int>(mesh.vertices.size());
                    mesh.vertices.push_back(vertices[t[k]]);
                }
                m[k] = l;
            }
            mesh.triangles.push_back(m);
        }
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

} // namespace

std::vector<LadderScene> objScenes(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(directory))
        if (e.path().extension() == ".obj") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<LadderScene> scenes;
    for (const auto& f : files) {
        const std::vector<Mesh> meshes = readObj(f);
        int n = 0;
        for (const Mesh& m : meshes)
            n += static_cast<int>(m.triangles.size());
        scenes.push_back({"model/" + f.stem().string(), n, viewedScene(meshes)});
    }
    return scenes;
}
