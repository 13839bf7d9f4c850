// The cached edge and vertex reads are inline and the transformed vertices are kept narrowed to
// float; each must give exactly what the host read (or the unnarrowed transform) gives, without
// crossing into the host.

#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using fakejni::FakeHost;
using fakejni::Kind;
using hlr::Handle;
using hlr::Matrix4;
using hlr::Vec3;

namespace {

// An output the read left as it was, else the element it names.
std::string shown(FakeHost& host, jobject ref) {
    // The marker value 1 is no host reference, so it has to be caught before named would look it
    // up in the host.
    return ref == reinterpret_cast<jobject>(1) ? "untouched" : named(host, ref);
}

// One getEdge with the outputs whose bit is set in `wanted`, described as text.
std::string readEdge(FakeHost& host, hlr::SceneBridge& bridge, int index, int wanted, bool force) {
    // The starting values show up in the text when the read leaves an output alone, so the
    // comparison also covers which outputs get written.
    int p1 = 7, p2 = 7;
    jobject f1 = reinterpret_cast<jobject>(1), f2 = reinterpret_cast<jobject>(1);
    std::int32_t info = 7;
    Handle h = bridge.getEdge(index, true, wanted & 1 ? &p1 : nullptr, wanted & 2 ? &p2 : nullptr,
                              wanted & 4 ? &f1 : nullptr, wanted & 8 ? &f2 : nullptr,
                              wanted & 16 ? &info : nullptr, force);
    return std::to_string(h != nullptr) + " " + std::to_string(p1) + " " + std::to_string(p2) +
           " " + shown(host, f1) + " " + shown(host, f2) + " " + std::to_string(info);
}

} // namespace

// The 32 values of wanted cover each combination of the five outputs. Edge 4 cannot be read, edge
// 5 lacks its second face and edge 6 has a negative attachment, so failure, null and sign all pass
// through both ways of reading.
TEST(BridgeCacheReads, EdgesMatchTheHostForEveryChoiceOfOutputs) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.edges[5].face2 = -1;
    scene.edges[6].moreInfoPtr = -3;
    BridgeFixture f(scene);
    f.host.failElement(Kind::EdgeArray, 4);
    f.bridge->prefetchEdges(true);
    const int count = f.bridge->getEdgeCount();
    for (int index : {-1, 0, 1, 4, 5, 6, count - 1, count, INT_MAX, INT_MIN}) {
        for (int wanted = 0; wanted < 32; ++wanted) {
            // The forced read at the end of each round calls the host, so the record has to be
            // emptied before the next cached read is judged.
            f.host.clearRecords();
            const std::string cached = readEdge(f.host, *f.bridge, index, wanted, false);
            EXPECT_TRUE(f.host.calls().empty()) << index << " " << f.host.calls().front();
            EXPECT_EQ(cached, readEdge(f.host, *f.bridge, index, wanted, true))
                << "edge " << index << ", outputs " << wanted;
        }
    }
    EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();
}

// The comparison is exact, so the expected value has to be computed as the bridge does it: in
// double, the inverse view first and the projection second, with one rounding to float at the end.
// Multiplying the two matrices beforehand could round differently.
TEST(BridgeCacheReads, TransformedVerticesAreTheTransformNarrowedToFloat) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.vertices[1] = {0.1f, -1e-3f, 7.3f};
    scene.vertices[2] = {1e7f, 3.3f, -0.7f};
    // A view turned about z and moved, and a perspective projection.
    scene.transformation = {0.6, -0.8, 0, 5, 0.8, 0.6, 0, -2, 0, 0, 1, 9, 0, 0, 0, 1};
    scene.projection = {3, 0, 0.1, 0, 0, 3, 0.2, 0, 0, 0, 1, 0, 0, 0, -0.1, 1};
    BridgeFixture f(scene);
    Matrix4 view, projection, inverse;
    f.bridge->readTransformation(view);
    f.bridge->readProjection(projection);
    ASSERT_TRUE(view.invert(inverse));
    // With null for both matrices the result has to match the scene's own view and projection, as
    // read above.
    f.bridge->transformVertices(nullptr, nullptr);
    const int count = f.bridge->getVertexCount();
    // Cleared after the transform and the count, so that the reads in the loop are the ones held
    // to making no host call.
    f.host.clearRecords();
    for (int i = 0; i < count; ++i) {
        // The host's scene still holds the untransformed coordinates, which makes it the source
        // for the expected value.
        const auto& host = f.host.scene().vertices[i];
        const Vec3 exact = projection * (inverse * Vec3(host[0], host[1], host[2]));
        Vec3 v;
        ASSERT_NE(f.bridge->getVertex(i, true, &v), nullptr);
        EXPECT_EQ(v.x, static_cast<double>(static_cast<float>(exact.x))) << i;
        EXPECT_EQ(v.y, static_cast<double>(static_cast<float>(exact.y))) << i;
        EXPECT_EQ(v.z, static_cast<double>(static_cast<float>(exact.z))) << i;
        float x, y, z;
        // Both forms of the read have to return the same handle, and the float outputs have to
        // equal the Vec3 without further rounding.
        EXPECT_EQ(f.bridge->getVertexCoordinates(i, true, &x, &y, &z),
                  f.bridge->getVertex(i, true, nullptr));
        EXPECT_EQ(Vec3(x, y, z), v);
    }
    EXPECT_TRUE(f.host.calls().empty()) << f.host.calls().front();
    for (int index : {-1, count, INT_MAX, INT_MIN}) {
        Vec3 v{5, 5, 5};
        EXPECT_EQ(f.bridge->getVertex(index, true, &v), nullptr);
        EXPECT_EQ(v, Vec3(5, 5, 5)) << "a failed read leaves the Vec3 alone";
    }
}

// Without end point outputs the edge and its end points are only checked, cached or not.
TEST(BridgeCacheReads, EdgeWithEndsChecksUnwantedEndPointsAlike) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    // Edges 2 and 3 name end points outside the vertex array. Edge 4 keeps its index, but the host
    // fails to deliver that vertex, so a range check alone would not find it.
    scene.edges[2].point1idx = -1;
    scene.edges[3].point2idx = 999;
    scene.edges[5].point1idx = 16;
    for (bool cached : {false, true}) {
        BridgeFixture f(scene);
        f.host.failElement(Kind::VertexArray, scene.edges[4].point2idx);
        if (cached) {
            // Both caches are needed for reads without host calls: one holds the end points'
            // coordinates, the other the edges' indices.
            f.bridge->transformVertices(nullptr, nullptr);
            f.bridge->prefetchEdges(true);
        }
        const int count = f.bridge->getEdgeCount();
        // Runs from -1 to count inclusive, one index beyond the array on either side.
        for (int e = -1; e <= count; ++e) {
            Vec3 a, b;
            const Handle both =
                f.bridge->getEdgeWithEnds(e, true, &a, &b, nullptr, nullptr, nullptr);
            // Drops the calls of the read with outputs, so that the last check judges the read
            // without them.
            f.host.clearRecords();
            const Handle checked =
                f.bridge->getEdgeWithEnds(e, true, nullptr, nullptr, nullptr, nullptr, nullptr);
            EXPECT_EQ(checked != nullptr, both != nullptr) << e << " " << cached;
            EXPECT_TRUE(!cached || f.host.calls().empty()) << "cached reads stay in the bridge";
        }
    }
}
