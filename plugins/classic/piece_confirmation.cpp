#include "classic_engine.h"

#include <vector>

namespace hlr::edgewalk {

// The end pieces of an edge are counted for the corners of its faces too; their counts are kept.
CoverCount ClassicEngine::pieceCover(const EdgeData& edge, std::size_t piece, std::size_t pieces,
                                     double t) {
    const bool first = piece == 0, last = piece + 1 == pieces;
    const bool keep = (first || last) && edge.index > 0 && endCovers_->holds(edge.index);
    const int end = first ? 0 : 1;
    if (keep)
        if (const std::optional<CoverCount> kept = endCovers_->find(edge.index, end)) return *kept;
    const CoverCount cover = coverAt(edge.a + t * (edge.b - edge.a), edge.point1, edge.point2);
    if (keep) endCovers_->keep(edge.index, end, cover);
    return cover;
}

void ClassicEngine::confirmPieces() {
    confirmedPieces_ = correctedPieces_ = 0;
    for (int e = 1; e < edgeCount_; ++e) {
        EdgeData edge;
        if (readEdgeRecord(e, edge) && edge.info && edge.info->hidden != kHiddenForGood) {
            loadEnds(edge);
            confirmEdge(edge);
        }
    }
}

// The pieces of an edge run between its end points and its crossings; each one's count is the
// one a ray cast at its middle gives, within the range of faces whose outline the middle lies
// on. Pieces of no length take their neighbour's count.
void ClassicEngine::confirmEdge(const EdgeData& edge) {
    EdgeInfo& info = *edge.info;
    std::vector<double>& ends = pieceEnds_;
    std::vector<int>& counts = pieceCounts_;
    ends.assign(1, 0.0);
    counts.assign(1, info.qiStart);
    if (info.intersections)
        for (const Intersection& r : *info.intersections) {
            ends.push_back(r.t);
            counts.push_back(r.qiAfter);
        }
    ends.push_back(1.0);
    const std::size_t pieces = counts.size();
    std::vector<char>& known = pieceKnown_;
    known.assign(pieces, false);
    bool anyLength = false;
    for (std::size_t m = 0; m < pieces; ++m)
        anyLength = anyLength || ends[m + 1] > ends[m];
    for (std::size_t m = 0; m < pieces; ++m) {
        if (anyLength ? !(ends[m + 1] > ends[m]) : m > 0) continue;
        const double t = anyLength ? 0.5 * (ends[m] + ends[m + 1]) : 0.5;
        const CoverCount cover = pieceCover(edge, m, pieces, t);
        if (cover.certain < 0) return; // the scene cannot be read: the carried counts stay
        known[m] = true;
        ++confirmedPieces_;
        int& q = counts[m];
        if (q >= cover.certain && q <= cover.possible) continue;
        q = q < cover.certain ? cover.certain : cover.possible;
        ++correctedPieces_;
    }
    for (std::size_t m = 1; m < pieces; ++m)
        if (!known[m] && known[m - 1]) {
            counts[m] = counts[m - 1];
            known[m] = true;
        }
    for (std::size_t m = pieces - 1; m > 0; --m)
        if (!known[m - 1] && known[m]) {
            counts[m - 1] = counts[m];
            known[m - 1] = true;
        }

    bool negative = false;
    info.qiStart = static_cast<std::int16_t>(counts[0]);
    if (info.intersections) {
        std::size_t m = 1;
        for (Intersection& r : *info.intersections)
            r.qiAfter = static_cast<std::int16_t>(counts[m++]);
    }
    info.qiEnd = static_cast<std::int16_t>(counts.back());
    for (int q : counts)
        negative = negative || q < 0;
    info.lineCode = negative ? kNegativeCountLine : info.classCode;
    info.negative = negative ? 1 : 0;
}

} // namespace hlr::edgewalk
