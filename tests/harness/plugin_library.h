#pragma once

// Loads a built plug-in with dlopen, so that several plug-ins exporting the same entry point
// names can run in one test process, each with its own private copy of the core library.

#include <jni.h>

#include <ostream>
#include <string>
#include <vector>

struct PluginInfo {
    std::string name; // "Flatproj", "Occludix", "Edgewalk"
    std::string path;
};

inline void PrintTo(const PluginInfo& p, std::ostream* os) {
    *os << p.name;
}

// Every plug-in library this build produced.
const std::vector<PluginInfo>& builtPlugins();

class PluginLibrary {
public:
    explicit PluginLibrary(const PluginInfo& info);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void init(JNIEnv* env, jobject caller) const { init_(env, caller); }
    jint run(JNIEnv* env, jobject caller) const { return run_(env, caller); }
    void cancel(JNIEnv* env, jobject caller) const { cancel_(env, caller); }
    jint (*runEntry() const)(JNIEnv*, jobject) { return run_; }

    // The library of that name, loaded once for the whole test process.
    static const PluginLibrary& get(const std::string& name);

private:
    using Init = void (*)(JNIEnv*, jobject);
    using Run = jint (*)(JNIEnv*, jobject);

    void* handle_ = nullptr;
    Init init_ = nullptr;
    Run run_ = nullptr;
    Init cancel_ = nullptr;
};
