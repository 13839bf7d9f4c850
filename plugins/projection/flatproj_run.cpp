/*
 * Reads vertices, edges and volume objects from the host with progress, then sends each object's
 * edges back as flat lines. One function drives the passes in order over a single bridge, while a
 * shared ActiveRun lets a cancel request reach it. The reading passes merely break off when
 * cancelled, so the driver checks again before it projects. Notes attached to edges live in a
 * table local to the run and have to be cleared from the host's edges before that table goes.
 */
#include "flatproj_run.h"

#include "active_run.h"
#include "edge_note.h"
#include "log_file.h"
#include "scene_bridge.h"

#include <algorithm>

namespace hlr::flatproj {
namespace {

LogFile logFile("Flatproj.log", true);
ActiveRun activeRun;

// The coordinates are dropped after each read; project fetches the vertices it needs again. An
// unreadable vertex skips both the progress update and the cancel check.
void vertexPass(SceneBridge& bridge, int vertexCount) {
    bridge.setProgressMessage("Getting vertices...");
    bridge.setProgressMax(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        Vec3 v;
        if (!bridge.getVertex(i, true, &v)) continue;
        bridge.setProgressValue(i);
        if (bridge.isCancelled()) break;
    }
}

void readTriangle(SceneBridge& bridge, jobject triangle) {
    int id, p1, p2, p3, e1, e2, e3;
    std::int32_t moreInfo;
    bridge.getTriangle(triangle, &id, &p1, &p2, &p3, &e1, &e2, &e3, &moreInfo);
}

// Toggles a note on every readable edge: the first pass attaches, the second releases.
void edgePass(SceneBridge& bridge, int edgeCount, EdgeNotes& notes) {
    bridge.setProgressMessage("Getting edges...");
    bridge.setProgressMax(edgeCount);
    for (int c = 0; c < edgeCount; ++c) {
        jobject face1, face2;
        std::int32_t attachment;
        // The end points only have to be readable.
        Handle h = bridge.getEdgeWithEnds(c, true, nullptr, nullptr, &face1, &face2, &attachment);
        if (!h) continue;
        // An index we did not hand out is treated as nothing attached.
        if (notes.release(attachment)) {
            bridge.setEdgeMoreInfo(h, 0);
        } else {
            bridge.setEdgeMoreInfo(h, notes.attach(edgeNote(c)));
        }
        readTriangle(bridge, face1);
        readTriangle(bridge, face2);
        bridge.setProgressValue(c);
        if (bridge.isCancelled()) break;
    }
}

// A cancelled pass can leave notes behind in the edge cache.
void releaseRemainingNotes(SceneBridge& bridge, int edgeCount, EdgeNotes& notes) {
    // When the second pass has released every note, liveCount is 0 and the loop body never runs.
    for (int c = 0; c < edgeCount && notes.liveCount() > 0; ++c) {
        std::int32_t attachment;
        Handle h = bridge.getEdgeMoreInfo(c, true, &attachment);
        if (h && notes.release(attachment)) bridge.setEdgeMoreInfo(h, 0);
    }
}

// Reads the object's facet chain. A chain is never followed past the object's triangle
// count, so a cyclic chain cannot hang the host.
void walkTriangles(SceneBridge& bridge, Handle object, jobject first) {
    // The first facet is read whatever the count says; with a limit of 3 the loop below then reads
    // at most two more.
    const int limit = std::max(0, bridge.getTriangleCount(object));
    int id, p1, p2, p3, e1, e2, e3;
    std::int32_t moreInfo;
    jobject t = bridge.getTriangle(first, &id, &p1, &p2, &p3, &e1, &e2, &e3, &moreInfo);
    for (int read = 1; t && read < limit; ++read) {
        jobject next = bridge.getNextTriangle(t, &id, &p1, &p2, &p3, &e1, &e2, &e3, &moreInfo);
        // The step to the next facet starts from t, so t can be released only after that call. The
        // last facet is released behind the loop.
        bridge.releaseWalked(t, first);
        t = next;
    }
    bridge.releaseWalked(t, first);
}

void objectPass(SceneBridge& bridge, int objectCount) {
    bridge.setProgressMessage("Getting volume objects...");
    bridge.setProgressMax(objectCount);
    for (int i = 0; i < objectCount; ++i) {
        jobject first;
        int lower, upper;
        BoundingBox box;
        std::int32_t attachment;
        Handle h =
            bridge.getVolumeObject(i, true, &first, &lower, &upper, &box, &attachment, false);
        if (!h) continue;
        walkTriangles(bridge, h, first);
        bridge.setProgressValue(i);
        if (bridge.isCancelled()) break;
    }
}

// Does not poll for cancellation: a request that arrives after run's last check neither stops the
// lines nor changes the returned status.
void project(SceneBridge& bridge) {
    const int n = bridge.getObjectCount();
    const int edgeCount = bridge.getEdgeCount();
    bridge.setProgressMessage("Projecting volume objects to X-Y plane...");
    bridge.setProgressMax(n);
    for (int i = 0; i < n; ++i) {
        const int code = objectLineCode(i);
        jobject first;
        int lower, upper;
        BoundingBox box;
        if (!bridge.getVolumeObject(i, true, &first, &lower, &upper, &box, nullptr, false))
            continue;
        // Indices outside the edge array draw nothing; clamping keeps a wild range cheap.
        const int from = std::max(lower, 0), to = std::min(upper, edgeCount - 1);
        // The upper bound is at most edgeCount - 1, so ++j cannot overflow even for an upper end
        // of INT_MAX. With 100 edges, a range from -5 to INT_MAX runs from 0 to 99.
        for (int j = from; j <= to; ++j) {
            int p1, p2;
            Vec3 a, b;
            // The order of the tests matters, as p1 and p2 hold usable indices only once getEdge
            // has succeeded. Leaving z out of the line is the whole projection.
            if (bridge.getEdge(j, true, &p1, &p2, nullptr, nullptr, nullptr, false) &&
                bridge.getVertex(p1, true, &a) && bridge.getVertex(p2, true, &b))
                bridge.addLine(static_cast<float>(a.x), static_cast<float>(a.y),
                               static_cast<float>(b.x), static_cast<float>(b.y), code, i);
        }
        bridge.setProgressValue(i);
    }
}

} // namespace

// Objects 0, 1 and 2 get 1, 12 and 3; object 15 wraps to 0 and gets 12, and object 16 starts again
// at 1. Five of every sixteen objects in a row therefore share code 12.
int objectLineCode(int objectIndex) {
    const int c = (objectIndex + 1) % 16;
    return (c == 0 || c == 2 || c == 4 || c == 8) ? 12 : c;
}

RunStatus run(JNIEnv* env, jobject host) {
    // Taken before the host is touched, so a call that finds a run active returns Busy without
    // opening a bridge.
    RunScope scope(activeRun);
    if (!scope.acquired()) return RunStatus::Busy;
    SceneBridge& bridge = scope.openBridge(env, host);
    RunStatus status = RunStatus::Finished;

    const int vertexCount = bridge.getVertexCount();
    bridge.transformVertices(nullptr, nullptr);
    vertexPass(bridge, vertexCount);

    const int edgeCount = bridge.getEdgeCount();
    bridge.prefetchEdges(true);
    {
        // The table lives only for this block, so the clearing has to happen inside it; later an
        // index left on an edge would refer to nothing.
        EdgeNotes notes;
        edgePass(bridge, edgeCount, notes);
        edgePass(bridge, edgeCount, notes);
        // The second pass polls too: if a cancel still stands, it toggles one readable edge and
        // breaks, leaving the other notes to this sweep.
        releaseRemainingNotes(bridge, edgeCount, notes);
    }

    bridge.getObjectCount();
    bridge.prefetchObjects(true);
    objectPass(bridge, bridge.getObjectCount());

    if (bridge.isCancelled())
        status = RunStatus::Cancelled;
    else
        project(bridge);

    scope.closeBridge();
    logFile.flush();
    return status;
}

void cancel() {
    activeRun.cancel();
}

} // namespace hlr::flatproj
