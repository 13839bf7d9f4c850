#pragma once
// The entry points of the plug-in a test binary links, called as the host calls them.

#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"
#include "fake_host.h"

namespace fakejni::entries {

inline void init(FakeHost& host) {
    Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_initHiddenLineRemoval(
        host.env(), host.caller());
}

inline int run(FakeHost& host) {
    return Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval(
        host.env(), host.caller());
}

inline void cancel(FakeHost& host) {
    Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_cancelHiddenLineRemoval(
        host.env(), host.caller());
}

} // namespace fakejni::entries
