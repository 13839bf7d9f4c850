/*
 * Supplies a table of named scene factories for the robustness tests. Many entries pass a small
 * change to modified, which applies it to a fresh pair of boxes; others build their own meshes
 * where the geometry itself is the defect. A scene is made only when an entry's function is
 * called, so changes to one scene do not reach the next.
 */
#include "malformed_scenes.h"

#include <cmath>
#include <limits>

using fakejni::Mesh;
using fakejni::Scene;

namespace {

// The changes use fixed indices such as edges[4] and vertices[9], so they depend on the layout
// overlappingBoxes produces. Altering that scene can move a defect or push an index out of range.
Scene modified(const std::function<void(Scene&)>& change) {
    Scene s = overlappingBoxes();
    change(s);
    return s;
}

// First triangle (chain order) of an object, and the one after it.
int firstOf(const Scene& s, int object) {
    return s.objects[object].firstTriangle;
}

// Follows next until it turns negative. The object needs at least one triangle and an unbroken
// chain: once a change has closed the chain into a cycle, another call would not return.
int lastOf(const Scene& s, int object) {
    int t = firstOf(s, object);
    while (s.triangles[t].next >= 0)
        t = s.triangles[t].next;
    return t;
}

// Many small separate triangles: more than 32767 objects and edges.
Scene manyObjects() {
    std::vector<Mesh> meshes;
    // The count exceeds 32767, the largest signed 16-bit value. The integer division fills rows of
    // 200, so the last triangle, 32999, stands at x = 199, y = 164. Sides of 0.5 on a grid of step
    // 1 keep the triangles apart.
    for (int i = 0; i < 33000; ++i) {
        const float x = static_cast<float>(i % 200), y = static_cast<float>(i / 200);
        meshes.push_back({{{x, y, 0}, {x + 0.5f, y, 0}, {x, y + 0.5f, 0.2f}}, {{0, 1, 2}}});
    }
    return fakejni::sceneFromMeshes(meshes);
}

// Three triangles around one edge: a fin that no closed solid has.
Scene nonManifold() {
    Mesh fin;
    fin.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0.5f}, {-1, 0.2f, 0.5f}, {0, 1, 0.5f}};
    // All three triangles contain the edge between vertices 0 and 1, and the second runs it
    // backwards. An edge has only face1 and face2, so it cannot name all three.
    fin.triangles = {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}};
    return fakejni::sceneFromMeshes({fin});
}

// With thickness 0 the side walls lose their area and top and bottom coincide. With 1e-6 they stay
// distinct even in the second box, since floats just above -1 are about 6e-8 apart.
Scene flattened(float thickness) {
    return fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {1, 1, thickness}),
                                     fakejni::boxMesh({0.5f, 0.5f, -1}, {2, 2, -1 + thickness})});
}

} // namespace

Scene overlappingBoxes() {
    // The boxes overlap only in x and y, from 0.5 to 1. In z they are separate, 0 to 1 against -2
    // to -1, so they never penetrate each other.
    return fakejni::sceneFromMeshes({fakejni::boxMesh({0, 0, 0}, {1, 1, 1}),
                                     fakejni::boxMesh({0.5f, 0.5f, -2}, {1.5f, 1.5f, -1})});
}

const std::vector<MalformedScene>& malformedScenes() {
    // As constants, nan and inf can be read in the lambdas below without a capture.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The names become part of the test names, so they must be unique and use only letters, digits
    // and underscores. The malformed scene test also looks up expected statuses by name; an entry
    // renamed only here falls back to expecting 0.
    static const std::vector<MalformedScene> cases = {
        {"WellFormed", overlappingBoxes},
        {"EdgeEndBeyondVertices",
         [] { return modified([](Scene& s) { s.edges[1].point1idx = 99; }); }},
        {"NegativeEdgeEnd", [] { return modified([](Scene& s) { s.edges[2].point2idx = -4; }); }},
        {"CornerBeyondVertices",
         [] { return modified([](Scene& s) { s.triangles[0].points[1] = 1000; }); }},
        {"NegativeCorner",
         [] { return modified([](Scene& s) { s.triangles[3].points[0] = -1; }); }},
        {"EdgeReferenceBeyondEdges",
         [] { return modified([](Scene& s) { s.triangles[0].edges[1] = 5000; }); }},
        {"NegativeEdgeReferenceBeyondEdges",
         [] { return modified([](Scene& s) { s.triangles[1].edges[2] = -5000; }); }},
        {"ZeroEdgeReference",
         [] { return modified([](Scene& s) { s.triangles[2].edges[0] = 0; }); }},
        {"NullFace1", [] { return modified([](Scene& s) { s.edges[1].face1 = -1; }); }},
        {"NullFace2", [] { return modified([](Scene& s) { s.edges[3].face2 = -1; }); }},
        {"NullBothFaces",
         [] { return modified([](Scene& s) { s.edges[4].face1 = s.edges[4].face2 = -1; }); }},
        {"FaceOfAnotherObject",
         [] { return modified([](Scene& s) { s.edges[1].face1 = firstOf(s, 1); }); }},
        {"FaceNotListingTheEdge",
         [] { return modified([](Scene& s) { s.edges[1].face2 = lastOf(s, 0); }); }},
        {"ChainCycle",
         [] { return modified([](Scene& s) { s.triangles[lastOf(s, 0)].next = firstOf(s, 0); }); }},
        {"ChainCycleWithinCount",
         [] {
             // This closes the cycle early. If the object's triangles are consecutive in the
             // array, it has four members, so a walk limited only by numTriangles still visits
             // triangles twice.
             return modified([](Scene& s) { s.triangles[firstOf(s, 0) + 3].next = firstOf(s, 0); });
         }},
        {"ChainLongerThanCount",
         [] { return modified([](Scene& s) { s.objects[0].numTriangles = 5; }); }},
        {"ChainShorterThanCount",
         [] { return modified([](Scene& s) { s.objects[1].numTriangles = 40; }); }},
        {"NegativeTriangleCount",
         [] { return modified([](Scene& s) { s.objects[0].numTriangles = -3; }); }},
        {"ChainIntoAnotherObject",
         [] { return modified([](Scene& s) { s.triangles[lastOf(s, 0)].next = firstOf(s, 1); }); }},
        {"RepeatedTriangleIds",
         [] {
             // Indices and chains stay correct; only a lookup by id becomes ambiguous.
             return modified([](Scene& s) {
                 for (auto& t : s.triangles)
                     t.id = 7;
             });
         }},
        {"EdgeRangeInverted",
         [] {
             return modified([](Scene& s) {
                 // A loop from 12 up to 3 runs zero times, so the object's edges are passed over
                 // without any index being out of range.
                 s.objects[0].lowerEdgeIdx = 12;
                 s.objects[0].upperEdgeIdx = 3;
             });
         }},
        {"EdgeRangeBeyondEdges",
         [] { return modified([](Scene& s) { s.objects[1].upperEdgeIdx = 500; }); }},
        {"NegativeEdgeRange",
         [] {
             // Unlike the inverted range, this one is in ascending order, so a loop over it does
             // run, with negative indices.
             return modified([](Scene& s) {
                 s.objects[0].lowerEdgeIdx = -10;
                 s.objects[0].upperEdgeIdx = -2;
             });
         }},
        {"EdgeRangeIncludingPlaceholder",
         [] { return modified([](Scene& s) { s.objects[0].lowerEdgeIdx = 0; }); }},
        {"OverlappingEdgeRanges",
         [] { return modified([](Scene& s) { s.objects[1].lowerEdgeIdx = 5; }); }},
        {"EmptyScene", [] { return Scene{}; }},
        {"OnlyThePlaceholderEdge",
         [] {
             Scene s;
             s.edges.push_back({});
             return s;
         }},
        {"ObjectWithoutTriangles",
         [] {
             // Chain and count change together, so the object is empty but consistent. Its
             // triangles stay in the array, and its edge range still stands.
             return modified([](Scene& s) {
                 s.objects[1].firstTriangle = -1;
                 s.objects[1].numTriangles = 0;
             });
         }},
        {"NullArrays",
         [] {
             return modified(
                 [](Scene& s) { s.nullVertexArray = s.nullEdgeArray = s.nullObjectArray = true; });
         }},
        {"NullLineArray", [] { return modified([](Scene& s) { s.nullLineArray = true; }); }},
        {"NullMatrices",
         [] { return modified([](Scene& s) { s.nullTransformation = s.nullProjection = true; }); }},
        {"SinglePoint",
         [] {
             // The three corners have different indices but one position, so edges have no length
             // and the face has no normal.
             return fakejni::sceneFromMeshes({{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {{0, 1, 2}}}});
         }},
        {"AllAtTheOrigin",
         [] {
             // Only the positions collapse. Edges, faces and chains stay as they were, so the
             // passes still have elements to work through.
             return modified([](Scene& s) {
                 for (auto& v : s.vertices)
                     v = {0, 0, 0};
             });
         }},
        {"NaNCoordinate", [] { return modified([](Scene& s) { s.vertices[0][0] = nan; }); }},
        {"InfiniteCoordinate", [] { return modified([](Scene& s) { s.vertices[9][2] = inf; }); }},
        {"AllNaN",
         [] {
             // Every ordered comparison with NaN is false, so a minimum or maximum search may keep
             // its starting values.
             return modified([](Scene& s) {
                 for (auto& v : s.vertices)
                     v = {nan, nan, nan};
             });
         }},
        {"HugeCoordinates",
         [] {
             // The largest coordinate is 2e37 in magnitude, still finite in a float. Its square,
             // about 4e74, overflows a float but fits a double.
             return modified([](Scene& s) {
                 for (auto& v : s.vertices)
                     for (float& c : v)
                         c *= 1e37f;
             });
         }},
        {"ZeroAreaTriangles", [] { return flattened(0.0f); }},
        {"SliverTriangles", [] { return flattened(1e-6f); }},
        {"CoincidentObjects",
         [] {
             return fakejni::sceneFromMeshes(
                 {fakejni::boxMesh({0, 0, 0}, {1, 1, 1}), fakejni::boxMesh({0, 0, 0}, {1, 1, 1})});
         }},
        {"DuplicateFaceInOneObject",
         [] {
             // Each edge of the repeated triangle then borders three faces, two of them identical.
             Mesh box = fakejni::boxMesh({0, 0, 0}, {1, 1, 1});
             box.triangles.push_back(box.triangles[0]);
             return fakejni::sceneFromMeshes({box});
         }},
        {"NonManifoldEdge", nonManifold},
        {"SingularTransformation",
         [] { return modified([](Scene& s) { s.transformation = fakejni::Matrix{}; }); }},
        {"ProjectionWithZeroW",
         [] {
             // w = z: the front face of the first box lies at z = 0.
             return modified(
                 [](Scene& s) { s.projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}; });
         }},
        {"ZeroProjection",
         [] { return modified([](Scene& s) { s.projection = fakejni::Matrix{}; }); }},
        {"NaNMatrix", [] { return modified([](Scene& s) { s.transformation[5] = nan; }); }},
        {"ForeignAttachments",
         [] {
             // The fields hold nonzero values before the run starts. Afterwards the malformed
             // scene test accepts either the same value or 0 in each, and nothing else.
             return modified([](Scene& s) {
                 for (auto& e : s.edges)
                     e.moreInfoPtr = 0x7fff1234;
                 for (auto& t : s.triangles)
                     t.moreInfoPtr = -1;
                 s.objects[0].moreInfoPtr = 42;
             });
         }},
        {"OddOptions",
         [] {
             return modified([](Scene& s) {
                 s.smoothingAngle = -720;
                 s.minPolySize = 1e30;
                 s.minLineLength = -5;
                 s.checkPenetrations = true;
                 s.cullBackfaces = false;
                 s.flipNormals = true;
             });
         }},
        {"NaNOptions",
         [] {
             // A NaN limit fails both value < limit and value >= limit, so the outcome depends on
             // which way round a test is written.
             return modified([](Scene& s) {
                 s.smoothingAngle = s.minPolySize = s.minLineLength = std::nan("");
                 s.checkPenetrations = true;
             });
         }},
        {"MoreThan32767ObjectsAndEdges", manyObjects},
    };
    return cases;
}
