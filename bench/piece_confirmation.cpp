// How often the ray cast at a piece's middle corrects the count the edge walk carried there,
// per shared model and view: the walk should be right almost everywhere on its own.
//
//     build/bin/piece_confirmation [MODELS_DIR]     (default ../shared/models)

#include "classic_engine.h"
#include "fake_host.h"
#include "obj_meshes.h"
#include "orbit_views.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

// Runs the classic engine once for each model and view and prints a row for each pair. A missing
// directory returns 1, while a failed run gets its own row and the loop goes on, so the exit
// status is then still 0.
int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "../shared/models";
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "no models directory %s\n", dir.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".obj") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    const reference::Orbit orbits[] = {{"30,20", 30, 20}, {"120,10", 120, 10}, {"-60,45", -60, 45}};
    std::printf("%-16s %-8s %10s %10s %8s\n", "model", "view", "pieces", "corrected", "share");
    for (const auto& file : files) {
        // Read once per file and kept const, so that the three views start from the same scene.
        const fakejni::Scene base = fakejni::sceneFromMeshes(reference::readObjMeshes(file));
        for (const reference::Orbit& orbit : orbits) {
            fakejni::FakeHost host(reference::withView(base, reference::orbitView(base, orbit)));
            host.setRecordingCalls(false);
            hlr::LogFile log("Edgewalk.log", false);
            // Locals are destroyed in reverse order, so the engine goes before the bridge and log
            // it was given, and the bridge before its host.
            hlr::SceneBridge bridge(host.env(), host.caller());
            hlr::edgewalk::ClassicEngine engine(bridge, log);
            if (engine.run() != 0) {
                std::printf("%-16s %-8s run failed\n", file.stem().c_str(), orbit.name);
                continue;
            }
            const int pieces = engine.confirmedPieces(), corrected = engine.correctedPieces();
            // The factor 100.0 makes the division floating-point: 3 corrected of 400 pieces print
            // as 0.750%. Without pieces the share is 0, which avoids dividing by zero.
            std::printf("%-16s %-8s %10d %10d %7.3f%%\n", file.stem().c_str(), orbit.name, pieces,
                        corrected, pieces ? 100.0 * corrected / pieces : 0.0);
        }
    }
}
