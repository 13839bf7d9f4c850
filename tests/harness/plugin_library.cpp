/*
 * Opens plug-in libraries at run time and resolves their three entry points by full JNI symbol
 * name. Callers go through get(), which finds the path in the build's list, constructs the library
 * on first use and keeps it in a static map.
 */
#include "plugin_library.h"

#include "plugin_paths.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* kPrefix = "Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_";

void* symbol(void* handle, const std::string& path, const char* method) {
    void* s = dlsym(handle, (std::string(kPrefix) + method).c_str());
    if (!s) throw std::runtime_error(path + " lacks " + method);
    return s;
}

} // namespace

const std::vector<PluginInfo>& builtPlugins() {
    return kBuiltPlugins;
}

PluginLibrary::PluginLibrary(const PluginInfo& info) {
    // RTLD_LOCAL keeps the equal symbol names of several plug-ins apart; RTLD_NOW makes an
    // unresolved symbol fail here, not in a later call.
    handle_ = dlopen(info.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(dlerror());
    init_ = reinterpret_cast<Init>(symbol(handle_, info.path, "initHiddenLineRemoval"));
    run_ = reinterpret_cast<Run>(symbol(handle_, info.path, "runHiddenLineRemoval"));
    cancel_ = reinterpret_cast<Init>(symbol(handle_, info.path, "cancelHiddenLineRemoval"));
}

PluginLibrary::~PluginLibrary() {
    dlclose(handle_);
}

const PluginLibrary& PluginLibrary::get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<PluginLibrary>> loaded;
    // The look-up inserts an empty slot for a new name; if loading throws, it stays empty and the
    // next call tries again.
    auto& slot = loaded[name];
    if (!slot) {
        for (const PluginInfo& p : builtPlugins())
            if (p.name == name) slot = std::make_unique<PluginLibrary>(p);
        if (!slot) throw std::runtime_error("no plug-in " + name + " in this build");
    }
    return *slot;
}
