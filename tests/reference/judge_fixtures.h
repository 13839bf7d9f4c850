#pragma once

// Scenes, views and drawings the judge's own tests share.

#include "judge.h"
#include "projected_scene.h"
#include "standard_views.h"

#include <gtest/gtest.h>

namespace judgetest {

using reference::Point3;

// The unit box seen obliquely from the (+, +, +) side: its faces x = 1, y = 1 and z = 1 face
// the viewer.
inline fakejni::Scene unitBoxFromPlusSide() {
    fakejni::Scene s = fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {1, 1, 1})});
    s.transformation =
        reference::lookAt({0.5 + 4, 0.5 + 3.2, 0.5 + 2.4}, {0.5, 0.5, 0.5}, {0, 0, 1});
    return s;
}

inline Point3 vertex(const fakejni::Scene& s, int index) {
    const auto& v = s.vertices[index];
    return {v[0], v[1], v[2]};
}

// The scene edge joining the two host points (either way round, compared as the host's floats);
// -1 if there is none.
inline int edgeBetween(const fakejni::Scene& s, const Point3& p, const Point3& q) {
    auto same = [](const Point3& host, const Point3& wanted) {
        for (int i = 0; i < 3; ++i)
            if (host[i] != static_cast<float>(wanted[i])) return false;
        return true;
    };
    for (std::size_t e = 1; e < s.edges.size(); ++e) {
        const Point3 a = vertex(s, s.edges[e].point1idx), b = vertex(s, s.edges[e].point2idx);
        if ((same(a, p) && same(b, q)) || (same(a, q) && same(b, p))) return static_cast<int>(e);
    }
    return -1;
}

// The part t0 … t1 of scene edge `edge` as the projection-only plug-in would draw it.
inline reference::DrawnLine drawnPart(const fakejni::Scene& s, int edge, double t0 = 0,
                                      double t1 = 1) {
    const reference::ProjectedScene projected(s, 0);
    for (const reference::ProjectedEdge& e : projected.edges())
        if (e.index == edge) {
            const Point3 a = projected.pointOn(e, t0), b = projected.pointOn(e, t1);
            return {static_cast<float>(a[0]),
                    static_cast<float>(a[1]),
                    static_cast<float>(b[0]),
                    static_cast<float>(b[1]),
                    1,
                    0};
        }
    ADD_FAILURE() << "no edge " << edge;
    return {};
}

inline const reference::EdgeFigures& figuresOf(const reference::JudgeReport& r, int edge) {
    for (const auto& e : r.edges)
        if (e.edge == edge) return e;
    ADD_FAILURE() << "no figures for edge " << edge;
    return r.edges.front();
}

inline double visibleFraction(const reference::JudgeReport& r, int edge) {
    const auto& e = figuresOf(r, edge);
    return e.figures.visibleLength / e.length;
}

} // namespace judgetest
