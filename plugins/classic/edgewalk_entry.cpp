// The three native methods of the host's caller class, answered by the classic plug-in.
#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"

#include "edgewalk_run.h"
#include "entry_guard.h"

extern "C" {

// Only switches the plug-in's log on. run() does the same for itself, so a run does not depend on
// this call.
JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_initHiddenLineRemoval(JNIEnv*,
                                                                                    jobject) {
    hlr::guardedEntry([] { hlr::edgewalk::init(); });
}

JNIEXPORT jint JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval(JNIEnv* env,
                                                                                   jobject host) {
    // Every RunStatus that run() returns, Busy and Cancelled included, passes through hostStatus()
    // to become the jint.
    return hlr::guardedEntry(hlr::hostStatus(hlr::RunStatus::Failed),
                             [&] { return hlr::hostStatus(hlr::edgewalk::run(env, host)); });
}

// Needs neither the environment nor the host object: cancel() acts on the one activeRun the
// plug-in shares, whichever host object started it.
JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_cancelHiddenLineRemoval(JNIEnv*,
                                                                                      jobject) {
    hlr::guardedEntry([] { hlr::edgewalk::cancel(); });
}

} // extern "C"
