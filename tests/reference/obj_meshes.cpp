/*
 * Reads an OBJ text file line by line into one shared vertex list and a triangle list per object,
 * then turns each non-empty object into a mesh of its own. Face indices refer to the whole file,
 * so the second pass renumbers them per mesh.
 */
#include "obj_meshes.h"

#include <fstream>
#include <sstream>
#include <string>

namespace reference {
namespace {

// A face corner: "v", "v/vt", "v//vn" or "v/vt/vn"; negative numbers count from the end.
int vertexIndex(const std::string& corner, int vertexCount) {
    const int i = std::stoi(corner.substr(0, corner.find('/')));
    // With 8 vertices read so far, "1" gives 0 and "-1" gives 7, so a negative number depends on
    // where its face stands in the file.
    return i < 0 ? vertexCount + i : i - 1;
}

} // namespace

std::vector<fakejni::Mesh> readObjMeshes(const std::filesystem::path& file) {
    std::vector<std::array<float, 3>> vertices;
    // Starts with one object so that faces before the first o or g have a place to go.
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
            // A quad a b c d becomes (a, b, c) and (a, c, d); fewer than three corners add
            // nothing.
            for (std::size_t k = 2; k < corners.size(); ++k)
                objects.back().push_back({corners[0], corners[k - 1], corners[k]});
        }
    }
    std::vector<fakejni::Mesh> meshes;
    for (const auto& triangles : objects) {
        if (triangles.empty()) continue;
        fakejni::Mesh mesh;
        std::vector<int> local(vertices.size(), -1);
        for (const auto& t : triangles) {
            std::array<int, 3> m{};
            for (int k = 0; k < 3; ++k) {
                // at() throws for an index outside the vertex list, before vertices is read
                // unchecked below.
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

} // namespace reference
