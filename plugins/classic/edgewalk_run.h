#pragma once

#include "log_file.h"

#include <jni.h>

namespace hlr::edgewalk {

// The plug-in's log, "Edgewalk.log"; it receives no text.
LogFile& pluginLog();

// One run: classification, intersections and travelling, then the visible lines (only on
// status 0). Returns 0, -1, -2, -5 or -6.
int run(JNIEnv* env, jobject host);
void init();
void cancel();

} // namespace hlr::edgewalk
