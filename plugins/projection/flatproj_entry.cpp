// The three native methods of the host's caller class, answered by the projection-only
// plug-in.
#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"

#include "entry_guard.h"
#include "flatproj_run.h"

extern "C" {

// Does nothing, since each run opens its own bridge to the host.
JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_initHiddenLineRemoval(JNIEnv*,
                                                                                    jobject) {}

// The first argument is the host's code for Failed, a status that run itself does not return.
JNIEXPORT jint JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval(JNIEnv* env,
                                                                                   jobject host) {
    return hlr::guardedEntry(hlr::hostStatus(hlr::RunStatus::Failed),
                             [&] { return hlr::hostStatus(hlr::flatproj::run(env, host)); });
}

// Needs neither the environment nor the host object: the request goes to the ActiveRun that run
// also uses, and its reading passes poll for it between items.
JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_cancelHiddenLineRemoval(JNIEnv*,
                                                                                      jobject) {
    hlr::guardedEntry([] { hlr::flatproj::cancel(); });
}

} // extern "C"
