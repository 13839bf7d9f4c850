/*
 * Checks how the bridge reads edges, stores their attachments and builds boxes from their end
 * points, both through the host and from its edge cache. Each test sets up a scene in a fake host,
 * optionally makes elements unreadable, and compares the bridge's outputs with the scene data or
 * the host's call record. Prefetching the edges switches later reads and attachment writes to the
 * cache, so several tests run or compare both states. Outputs start with values that a correct
 * read replaces, which exposes any that were left unwritten.
 */
#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <limits>

using fakejni::Kind;
using hlr::BoundingBox;
using hlr::Handle;
using hlr::Vec3;

namespace {

// Receives the five outputs of getEdge. The starting values differ from the neutral ones (-1, null
// and 0), so a read that skips an output fails expectNeutral.
struct EdgeOut {
    int p1 = 7, p2 = 7;
    jobject f1 = reinterpret_cast<jobject>(1), f2 = reinterpret_cast<jobject>(1);
    std::int32_t info = 7;
};

// With force the edge comes from the host even when a cache exists, which lets a test compare the
// two.
Handle readEdge(hlr::SceneBridge& bridge, int index, EdgeOut& out, bool force = false) {
    return bridge.getEdge(index, true, &out.p1, &out.p2, &out.f1, &out.f2, &out.info, force);
}

// A failed getEdge overwrites its outputs with these values, so a caller finds no leftovers from
// an earlier edge.
void expectNeutral(const EdgeOut& out) {
    EXPECT_EQ(out.p1, -1);
    EXPECT_EQ(out.p2, -1);
    EXPECT_EQ(out.f1, nullptr);
    EXPECT_EQ(out.f2, nullptr);
    EXPECT_EQ(out.info, 0);
}

constexpr double kLargest = std::numeric_limits<double>::max();

} // namespace

TEST(BridgeEdges, OutOfRangeIndicesGiveNullAndNeutralOutputs) {
    for (bool cached : {false, true}) {
        BridgeFixture f;
        if (cached) f.bridge->prefetchEdges(true);
        const int count = f.bridge->getEdgeCount();
        // Edges are numbered 0 to 36, so the indices tried below lie just outside on both ends.
        ASSERT_EQ(count, 37);
        for (int index : {-1, count}) {
            EdgeOut out;
            EXPECT_EQ(readEdge(*f.bridge, index, out), nullptr);
            expectNeutral(out);
            Vec3 a{5, 5, 5}, b;
            EXPECT_EQ(f.bridge->getEdgeWithEnds(index, true, &a, &b, nullptr, nullptr, nullptr),
                      nullptr);
            std::int32_t info = 3;
            EXPECT_EQ(f.bridge->getEdgeMoreInfo(index, true, &info), nullptr);
            EXPECT_EQ(info, 0);
        }
    }
}

TEST(BridgeEdges, HostPathReadsOnlyTheWantedGroups) {
    BridgeFixture f;
    // Asking for the count first gets the edge array out of the way, so that the exact call list
    // below starts with the element itself.
    f.bridge->getEdgeCount();
    f.host.clearRecords();
    int p1, p2;
    ASSERT_NE(f.bridge->getEdge(5, false, &p1, &p2, nullptr, nullptr, nullptr, false), nullptr);
    // Only the two point indices are looked up and read; no face and no attachment appears, since
    // those outputs were null.
    const std::vector<std::string> expected = {"GetObjectArrayElement Edge[] 5",
                                               "GetObjectClass Edge",
                                               "GetFieldID point1idx I",
                                               "GetFieldID point2idx I",
                                               "GetIntField point1idx",
                                               "GetIntField point2idx",
                                               "DeleteLocalRef"};
    EXPECT_EQ(f.host.calls(), expected);
    EXPECT_EQ(p1, f.host.scene().edges[5].point1idx);
    EXPECT_EQ(p2, f.host.scene().edges[5].point2idx);

    // Only one of a pair wanted: the pair is not read.
    f.host.clearRecords();
    // The attachment is a group of its own and is still read when the pair of points is skipped.
    std::int32_t info;
    f.bridge->getEdge(5, false, &p1, nullptr, nullptr, nullptr, &info, false);
    EXPECT_EQ(countCalls(f.host, "GetIntField"), 0);
    EXPECT_EQ(countCalls(f.host, "GetLongField moreInfoPtr"), 1);
}

TEST(BridgeEdges, CachedEdgesAgreeWithTheHost) {
    BridgeFixture f;
    f.bridge->prefetchEdges(true);
    ASSERT_TRUE(f.bridge->hasEdgeCache());
    const int count = f.bridge->getEdgeCount();
    f.host.clearRecords();
    // Starts at 1, leaving out edge 0, which the scene box skips as well.
    for (int e = 1; e < count; ++e) {
        EdgeOut cached, fetched;
        ASSERT_NE(readEdge(*f.bridge, e, cached), nullptr);
        ASSERT_NE(readEdge(*f.bridge, e, fetched, true), nullptr);
        EXPECT_EQ(cached.p1, fetched.p1);
        EXPECT_EQ(cached.p2, fetched.p2);
        // Faces are compared by presence, as two JNI references to the same object need not be
        // equal as pointers.
        EXPECT_EQ(cached.f1 != nullptr, fetched.f1 != nullptr);
        EXPECT_EQ(cached.f2 != nullptr, fetched.f2 != nullptr);
    }
    // A second fixture, so that the log holds one prefetch. Its 39 entries are the message, the
    // maximum and one value per edge, the last being index 36.
    const auto progress = [&] {
        BridgeFixture g;
        g.bridge->prefetchEdges(false);
        return g.host.progressLog();
    }();
    EXPECT_EQ(progress.front(), "message:Prefetching edges...");
    EXPECT_EQ(progress[1], "max:37");
    EXPECT_EQ(progress.back(), "value:36");
    EXPECT_EQ(progress.size(), 2u + 37u);
}

// One unreadable edge does not stop the prefetch: edge 4 is remembered as failed, and edge 5
// behind it is still available.
TEST(BridgeEdges, UnreadableEdgeIsMarkedInTheCache) {
    BridgeFixture f;
    f.host.failElement(Kind::EdgeArray, 4);
    f.bridge->prefetchEdges(true);
    EdgeOut out;
    EXPECT_EQ(readEdge(*f.bridge, 4, out), nullptr);
    expectNeutral(out);
    EXPECT_NE(readEdge(*f.bridge, 5, out), nullptr);
}

TEST(BridgeEdges, SetMoreInfoWithACacheWritesOnlyTheCache) {
    BridgeFixture f;
    f.bridge->prefetchEdges(true);
    // The write below gets just this handle and no index, so the bridge has to find the cached
    // edge from the handle.
    Handle h = f.bridge->getEdgeMoreInfo(3, true, nullptr);
    ASSERT_NE(h, nullptr);
    f.host.clearRecords();
    EXPECT_EQ(f.bridge->setEdgeMoreInfo(h, 42), h);
    EXPECT_TRUE(f.host.calls().empty()) << f.host.calls().front();
    std::int32_t info = 0;
    f.bridge->getEdgeMoreInfo(3, true, &info);
    EXPECT_EQ(info, 42);
    // The host's field keeps its old value; from here on the bridge's answer and the host's
    // differ.
    EXPECT_EQ(f.host.scene().edges[3].moreInfoPtr, 0);
}

// The host field has 64 bits and the attachment 32. Writing -5 has to fill the upper half with the
// sign, while reading 0x1234567800000009 takes the lower half and gives 9.
TEST(BridgeEdges, SetMoreInfoWithoutACacheWritesTheHostSignExtended) {
    BridgeFixture f;
    Handle h = f.bridge->getEdge(3, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(f.bridge->setEdgeMoreInfo(h, -5), h);
    EXPECT_EQ(f.host.scene().edges[3].moreInfoPtr, -5);
    f.host.scene().edges[3].moreInfoPtr = 0x1234567800000009LL; // only 32 bits are read
    std::int32_t info = 0;
    f.bridge->getEdgeMoreInfo(3, true, &info);
    EXPECT_EQ(info, 9);
    EXPECT_EQ(f.bridge->setEdgeMoreInfo(nullptr, 1), nullptr);
}

TEST(BridgeEdges, WithEndsNeedsBothReadableEndPoints) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.edges[2].point1idx = -1;
    scene.edges[3].point2idx = 999;
    BridgeFixture f(scene);
    // This index is valid but its vertex cannot be fetched, unlike the indices -1 and 999 above.
    // All three have to fail the whole read.
    f.host.failElement(Kind::VertexArray, scene.edges[4].point2idx);
    Vec3 a, b;
    jobject f1, f2;
    std::int32_t info;
    EXPECT_NE(f.bridge->getEdgeWithEnds(1, false, &a, &b, &f1, &f2, &info), nullptr);
    EXPECT_NE(f1, nullptr);
    for (int e : {2, 3, 4})
        EXPECT_EQ(f.bridge->getEdgeWithEnds(e, false, &a, &b, &f1, &f2, &info), nullptr) << e;
}

TEST(BridgeBoxes, SceneBoxStartsAtEdgeOne) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    scene.vertices.push_back({100, 100, 100});
    // Edge 0 now points at the vertex (100, 100, 100). If it counted, the largest x would be 100
    // and not 3.
    scene.edges[0] = {static_cast<int>(scene.vertices.size()) - 1, 0, -1, -1, 0};
    BridgeFixture f(scene);
    BoundingBox box;
    ASSERT_TRUE(f.bridge->getSceneBox(false, &box));
    EXPECT_EQ(box.min.x, 0);
    EXPECT_EQ(box.max.x, 3);
    EXPECT_EQ(box.max.y, 2);
    EXPECT_FALSE(f.bridge->getSceneBox(false, nullptr));
}

// The inverted box has the largest double as its minimum and the negative of it as its maximum, so
// any point added later replaces both. It starts here as (1, 1, 1) to (2, 2, 2) to show that old
// contents are discarded.
TEST(BridgeBoxes, NothingReadableGivesTheInvertedLargestBox) {
    struct Case {
        const char* name;
        int first, last;
    };
    // A range ending at the largest int tests the loop bound: counting one past it would overflow.
    constexpr int kLargestInt = std::numeric_limits<int>::max();
    for (const Case& c :
         {Case{"lower above upper", 5, 4}, Case{"beyond the array", 40, 50},
          Case{"negative", -3, -1}, Case{"up to the largest int", kLargestInt - 1, kLargestInt}}) {
        BridgeFixture f;
        BoundingBox box({1, 1, 1}, {2, 2, 2});
        f.bridge->getEdgeRangeBox(c.first, c.last, false, &box);
        EXPECT_EQ(box.min.x, kLargest) << c.name;
        EXPECT_EQ(box.max.z, -kLargest) << c.name;
    }
    fakejni::Scene oneEdge;
    oneEdge.vertices = {{1, 2, 3}};
    // The only edge is number 0, which the scene box skips, so this box stays empty although its
    // vertex is readable.
    oneEdge.edges.push_back({0, 0, -1, -1, 0});
    BridgeFixture f(oneEdge);
    BoundingBox box;
    f.bridge->getSceneBox(false, &box);
    EXPECT_EQ(box.min.y, kLargest);
    EXPECT_EQ(box.max.y, -kLargest);
}

TEST(BridgeBoxes, RangeBoxCoversReadableEndPointsOnly) {
    fakejni::Scene scene = scenes::unitBoxBesideTallBox();
    // The vertex is moved far out and then made unreadable. Were it counted, the smallest x would
    // be -50 and not 2.
    scene.vertices[scene.edges[20].point1idx] = {-50, 0, 0};
    BridgeFixture f(scene);
    f.host.failElement(Kind::VertexArray, scene.edges[20].point1idx);
    BoundingBox box;
    // Called before the references are counted, so that what the bridge acquires for the edge
    // array is not mistaken for a leak of the box.
    f.bridge->getEdgeCount();
    const int before = f.host.liveLocalRefs();
    f.bridge->getEdgeRangeBox(19, 36, false, &box);
    EXPECT_EQ(box.min.x, 2);
    EXPECT_EQ(box.max.x, 3);
    EXPECT_EQ(f.host.liveLocalRefs(), before) << "edge and vertex references are released";
}
