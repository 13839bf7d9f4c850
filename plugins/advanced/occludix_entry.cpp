// The three native methods of the host's caller class, answered by the advanced plug-in.
#include "de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine.h"

#include "driver.h"
#include "entry_guard.h"

extern "C" {

// The virtual machine can bind this function by its exported name, which spells out package, class
// and method, so renaming either side alone breaks the link.
JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_initHiddenLineRemoval(JNIEnv*,
                                                                                    jobject) {
    hlr::guardedEntry([] { hlr::occludix::init(); });
}

JNIEXPORT jint JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_runHiddenLineRemoval(JNIEnv* env,
                                                                                   jobject host) {
    // Both the Failed value given to the guard and the result of run pass through hostStatus, so
    // either is in the host's terms. env and host are valid only during this call.
    return hlr::guardedEntry(hlr::hostStatus(hlr::RunStatus::Failed),
                             [&] { return hlr::hostStatus(hlr::occludix::run(env, host)); });
}

JNIEXPORT void JNICALL
Java_de_veltranomic_tarnwick_CallerOfHiddenLineRemovalRoutine_cancelHiddenLineRemoval(JNIEnv*,
                                                                                      jobject) {
    hlr::guardedEntry([] { hlr::occludix::cancel(); });
}

} // extern "C"
