#include "classic_engine.h"

#include <algorithm>
#include <cstdlib>

namespace hlr::edgewalk {
namespace {

std::int16_t count16(int q) {
    return static_cast<std::int16_t>(q);
}

} // namespace

void ClassicEngine::walkEdge(EdgeInfo& info, int e, int& q, bool store) {
    if (store) info.qiStart = info.qiEnd = count16(q);
    auto markNegative = [&] {
        if (q >= 0) return;
        info.lineCode = kNegativeCountLine;
        info.negative = 1;
    };
    if (info.intersections) {
        if (e > 0) {
            for (Intersection& record : *info.intersections) {
                q += record.qiChange;
                if (store) record.qiAfter = count16(q);
                markNegative();
            }
        } else {
            for (auto it = info.intersections->rbegin(); it != info.intersections->rend(); ++it) {
                const int old = q;
                q -= it->qiChange;
                if (store) it->qiAfter = count16(old);
                markNegative();
            }
        }
    }
    if (store) (e > 0 ? info.qiEnd : info.qiStart) = count16(q);
}

RunStatus ClassicEngine::visit(const Face& triangle) {
    visited_.insert(triangle.data.id);
    bridge_.setProgressValue(++visitedTotal_);
    return bridge_.isCancelled() ? RunStatus::Cancelled : RunStatus::Finished;
}

// Walks the triangle from corner k over n of its edges, starting with count q, and repairs it
// when the count does not come back to the expected value.
RunStatus ClassicEngine::walkTriangle(const Face& triangle, int k, int n, int q, int expected) {
    for (int m = 0; m < n; ++m) {
        const int c = (k + m) % 3;
        const int e = triangle.data.edges[c];
        EdgeInfo* info = validReference(e) ? edgeInfo(std::abs(e)) : nullptr;
        if (!info) return RunStatus::Failed;
        switch (vertexEdges_->walkState(std::abs(e))) {
        case WalkState::NotWalked:
            vertexEdges_->setWalkState(std::abs(e), WalkState::Walked);
            vertexEdges_->enqueue(e);
            q += triangle.correction(c);
            walkEdge(*info, e, q, true);
            break;
        case WalkState::Walked: // the count the neighbour left at this triangle's next corner
            q = e > 0 ? info->qiEnd : info->qiStart;
            break;
        case WalkState::Inconsistent:
            q += triangle.correction(c);
            walkEdge(*info, e, q, true);
            break;
        }
    }
    if (q + triangle.correction(k + n) == expected) return RunStatus::Finished;
    for (int e : triangle.data.edges)
        vertexEdges_->setWalkState(std::abs(e), WalkState::Inconsistent);
    repairTriangle(triangle);
    restart_ = true;
    return RunStatus::Finished;
}

// The ray-cast count on the edge next to one of its ends, as walked along the reference: the
// count of the nearest piece of some length, less (or plus) the crossings between it and that
// end. Taken on the edge itself, no outline can pass between the counted point and the end.
int ClassicEngine::countNearEnd(const EdgeData& edge, int reference, WalkEnd end, int& q) {
    std::vector<double>& ends = pieceEnds_;   // piece boundaries in walking order, as parameters
    std::vector<int>& changes = pieceCounts_; // the count's change at each inner boundary
    ends.assign(1, 0.0);
    changes.clear();
    if (edge.info->intersections) {
        const IntersectionList& records = *edge.info->intersections;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Intersection& r = reference > 0 ? records[i] : records[records.size() - 1 - i];
            ends.push_back(reference > 0 ? r.t : 1.0 - r.t);
            changes.push_back(reference > 0 ? r.qiChange : -r.qiChange);
        }
    }
    ends.push_back(1.0);
    const std::size_t last = changes.size();
    std::size_t piece = end == WalkEnd::Start ? 0 : last;
    if (end == WalkEnd::Start)
        while (piece < last && !(ends[piece + 1] > ends[piece]))
            ++piece;
    else
        while (piece > 0 && !(ends[piece + 1] > ends[piece]))
            --piece;
    const double middle = 0.5 * (ends[piece] + ends[piece + 1]);
    const double t = reference > 0 ? middle : 1.0 - middle;
    const CoverCount cover = pieceCover(edge, reference > 0 ? piece : last - piece, last + 1, t);
    if (cover.certain < 0) return -1;
    q = cover.certain;
    if (end == WalkEnd::Start)
        for (std::size_t i = 0; i < piece; ++i)
            q -= changes[i];
    else
        for (std::size_t i = piece; i < last; ++i)
            q += changes[i];
    return 0;
}

// The count at a corner of the triangle, before the corner's correction.
int ClassicEngine::countAtCorner(const Face& triangle, int corner, int& q) {
    const int e = triangle.data.edges[corner % 3];
    EdgeData edge;
    if (!validReference(e) || !readEdgeEnds(std::abs(e), edge) || !edge.info) return -1;
    if (countNearEnd(edge, e, WalkEnd::Start, q) != 0) return -1;
    q -= triangle.correction(corner);
    return 0;
}

RunStatus ClassicEngine::freshStart(const Face& triangle) {
    restart_ = false;
    int k = 0;
    while (k < 3 && triangle.correction(k) != 0)
        ++k;
    k %= 3;
    int q = 0;
    if (countAtCorner(triangle, k, q) != 0) return RunStatus::Failed;
    return walkTriangle(triangle, k, 3, q, q);
}

RunStatus ClassicEngine::neighbourStart(const Face& triangle, int reference) {
    const auto& edges = triangle.data.edges;
    const int p =
        static_cast<int>(std::find(edges.begin(), edges.end(), -reference) - edges.begin());
    const EdgeInfo* info = edgeInfo(std::abs(reference));
    if (p == 3 || !info) return freshStart(triangle);
    const bool forward = edges[p] > 0;
    const int q = forward ? info->qiEnd : info->qiStart;
    const int expected = forward ? info->qiStart : info->qiEnd;
    return walkTriangle(triangle, p + 1, 2, q, expected);
}

int ClassicEngine::repairTriangle(const Face& triangle) {
    std::array<EdgeInfo*, 3> edges{};
    for (int i = 0; i < 3; ++i) {
        const int e = triangle.data.edges[i];
        if (!validReference(e) || !(edges[i] = edgeInfo(std::abs(e)))) return -1;
    }
    auto walkAround = [&](int u, int q, bool store) {
        for (int m = 0; m < 3; ++m) {
            const int c = (u + m) % 3;
            q += triangle.correction(c);
            walkEdge(*edges[c], triangle.data.edges[c], q, store);
        }
        return q;
    };
    int closed = 0, q = 0;
    for (int u = 0; u < 3; ++u) {
        if (countAtCorner(triangle, u, q) != 0) return -1;
        const int start = q;
        q = walkAround(u, q, false);
        if (q == start) ++closed;
    }
    if (closed == 3) walkAround(2, q, true);
    return 0;
}

// The next queued edge that leads to an unvisited front face of the object; 0 when the queue
// is exhausted, -1 when a queued edge cannot be read.
int ClassicEngine::nextQueuedNeighbour(int objectIndex, Face& neighbour, int& reference) {
    while (vertexEdges_->dequeue(reference)) {
        const int e = std::abs(reference);
        if (vertexEdges_->walkState(e) == WalkState::Inconsistent) continue;
        const int side = reference > 0 ? 1 : 0;
        bool present = false;
        const EdgeInfo* info = edgeInfo(e);
        if (!info || !classifiedFace(*info, side, objectIndex, present, neighbour)) {
            EdgeData edge;
            if (!readEdge(e, edge)) return -1;
            present = readFace(objectIndex, side ? edge.face2 : edge.face1, neighbour);
        }
        if (!present || !neighbour.front() || visited_.contains(neighbour.data.id)) continue;
        return 1;
    }
    return 0;
}

// The triangle after the cursor that gets a fresh start: a front face of the object that is
// not visited and has no inconsistent edge. False at the end of the chain.
bool ClassicEngine::advance(FacetCursor& cursor, TriangleData& out) {
    if (cursor.host) return cursor.host->advance(out);
    if (cursor.position + 1 >= cursor.copied.size()) return false;
    out = copiedTriangle(cursor.copied[++cursor.position]);
    return true;
}

bool ClassicEngine::nextFreshTriangle(FacetCursor& cursor, int objectIndex, Face& out) {
    while (advance(cursor, out.data)) {
        out.info = faceInfo(objectIndex, out.data);
        if (!out.info || !out.front() || visited_.contains(out.data.id)) continue;
        const auto& edges = out.data.edges;
        if (std::none_of(edges.begin(), edges.end(), [&](int e) {
                return validReference(e) &&
                       vertexEdges_->walkState(std::abs(e)) == WalkState::Inconsistent;
            }))
            return true;
    }
    return false;
}

RunStatus ClassicEngine::travelObject(int objectIndex, const ObjectData& object, ObjectInfo& info) {
    computeCornerCorrections(objectIndex, object.first);
    visited_.clear();
    vertexEdges_->clearQueue();
    const int queueLimit = object.upper >= object.lower ? object.upper - object.lower + 1 : 0;

    Face start;
    if (!readFace(objectIndex, info.firstFrontFace, start)) return RunStatus::Failed;
    FacetCursor cursor;
    const int limit = triangleLimit(object.handle);
    if (const auto copied = chainCopies_.facets(objectIndex, limit)) {
        cursor.copied = *copied;
        cursor.position = static_cast<std::size_t>(info.firstFrontPosition);
    } else {
        cursor.host.emplace(bridge_, std::array<jobject, 2>{object.first, info.firstFrontFace},
                            info.firstFrontPosition, limit);
    }
    RunStatus status = visit(start);
    if (status == RunStatus::Finished) status = freshStart(start);
    bool chainEnded = false;
    while (status == RunStatus::Finished && vertexEdges_->queuedCount() < queueLimit &&
           static_cast<int>(visited_.size()) < info.frontFaceCount) {
        Face next;
        int reference = 0;
        if (!restart_) {
            const int found = nextQueuedNeighbour(objectIndex, next, reference);
            if (found < 0) return RunStatus::Failed;
            if (found > 0) {
                status = visit(next);
                if (status == RunStatus::Finished) status = neighbourStart(next, reference);
                continue;
            }
        }
        if (!chainEnded && nextFreshTriangle(cursor, objectIndex, next)) {
            status = visit(next);
            if (status == RunStatus::Finished) status = freshStart(next);
            continue;
        }
        // The chain is done: whatever is still queued is walked before the object is.
        chainEnded = true;
        if (!restart_ && !vertexEdges_->hasQueued()) break;
        restart_ = false;
    }
    return status;
}

RunStatus ClassicEngine::travelEdges() {
    bridge_.setProgressMessage("Traveling edges...");
    bridge_.setProgressMax(frontFaceTotal_);
    visitedTotal_ = 0;
    // Hosts number the triangles of a scene or of each object from 0.
    visited_ = IdSet(static_cast<std::size_t>(classifiedTriangles_));
    for (int i = 0; i < objectCount_; ++i) {
        ObjectData object;
        if (!readObject(i, object)) return RunStatus::Failed;
        ObjectInfo* info = objectInfo(i);
        if (!info) return RunStatus::Failed;
        if (info->frontFaceCount <= 0) continue;
        const RunStatus status = travelObject(i, object, *info);
        if (status != RunStatus::Finished) return status;
    }
    return RunStatus::Finished;
}

} // namespace hlr::edgewalk
