// Times every plug-in of the build on the generated ladder, through the fake JNI host. Besides
// the total, each phase of the progress protocol (the time from one progress message to the
// next) is reported as a counter, with the number of lines delivered.

#include "ladder_scenes.h"
#include "obj_scene.h"
#include "plugin_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

void runPlugin(benchmark::State& state, const PluginInfo& plugin, const fakejni::Scene& scene) {
    const PluginLibrary& library = PluginLibrary::get(plugin.name);
    std::map<std::string, double> phaseSeconds;
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fakejni::FakeHost host(scene);
        host.setRecordingCalls(false);
        std::string phase;
        Clock::time_point phaseStart;
        host.onProgress = [&](const fakejni::ProgressEvent& e) {
            if (e.kind != fakejni::ProgressEvent::Message) return;
            const auto now = Clock::now();
            if (!phase.empty())
                phaseSeconds[phase] += std::chrono::duration<double>(now - phaseStart).count();
            phase = e.text;
            phaseStart = now;
        };
        state.ResumeTiming();
        const int status = library.run(host.env(), host.caller());
        state.PauseTiming();
        if (!phase.empty())
            phaseSeconds[phase] += std::chrono::duration<double>(Clock::now() - phaseStart).count();
        if (status != 0) state.SkipWithError(("status " + std::to_string(status)).c_str());
        lines = host.lines().size();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    for (const auto& [name, seconds] : phaseSeconds)
        state.counters[name] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

// --models=DIR adds every .obj file of DIR to the ladder; --ladder-max=N takes the ladder up to
// N triangles (about 1M at most) instead of 330k.
std::vector<LadderScene> scenes(int& argc, char** argv) {
    const std::string models = "--models=", ladderMax = "--ladder-max=";
    int maxTriangles = 330000;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(models, 0) == 0)
            dirs.push_back(arg.substr(models.size()));
        else if (arg.rfind(ladderMax, 0) == 0)
            maxTriangles = std::stoi(arg.substr(ladderMax.size()));
        else
            continue;
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    std::vector<LadderScene> all = ladderScenes(maxTriangles);
    for (const std::string& dir : dirs)
        for (LadderScene& s : objScenes(dir))
            all.push_back(std::move(s));
    return all;
}

} // namespace

int main(int argc, char** argv) {
    static const std::vector<LadderScene> ladder = scenes(argc, argv);
    for (const PluginInfo& plugin : builtPlugins())
        for (const LadderScene& s : ladder)
            benchmark::RegisterBenchmark((plugin.name + "/" + s.name).c_str(), runPlugin, plugin,
                                         s.scene)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
