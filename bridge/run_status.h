#pragma once

#include <jni.h>

namespace hlr {

namespace run_status {
// What runHiddenLineRemoval returns; the host knows the numbers, so they never change. Unscoped
// (inside its own namespace) so that a status still compares with the host's numbers.
enum Code : int {
    Finished = 0,   // also when a cancellation arrived after the lines began
    Busy = -1,      // refused: a run of the same plug-in is active; nothing else happened
    Failed = -1,    // something the run needs cannot be read
    Cancelled = -2, // before any line was delivered
    NoIntersectionMemory = -5, // the classic plug-in: no memory for an intersection record
    OccluderUnreadable = -6,   // the classic plug-in: an edge of an occluding object
};
} // namespace run_status

using RunStatus = run_status::Code;

// The status as the host receives it.
inline jint hostStatus(RunStatus status) {
    return static_cast<jint>(status);
}

} // namespace hlr
