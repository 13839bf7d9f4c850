/*
 * Drives hlr::SceneBridge against a fake JNI host and checks both the values it returns and the
 * host calls it makes to get them. Vertices come straight from the host array or, once
 * transformVertices has run, from a cache of transformed coordinates; the tests cover both routes
 * and the switch between them. Call counts and live reference counts show that lengths are fetched
 * once and references are given back.
 */
#include "bridge_fixture.h"

#include <gtest/gtest.h>

using fakejni::Kind;
using hlr::Matrix4;
using hlr::Vec3;

TEST(BridgeConstruction, LooksUpTheSixHostFieldsInOrder) {
    fakejni::FakeHost host(scenes::unitBoxBesideTallBox());
    hlr::SceneBridge bridge(host.env(), host.caller());
    const std::vector<std::string> expected = {
        "GetObjectClass Caller",
        "GetFieldID sceneTransformation Ljavax/vecmath/Matrix4d;",
        "GetFieldID sceneProjection Ljavax/vecmath/Matrix4d;",
        "GetFieldID sceneVertices [Ljavax/vecmath/Point3f;",
        "GetFieldID sceneEdges [Lde/veltranomic/tarnwick/Edge;",
        "GetFieldID sceneObjects [Lde/veltranomic/tarnwick/VolumeObject;",
        "GetFieldID visibleLines Lde/veltranomic/tarnwick/VisibleLine2DArray;",
    };
    EXPECT_EQ(host.calls(), expected);
}

TEST(BridgeVertices, OutOfRangeIndicesGiveNullAndNeutralOutputs) {
    BridgeFixture f;
    const int count = f.bridge->getVertexCount();
    ASSERT_EQ(count, 16);
    for (int index : {-1, count, 1 << 30}) {
        // The outputs start at 5, so the zeros below prove that the bridge wrote them rather than
        // left them alone.
        float x = 5, y = 5, z = 5;
        EXPECT_EQ(f.bridge->getVertexCoordinates(index, false, &x, &y, &z), nullptr) << index;
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(z, 0.0f);
    }
    EXPECT_EQ(countCalls(f.host, "GetObjectArrayElement"), 0) << "no host call out of range";
    EXPECT_TRUE(f.host.errors().empty());
}

TEST(BridgeVertices, HostReadReturnsTheElementAndReleasesTheClass) {
    BridgeFixture f;
    f.host.scene().vertices[3] = {1.5f, -2.25f, 3.0f};
    // Asking for the count first gets the array and its length out of the way; after clearRecords
    // the log holds just the calls for one element.
    f.bridge->getVertexCount();
    f.host.clearRecords();
    Vec3 v;
    ASSERT_NE(f.bridge->getVertex(3, false, &v), nullptr);
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.y, -2.25);
    EXPECT_EQ(v.z, 3.0);
    // Two local references are taken, the element and its class, but one DeleteLocalRef is
    // expected: the other reference stays alive after the call.
    const std::vector<std::string> expected = {"GetObjectArrayElement Point3f[] 3",
                                               "GetObjectClass Point3f",
                                               "GetFieldID x F",
                                               "GetFieldID y F",
                                               "GetFieldID z F",
                                               "GetFloatField x",
                                               "GetFloatField y",
                                               "GetFloatField z",
                                               "DeleteLocalRef"};
    EXPECT_EQ(f.host.calls(), expected);
}

TEST(BridgeVertices, UnreadableVerticesFailAfterReleasingWhatWasRead) {
    // With false the element itself cannot be fetched; with true the element arrives and its class
    // lookup fails, so a reference already held has to be given back.
    for (bool failClass : {false, true}) {
        BridgeFixture f;
        const int before = f.host.liveLocalRefs();
        if (failClass)
            f.host.failClassOf(Kind::Point, 2);
        else
            f.host.failElement(Kind::VertexArray, 2);
        Vec3 v{9, 9, 9};
        EXPECT_EQ(f.bridge->getVertex(2, false, &v), nullptr);
        EXPECT_EQ(v.x, 9) << "a failed read leaves the Vec3 alone";
        EXPECT_EQ(f.host.liveLocalRefs(), before) << failClass;
        EXPECT_TRUE(f.host.errors().empty());
    }
}

TEST(BridgeVertices, TransformedBeforeTransformVerticesReadsTheHost) {
    BridgeFixture f;
    Vec3 v;
    // No cache exists yet, so the transformed flag falls back to the host value instead of
    // failing, and asking for it does not build the cache.
    ASSERT_NE(f.bridge->getVertex(1, true, &v), nullptr);
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(f.bridge->transformedVertices(), nullptr);
}

TEST(BridgeVertices, TransformVerticesAppliesInverseViewThenProjection) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.vertices[0] = {1, 2, 3};
    // View to scene: translate by (10, 0, 0); its inverse moves points by -10 in x.
    scene.transformation = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    scene.projection = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    BridgeFixture f(scene);
    // Null matrices mean the host's own. Point (1, 2, 3) becomes (-9, 2, 3) under the inverse view
    // and (-18, 4, 6) after doubling; projecting first would give x = -8, and skipping the
    // inversion x = 22.
    f.bridge->transformVertices(nullptr, nullptr);
    Vec3 v;
    ASSERT_NE(f.bridge->getVertex(0, true, &v), nullptr);
    EXPECT_EQ(v.x, -18.0);
    EXPECT_EQ(v.y, 4.0);
    EXPECT_EQ(v.z, 6.0);
    ASSERT_NE(f.bridge->getVertex(0, false, &v), nullptr);
    EXPECT_EQ(v.x, 1.0) << "untransformed reads still go to the host";

    const auto messages = f.host.progressLog();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], "message:Transforming vertices...");
    EXPECT_EQ(messages[1], "max:16");
    EXPECT_EQ(messages.back(), "value:15");
}

TEST(BridgeVertices, GivenMatricesReplaceTheHostOnes) {
    BridgeFixture f;
    const Matrix4 shift = Matrix4::translation({0, 0, 1});
    const Matrix4 scale = Matrix4::scaling({3, 3, 3});
    // A view matrix passed in is applied as it is, unlike the host's, which is inverted: z goes 1
    // + 1 = 2, then 2 * 3 = 6. Inverting the shift would give 0.
    f.bridge->transformVertices(&shift, &scale);
    EXPECT_EQ(countCalls(f.host, "GetFieldID m"), 0) << "no host matrix is read";
    Vec3 v;
    f.bridge->getVertex(7, true, &v); // (1, 1, 1)
    EXPECT_EQ(v.x, 3.0);
    EXPECT_EQ(v.z, 6.0);
}

TEST(BridgeVertices, TransformFallbacks) {
    // A singular view matrix leaves the identity; w = 0 maps to the origin; an unreadable
    // vertex repeats the previous transformed one.
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.transformation.fill(0);
    scene.projection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}; // w = x
    BridgeFixture f(scene);
    f.host.failElement(Kind::VertexArray, 3);
    // With w = x, vertex 1 divides by 1 and keeps x = 1, while vertices 0 and 2 have w = 0. Vertex
    // 3 is then filled from vertex 2, so it is the origin as well.
    f.bridge->transformVertices(nullptr, nullptr);
    const hlr::CachedVertex* t = f.bridge->transformedVertices();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0].x, 0.0) << "vertex (0,0,0): w = 0";
    EXPECT_EQ(t[1].x, 1.0) << "vertex (1,0,0): w = 1";
    EXPECT_EQ(t[2].x, 0.0) << "vertex (0,1,0): w = 0";
    EXPECT_EQ(t[3].x, t[2].x);
    EXPECT_EQ(t[3].y, t[2].y);
    EXPECT_EQ(t[3].z, t[2].z);
    EXPECT_EQ(t[7].y, 1.0) << "vertex (1,1,1): y / w";
}

TEST(BridgeVertices, CachedCoordinatesPassThroughFloat) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.vertices[0] = {0.1f, 0, 0};
    scene.projection = {3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    BridgeFixture f(scene);
    f.bridge->transformVertices(nullptr, nullptr);
    Vec3 v;
    f.bridge->getVertex(0, true, &v);
    // In double the product is about 0.3000000045; stored as float it becomes about 0.3000000119.
    // Comparing with the unrounded product would fail, because the cache keeps floats.
    EXPECT_EQ(v.x, static_cast<double>(static_cast<float>(0.1f * 3.0)));
}

TEST(BridgeMatrices, ReadElementByElementEndsGeneral) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.projection = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    BridgeFixture f(scene);
    Matrix4 m;
    EXPECT_NE(f.bridge->readProjection(m), nullptr);
    // The sixteen values run row by row, so row 0, column 3 is the fourth and row 3, column 0 the
    // thirteenth.
    EXPECT_EQ(m.at(0, 3), 4);
    EXPECT_EQ(m.at(3, 0), 13);
    Matrix4 identity;
    f.bridge->readTransformation(identity);
    EXPECT_EQ(identity.kind(), hlr::MatrixKind::General);
    EXPECT_EQ(countCalls(f.host, "GetFieldID m"), 32);
}

TEST(BridgeMatrices, MissingMatrixLeavesTheArgumentUntouched) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.nullTransformation = true;
    BridgeFixture f(scene);
    // A translation makes an unwanted overwrite visible: its kind is checked after the null
    // matrix, its z offset of 3 after the failed class lookup.
    Matrix4 m = Matrix4::translation({1, 2, 3});
    EXPECT_EQ(f.bridge->readTransformation(m), nullptr);
    EXPECT_EQ(m.kind(), hlr::MatrixKind::Translation);

    BridgeFixture g;
    g.host.failClassOf(Kind::Projection);
    EXPECT_EQ(g.bridge->readProjection(m), nullptr);
    EXPECT_EQ(m.at(2, 3), 3);
}

TEST(BridgeArrays, NullArraysCountZeroWithoutAskingTheJvm) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.nullVertexArray = scene.nullEdgeArray = scene.nullObjectArray = true;
    BridgeFixture f(scene);
    EXPECT_EQ(f.bridge->getVertexCount(), 0);
    EXPECT_EQ(f.bridge->getEdgeCount(), 0);
    EXPECT_EQ(f.bridge->getObjectCount(), 0);
    f.bridge->transformVertices(nullptr, nullptr);
    f.bridge->prefetchEdges(true);
    f.bridge->prefetchObjects(true);
    hlr::BoundingBox box;
    // A scene without vertices counts as success, so the return value alone does not tell whether
    // the box can be used; box.valid() does.
    EXPECT_TRUE(f.bridge->getSceneBox(true, &box));
    EXPECT_FALSE(box.valid());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();
}

TEST(BridgeArrays, CountsAreReadOnceAndGlobalsReleasedAtTheEnd) {
    BridgeFixture f;
    for (int i = 0; i < 3; ++i) {
        f.bridge->getVertexCount();
        f.bridge->getEdgeCount();
        f.bridge->getObjectCount();
    }
    // Nine calls, three lengths: each array is measured once.
    EXPECT_EQ(countCalls(f.host, "GetArrayLength"), 3);
    EXPECT_EQ(f.host.liveGlobalRefs(), 3);
    f.bridge.reset();
    EXPECT_EQ(f.host.liveGlobalRefs(), 0);
    EXPECT_TRUE(f.host.errors().empty());
}
