// Replays every kept fuzz input (seeds and inputs that once found a fault) against every
// plug-in of the build.

#include "fuzz_scene.h"
#include "plugin_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The directory is searched with its subdirectories, and other entries than regular files are
// passed over.
std::vector<std::filesystem::path> keptInputs() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HLR_FUZZ_INPUT_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the runs and their failures come in
    // the same order every time.
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public testing::TestWithParam<PluginInfo> {};

TEST_P(FuzzReplay, EveryKeptInputRunsSoundly) {
    const PluginLibrary& library = PluginLibrary::get(GetParam().name);
    const auto inputs = keptInputs();
    // Without this check an empty input directory would let the test pass without running
    // anything.
    ASSERT_FALSE(inputs.empty());
    for (const auto& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        // Each input gets its own host, so errors and references cannot carry over; only the
        // loaded plug-in is shared.
        fakejni::FakeHost host(sceneFromBytes(bytes.data(), bytes.size()));
        host.setRecordingCalls(false);
        const int status = library.run(host.env(), host.caller());
        // EXPECT lets the remaining inputs run after a fault, and the file name tells which input
        // to replay.
        EXPECT_EQ(runFault(host, status, GetParam().name), "") << file.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, FuzzReplay, testing::ValuesIn(builtPlugins()),
                         [](const auto& instance) { return instance.param.name; });

} // namespace
