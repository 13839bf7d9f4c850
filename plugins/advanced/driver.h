#pragma once

#include "bounding_box.h"
#include "matrix4.h"
#include "run_status.h"

#include <jni.h>

namespace hlr::occludix {

// Maps the projected scene box into a box centred on the origin whose largest side is 2.
struct Normalisation {
    Matrix4 matrix;    // scaling(s) × translation(−centre)
    BoundingBox box;   // the normalised scene box
    double unit = 0.0; // one percent of the normalised box's largest side
};

// A box without size (or without a valid extent) keeps the scale 1 and the origin.
Normalisation normaliseSceneBox(const BoundingBox& projectedBox);

// Line code and message name of a line kind by its host number (hostNumber); code -1 and "?"
// for an unknown number.
int lineCodeOf(int kind);
const char* kindNameOf(int kind);

// One run: reads the scene, builds the shapes, computes visibility and delivers the visible
// lines: Finished, Busy or Cancelled.
RunStatus run(JNIEnv* env, jobject host);
void init();
void cancel();

} // namespace hlr::occludix
