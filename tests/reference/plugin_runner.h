#pragma once

// Runs a plug-in's run entry point once against a fake host serving a scene, as the JVM
// would, and keeps what the host received.

#include "fake_host.h"

#include <jni.h>

#include <string>
#include <vector>

namespace reference {

// The plug-in's Java_…_runHiddenLineRemoval.
using RunEntry = jint (*)(JNIEnv*, jobject);

struct PluginRun {
    jint status = 0;
    std::vector<fakejni::Line> lines;
    std::vector<std::string> hostErrors; // misuse of the JNI table seen by the fake host
};

PluginRun runPlugin(RunEntry run, const fakejni::Scene& scene);

} // namespace reference
