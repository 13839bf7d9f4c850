#include "plugin_runner.h"

namespace reference {

PluginRun runPlugin(RunEntry run, const fakejni::Scene& scene) {
    fakejni::FakeHost host(scene);
    host.setRecordingCalls(false); // large scenes make millions of calls
    PluginRun result;
    result.status = run(host.env(), host.caller());
    result.lines = host.lines();
    result.hostErrors = host.errors();
    return result;
}

} // namespace reference
