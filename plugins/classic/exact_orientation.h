#pragma once

#include "classic_vectors.h"

namespace hlr::edgewalk {

// The sign of twice the signed area of a, b, c (1 when c lies left of a -> b, -1 right of it,
// 0 exactly on the line), computed without rounding error.
int exactOrientation(const Vec2& a, const Vec2& b, const Vec2& c);

// A projected scene vertex: its position and its index, which breaks ties.
struct Vertex2 {
    Vec2 p;
    int index = 0;
};

// exactOrientation with every tie broken by one fixed symbolic perturbation of the vertices
// (each moved by an infinitesimal that shrinks with its index). The answer is never 0 for
// three distinct indices, and all answers together describe one perturbed arrangement: a
// point on a line is on the same side of it every time it is asked. The same index twice
// gives 0.
int perturbedOrientation(const Vertex2& a, const Vertex2& b, const Vertex2& c);

} // namespace hlr::edgewalk
