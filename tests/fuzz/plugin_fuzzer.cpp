// libFuzzer target: one plug-in (linked in) runs a scene made from the fuzz input.

#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"
#include "fuzz_scene.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fakejni::FakeHost host(sceneFromBytes(data, size));
    host.setRecordingCalls(false);
    const jint status =
        Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval(
            host.env(), host.caller());
    const std::string fault = runFault(host, status, HLR_FUZZ_PLUGIN);
    if (fault.empty()) return 0;
    std::fprintf(stderr, "unsound run: %s\n", fault.c_str());
    std::abort();
}
