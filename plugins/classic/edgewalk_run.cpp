/*
 * Carries one run from claim to status. run() claims the shared activeRun through a RunScope,
 * opens the bridge, lets the engine work on it and returns the engine's status unchanged. cancel()
 * reaches that same activeRun.
 */
#include "edgewalk_run.h"

#include "active_run.h"
#include "classic_engine.h"

#include <memory>

namespace hlr::edgewalk {
namespace {

ActiveRun activeRun;

// Both plot writers stay disabled, so no plot file is written.
void writePlots(ClassicEngine& engine) {
    auto visible = std::make_unique<LogFile>("Edgewalk.plt", false);
    auto all = std::make_unique<LogFile>("Edgewalk_org.plt", false);
    engine.outputVisibleLines(*visible);
    engine.outputAllLines(*all);
    visible->flush();
    all->flush();
    all.reset();
    visible.reset();
}

} // namespace

LogFile& pluginLog() {
    static LogFile log("Edgewalk.log", false);
    return log;
}

RunStatus run(JNIEnv* env, jobject host) {
    LogFile& log = pluginLog();
    // cancel() leaves the shared log disabled, so it is switched on again here.
    log.setEnabled(true);
    RunScope scope(activeRun);
    if (!scope.acquired()) return RunStatus::Busy;
    SceneBridge& bridge = scope.openBridge(env, host);
    RunStatus status;
    {
        // The engine works through the bridge, so the inner block destroys it before
        // closeBridge().
        ClassicEngine engine(bridge, log);
        status = engine.run();
        if (status == RunStatus::Finished) writePlots(engine);
    }
    scope.closeBridge();
    log.flush();
    return status;
}

void init() {
    pluginLog().setEnabled(true);
}

void cancel() {
    pluginLog().setEnabled(false);
    activeRun.cancel();
}

} // namespace hlr::edgewalk
