/*
 * Sends the visible parts of the scene's edges to the host as lines. The walk over objects and
 * their edge ranges is kept apart from the drawing, which it reaches through a callback that cuts
 * each edge at its recorded crossings. The footer is written only after a complete walk.
 */
#include "classic_engine.h"
#include "inclusive_range.h"

namespace hlr::edgewalk {
namespace {

void deliver(SceneBridge& bridge, const Vec2& from, const Vec2& to, int code, int object) {
    bridge.addLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                   static_cast<float>(to.y), code, object);
}

} // namespace

RunStatus ClassicEngine::outputVisibleLines(LogFile& writer) {
    writeVisibleHeader(writer);
    bridge_.setProgressMessage("Output of visible lines...");
    bridge_.setProgressMax(edgeCount_ - 1);
    const RunStatus status = forEachShownEdge(
        [&](int object, int, const EdgeData& edge) { deliverVisiblePieces(object, edge); });
    if (status != RunStatus::Finished) return status;
    writePlotFooter(writer);
    return RunStatus::Finished;
}

RunStatus ClassicEngine::forEachShownEdge(
    const std::function<void(int object, int e, const EdgeData&)>& visit) {
    int n = 0;
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        // An unreadable object ends the whole walk, unlike an unreadable edge.
        if (!readObject(i, object)) return RunStatus::Failed;
        for (int e : InclusiveRange(object.lower, object.upper)) {
            EdgeData edge;
            // An edge that cannot be read is left out; the rest of the scene still shows.
            if (readEdgeRecord(e, edge) && edge.info) {
                if (visit && edge.info->hidden < kHiddenForGood) {
                    loadEnds(edge);
                    visit(i, e, edge);
                }
                // Counts hidden edges too, across all objects, so progress keeps moving where
                // nothing is drawn.
                bridge_.setProgressValue(n++);
            }
        }
    }
    return RunStatus::Finished;
}

// Every piece of the edge between its end points and crossings whose count is 0.
void ClassicEngine::deliverVisiblePieces(int objectIndex, const EdgeData& edge) {
    const EdgeInfo& info = *edge.info;
    const Vec2 end = projected(edge.b);
    if (!info.intersections) {
        if (info.qiStart == 0) deliver(bridge_, projected(edge.a), end, info.lineCode, objectIndex);
        return;
    }
    // q is the count on the stretch after the last crossing passed, so the records must run in
    // order from a to b. With qiStart 0 and qiAfter values 1 and 0, the piece up to the first
    // crossing and the piece after the second are drawn.
    int q = info.qiStart;
    Vec2 start = projected(edge.a);
    for (const Intersection& record : *info.intersections) {
        if (q == 0) deliver(bridge_, start, record.point, info.lineCode, objectIndex);
        q = record.qiAfter;
        // While q is not 0, start stays stale and unread until a crossing brings q back to 0.
        if (q == 0) start = record.point;
    }
    if (q == 0) deliver(bridge_, start, end, info.lineCode, objectIndex);
}

} // namespace hlr::edgewalk
