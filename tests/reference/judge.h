#pragma once

// An independent check of a hidden-line drawing: the drawn segments are compared with the
// scene's edges, whose visibility is decided by ray casting against every triangle.
//
// Precision: each drawn segment is sampled densely; a sample is on a visible part of a scene
// edge when an edge running along the segment (directions within about a degree) passes
// within the tolerance of it in the drawing (ProjectedScene::tolerance(), 1e-3 of the drawing
// size) and the edge's point nearest to the sample is visible. Recall: the edges of every
// class are sampled; each visible sample counts as drawn when a drawn segment running along
// the edge passes within the tolerance. A drawn line that overshoots into a hidden part by
// less than the tolerance is therefore forgiven. Lengths are measured in the projected drawing
// plane (before the plug-in's frame is applied), so the figures do not depend on the frame.

// Use in a plug-in's tests (link reference_judge and the plug-in):
//   const fakejni::Scene s = reference::withView(reference::torus(), view);
//   const reference::PluginRun run = reference::runPlugin(Java_…_runHiddenLineRemoval, s);
//   const reference::JudgeReport r =
//       reference::judgeDrawing(s, run.lines, smoothingAngleDeg, reference::normalisedFrame(s));
//   EXPECT_GE(r.precision(), 0.99) << r.summary();
//   EXPECT_GE(r.recall(), 0.98) << r.summary();

#include "drawing_frame.h"
#include "fake_host.h"
#include "projected_scene.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace reference {

using DrawnLine = fakejni::Line;

struct Figures {
    double drawnLength = 0;        // drawn length lying on the edge(s)
    double drawnVisibleLength = 0; // the part of it on visible points
    double visibleLength = 0;      // visible length of the edge(s)
    double coveredLength = 0;      // the part of that covered by the drawing
};

struct EdgeFigures {
    int edge; // index into Scene::edges; -1 for a crossing of two objects' triangles
    EdgeClass edgeClass;
    double length; // in the drawing plane
    Figures figures;
};

struct JudgeReport {
    double drawnLength = 0;        // all drawn length
    double drawnVisibleLength = 0; // on visible parts of scene edges
    double drawnHiddenLength = 0;  // on scene edges, but hidden there
    double drawnOffEdgeLength = 0; // near no scene edge
    int nonFiniteLines = 0;        // lines with an infinite or NaN coordinate, not measured
    std::array<Figures, kEdgeClassCount> classes{};
    std::vector<EdgeFigures> edges; // one per scene edge of an object, then the crossings

    const Figures& of(EdgeClass c) const { return classes[static_cast<int>(c)]; }
    // Drawn length on visible parts of edges (crossings included) / drawn length (1 for an
    // empty drawing, 0 for a drawing with a non-finite line).
    double precision() const;
    // Covered / visible length over silhouette, border and crease edges (1 when none is
    // visible); crossings are left out, as not every method draws them.
    double recall() const;
    // The same over the given classes.
    double recall(std::initializer_list<EdgeClass> classes) const;
    // Figures per class and the edges with the most hidden drawing or missed visible length,
    // for failure messages.
    std::string summary() const;
};

// Judges `lines`, given in the plug-in's drawing coordinates (`frame`), against `scene` (its
// matrices and flipNormals included). Edges between front faces are creases when their normals
// (in view space) differ by more than `smoothingAngleDeg`.
JudgeReport judgeDrawing(const fakejni::Scene& scene, const std::vector<DrawnLine>& lines,
                         double smoothingAngleDeg, const DrawingFrame& frame = {},
                         Occluders occluders = Occluders::AllTriangles);

// The lines whose code is one of `codes`.
std::vector<DrawnLine> linesWithCodes(const std::vector<DrawnLine>& lines,
                                      std::initializer_list<int> codes);

} // namespace reference
