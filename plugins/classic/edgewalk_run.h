#pragma once

#include "log_file.h"
#include "run_status.h"

#include <jni.h>

namespace hlr::edgewalk {

// The plug-in's log, "Edgewalk.log"; it receives no text.
LogFile& pluginLog();

// One run: classification, intersections and travelling, then the visible lines (only on
// Finished); every status can come back.
RunStatus run(JNIEnv* env, jobject host);
void init();
void cancel();

} // namespace hlr::edgewalk
