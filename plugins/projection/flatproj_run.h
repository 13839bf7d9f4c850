#pragma once

#include "run_status.h"

#include <jni.h>

namespace hlr::flatproj {

// Line code of volume object i: (i + 1) mod 16, with 0, 2, 4 and 8 drawn as 12.
int objectLineCode(int objectIndex);

// One run: reads the whole scene with progress, then delivers every edge of every volume
// object projected to the X-Y plane: Finished, Busy or Cancelled. Its passes, in order, all in
// flatproj_run.cpp: vertices, two edge passes (notes attached, then released), volume objects
// with their triangle chains, and the projection that delivers the lines.
RunStatus run(JNIEnv* env, jobject host);
void cancel();

} // namespace hlr::flatproj
