/*
 * Scores a drawing against the ray-cast visibility of the scene's edges, in two passes over the
 * same lines after they are mapped back to the projected plane. The precision pass samples the
 * drawn lines and assigns each sample to a scene edge; the recall pass samples the scene edges and
 * looks for a drawn line nearby. Both add lengths to the per-edge figures of one report, which
 * judgeDrawing must set up first and sums by class afterwards.
 */
#include "judge.h"

#include "grid_index.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace reference {

namespace {

struct Segment {
    double x1, y1, x2, y2;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Calls visit(t, weight) at the middles of equal pieces no longer than `spacing`, or of 10^5
// pieces for a line reaching far beyond the drawing.
template <class Visit> void sampleAlong(double length, double spacing, Visit&& visit) {
    // Length 1 with spacing 0.3 gives 4 pieces, sampled at 0.125, 0.375, 0.625 and 0.875 with
    // weight 0.25 each. A line of length 0 still gets one sample, of weight 0.
    const int n = static_cast<int>(std::clamp(std::ceil(length / spacing), 1.0, 1e5));
    for (int i = 0; i < n; ++i)
        visit((i + 0.5) / n, length / n);
}

double distanceTo(const Segment& s, double x, double y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double squared = dx * dx + dy * dy;
    // The foot of the perpendicular is clamped to the segment, so beyond an end the distance is to
    // that end. A segment of no length is treated as its start point.
    const double t =
        squared > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y);
}

std::vector<Segment> inProjectedPlane(const std::vector<DrawnLine>& lines,
                                      const DrawingFrame& frame) {
    std::vector<Segment> out;
    // Inverts scale × (q − centre): with scale 0.5 and centre 2, a drawn x of 1 returns to 4.
    for (const DrawnLine& l : lines)
        out.push_back({l.x1 / frame.scale + frame.centreX, l.y1 / frame.scale + frame.centreY,
                       l.x2 / frame.scale + frame.centreX, l.y2 / frame.scale + frame.centreY});
    return out;
}

// A drawn segment lies along an edge when their directions differ by less than about a
// degree. Directions shorter than the tolerance are too uncertain to tell (float rounding,
// edges seen end-on) and match any direction. Without this, a hidden line crossing a visible
// one, or leaving a visible corner, would count as visible within the tolerance band.
bool runsAlong(const Segment& s, double tolerance, const Point3& a, const Point3& b) {
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double sx = s.x2 - s.x1, sy = s.y2 - s.y1;
    const double edgeLength = std::hypot(ex, ey), drawnLength = std::hypot(sx, sy);
    if (edgeLength < tolerance || drawnLength < tolerance) return true;
    // The cross product over both lengths is the sine of the angle between them, and 0.02 is about
    // 1.15 degrees. Taking its absolute value lets a line drawn from the other end match too.
    return std::abs(ex * sy - ey * sx) <= 0.02 * edgeLength * drawnLength;
}

bool runsAlong(const Segment& s, const ProjectedScene& scene, const ProjectedEdge& edge) {
    return runsAlong(s, scene.tolerance(), scene.pointOn(edge, 0), scene.pointOn(edge, 1));
}

// The hit a drawn sample stands for: the nearest edge along the drawn segment that is visible
// there, else the nearest edge along it.
struct Attribution {
    // Position in scene.edges(), or -1 when no edge runs along the segment here.
    int edge = -1;
    bool visible = false;
};

Attribution attribute(const ProjectedScene& scene, const Segment& s, double x, double y) {
    std::vector<EdgeHit> hits = scene.edgesNear(x, y);
    std::erase_if(hits,
                  [&](const EdgeHit& h) { return !runsAlong(s, scene, scene.edges()[h.edge]); });
    std::sort(hits.begin(), hits.end(),
              [](const EdgeHit& a, const EdgeHit& b) { return a.distance < b.distance; });
    // A visible edge wins even over a nearer hidden one. Where edges project onto each other, a
    // line drawn for the visible edge would otherwise be charged to the hidden edge behind it.
    for (const EdgeHit& h : hits)
        if (scene.isVisible(scene.edges()[h.edge], h.t)) return {h.edge, true};
    return {hits.empty() ? -1 : hits.front().edge, false};
}

void judgePrecision(const ProjectedScene& scene, const std::vector<Segment>& drawn,
                    JudgeReport& report) {
    const double spacing = scene.tolerance() / 4;
    for (const Segment& s : drawn) {
        // Such a line has no length to add, so it is only counted; one is enough to make
        // precision() return 0.
        if (!std::isfinite(s.length())) {
            ++report.nonFiniteLines;
            continue;
        }
        sampleAlong(s.length(), spacing, [&](double t, double weight) {
            const Attribution a =
                attribute(scene, s, s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1));
            // Added before the edge is known, so drawing off every edge lowers precision although
            // it counts as neither visible nor hidden.
            report.drawnLength += weight;
            if (a.edge < 0) {
                report.drawnOffEdgeLength += weight;
                return;
            }
            Figures& f = report.edges[a.edge].figures;
            f.drawnLength += weight;
            if (a.visible) f.drawnVisibleLength += weight;
            (a.visible ? report.drawnVisibleLength : report.drawnHiddenLength) += weight;
        });
    }
}

// Walks the scene edges rather than the lines. Only samples where the edge is visible count, and
// each is covered when a drawn line lies within the tolerance and runs along the edge.
void judgeRecall(const ProjectedScene& scene, const std::vector<Segment>& drawn,
                 JudgeReport& report) {
    const double tolerance = scene.tolerance();
    const Rect area = scene.bounds();
    // Grown by the tolerance to leave a margin around the scene. The rectangles of the lines are
    // grown as well, so the one cell holding a sample lists every line that can be within reach of
    // it.
    GridIndex index({area.minX - tolerance, area.minY - tolerance, area.maxX + tolerance,
                     area.maxY + tolerance},
                    static_cast<int>(drawn.size()));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Segment& s = drawn[i];
        index.insert(static_cast<int>(i),
                     {std::min(s.x1, s.x2) - tolerance, std::min(s.y1, s.y2) - tolerance,
                      std::max(s.x1, s.x2) + tolerance, std::max(s.y1, s.y2) + tolerance});
    }
    auto covered = [&](const ProjectedEdge& edge, double x, double y) {
        const auto& near = index.near(x, y);
        return std::any_of(near.begin(), near.end(), [&](int i) {
            return distanceTo(drawn[i], x, y) <= tolerance && runsAlong(drawn[i], scene, edge);
        });
    };
    const double spacing = tolerance / 4;
    for (std::size_t i = 0; i < scene.edges().size(); ++i) {
        const ProjectedEdge& edge = scene.edges()[i];
        Figures& f = report.edges[i].figures;
        // Uses the length stored by judgeDrawing, so the report's edges must be filled in before
        // this pass.
        sampleAlong(report.edges[i].length, spacing, [&](double t, double weight) {
            if (!scene.isVisible(edge, t)) return;
            f.visibleLength += weight;
            const Point3 p = scene.pointOn(edge, t);
            if (covered(edge, p[0], p[1])) f.coveredLength += weight;
        });
    }
}

double ratio(double part, double whole) {
    // Nothing to measure counts as perfect. An empty drawing therefore has precision 1, and only
    // recall shows that it is empty.
    return whole > 0 ? part / whole : 1.0;
}

} // namespace

double JudgeReport::precision() const {
    return nonFiniteLines > 0 ? 0.0 : ratio(drawnVisibleLength, drawnLength);
}

double JudgeReport::recall() const {
    // Smooth, rear and crossing edges are left out; a caller who wants them counted names the
    // classes.
    return recall({EdgeClass::Silhouette, EdgeClass::Border, EdgeClass::Crease});
}

double JudgeReport::recall(std::initializer_list<EdgeClass> which) const {
    // Adds up lengths before dividing, so long classes weigh more: 8 of 8 covered in one class and
    // 0 of 2 in another give 0.8, not the mean of 0.5.
    double visible = 0, covered = 0;
    for (EdgeClass c : which) {
        visible += of(c).visibleLength;
        covered += of(c).coveredLength;
    }
    return ratio(covered, visible);
}

std::string JudgeReport::summary() const {
    std::ostringstream out;
    out << std::setprecision(4) << "precision " << precision() << " (drawn " << drawnLength
        << ", on visible edges " << drawnVisibleLength << ", hidden " << drawnHiddenLength
        << ", off edges " << drawnOffEdgeLength << ", non-finite lines " << nonFiniteLines
        << "), recall " << recall() << "\n";
    for (int c = 0; c < kEdgeClassCount; ++c) {
        const Figures& f = classes[c];
        out << "  " << edgeClassName(static_cast<EdgeClass>(c)) << ": drawn " << f.drawnLength
            << " (visible " << f.drawnVisibleLength << "), visible " << f.visibleLength
            << " (covered " << f.coveredLength << ")\n";
    }
    // Lists up to five edges with the largest amounts and skips those with none. The sorted
    // pointers refer to the report's own edges, which this const method leaves in place.
    auto worst = [&](const char* what, auto amount) {
        std::vector<const EdgeFigures*> sorted;
        for (const EdgeFigures& e : edges)
            if (amount(e) > 0) sorted.push_back(&e);
        std::sort(sorted.begin(), sorted.end(), [&](const EdgeFigures* a, const EdgeFigures* b) {
            return amount(*a) > amount(*b);
        });
        for (std::size_t i = 0; i < std::min<std::size_t>(sorted.size(), 5); ++i)
            out << "  " << what << " edge " << sorted[i]->edge << " ("
                << edgeClassName(sorted[i]->edgeClass) << ", length " << sorted[i]->length
                << "): " << amount(*sorted[i]) << "\n";
    };
    worst("hidden drawing on", [](const EdgeFigures& e) {
        return e.figures.drawnLength - e.figures.drawnVisibleLength;
    });
    // Rear edges yield 0 and so drop out of the list, as they do not count in recall() either.
    worst("missed on", [](const EdgeFigures& e) {
        return e.edgeClass == EdgeClass::Rear ? 0.0
                                              : e.figures.visibleLength - e.figures.coveredLength;
    });
    return out.str();
}

// The order matters: the edge list comes first because both passes write into it, and the class
// sums come last because each pass fills different fields.
JudgeReport judgeDrawing(const fakejni::Scene& scene, const std::vector<DrawnLine>& lines,
                         double smoothingAngleDeg, const DrawingFrame& frame, Occluders occluders) {
    const ProjectedScene projected(scene, smoothingAngleDeg, occluders);
    JudgeReport report;
    // Entries follow the order of projected.edges(), and the passes find them by that position.
    // The scene's own edge number is kept separately in e.index.
    for (const ProjectedEdge& e : projected.edges())
        report.edges.push_back({e.index, e.edgeClass, projected.length2d(e), {}});
    const std::vector<Segment> drawn = inProjectedPlane(lines, frame);
    judgePrecision(projected, drawn, report);
    judgeRecall(projected, drawn, report);
    for (const EdgeFigures& e : report.edges) {
        Figures& f = report.classes[static_cast<int>(e.edgeClass)];
        f.drawnLength += e.figures.drawnLength;
        f.drawnVisibleLength += e.figures.drawnVisibleLength;
        f.visibleLength += e.figures.visibleLength;
        f.coveredLength += e.figures.coveredLength;
    }
    return report;
}

// Keeps the lines whose code is listed, in their original order; an empty list of codes keeps
// none.
std::vector<DrawnLine> linesWithCodes(const std::vector<DrawnLine>& lines,
                                      std::initializer_list<int> codes) {
    std::vector<DrawnLine> out;
    for (const DrawnLine& l : lines)
        if (std::find(codes.begin(), codes.end(), l.code) != codes.end()) out.push_back(l);
    return out;
}

} // namespace reference
