// Writes each scene of the benchmark ladder as a Wavefront OBJ file (one object per volume
// object), so that bench/render_times.sh and bench/speed_table.sh can time `./hlr render` on them
// end to end. Without MAX_TRIANGLES the ladder goes up to about 1M triangles.
//
//     ladder_export DIR [MAX_TRIANGLES]

#include "ladder_scenes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>

namespace {

void writeObj(const LadderScene& s, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << std::setprecision(9); // every float exactly
    for (const auto& v : s.scene.vertices)
        out << "v " << v[0] << ' ' << v[1] << ' ' << v[2] << '\n';
    for (std::size_t i = 0; i < s.scene.objects.size(); ++i) {
        out << "o object" << i << '\n';
        const fakejni::SceneObject& object = s.scene.objects[i];
        int t = object.firstTriangle;
        for (int n = 0; n < object.numTriangles && t >= 0; ++n) {
            const auto& p = s.scene.triangles[t].points;
            out << "f " << p[0] + 1 << ' ' << p[1] + 1 << ' ' << p[2] + 1 << '\n';
            t = s.scene.triangles[t].next;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ladder_export DIR [MAX_TRIANGLES]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const int maxTriangles = argc == 3 ? std::atoi(argv[2]) : 2000000;
    std::filesystem::create_directories(dir);
    for (const LadderScene& s : ladderScenes(maxTriangles)) {
        std::string name = s.name;
        std::replace(name.begin(), name.end(), '/', '-');
        writeObj(s, dir / (name + ".obj"));
        std::printf("%s\n", (dir / (name + ".obj")).c_str());
    }
    return 0;
}
