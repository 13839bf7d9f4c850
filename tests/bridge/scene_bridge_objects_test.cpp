/*
 * Exercises how the bridge reads volume objects and triangles, both straight from the fake host
 * and from the cache that prefetchObjects fills. Small output structs hold preset values, and the
 * helpers pass their fields as output pointers, so an output that a failed read leaves unwritten
 * shows up. Object reads yield a handle and a first triangle, from which the triangle tests walk
 * the chain. Failures are injected before the bridge first needs the element or class concerned,
 * because a member it has already looked up needs no further class request. The last test counts
 * look-ups over a full run.
 */
#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using fakejni::Kind;
using hlr::BoundingBox;
using hlr::Handle;

namespace {

// The presets 7 differ from the neutral -1 and 0 expected after a failed read, so an untouched
// output fails the check.
struct ObjectOut {
    // A mere non-null marker: a read that forgets to clear it fails the comparison with null.
    jobject first = reinterpret_cast<jobject>(1);
    int lower = 7, upper = 7;
    BoundingBox box{{0, 0, 0}, {1, 1, 1}};
    std::int32_t info = 7;
};

// With force set, the read goes past a filled cache to the host; otherwise the cache answers if it
// has been built.
Handle readObject(hlr::SceneBridge& bridge, int index, ObjectOut& out, bool force = false) {
    return bridge.getVolumeObject(index, false, &out.first, &out.lower, &out.upper, &out.box,
                                  &out.info, force);
}

// Neutral values for a triangle are id 0, corners and edges -1 and attachment 0, so 7 again marks
// an output that was not written.
struct TriangleOut {
    int id = 7, p[3] = {7, 7, 7}, e[3] = {7, 7, 7};
    std::int32_t info = 7;
};

// With next set, the outputs describe the triangle after t and that one is returned; otherwise
// they describe t itself.
jobject readTriangle(hlr::SceneBridge& bridge, jobject t, TriangleOut& o, bool next = false) {
    return next ? bridge.getNextTriangle(t, &o.id, &o.p[0], &o.p[1], &o.p[2], &o.e[0], &o.e[1],
                                         &o.e[2], &o.info)
                : bridge.getTriangle(t, &o.id, &o.p[0], &o.p[1], &o.p[2], &o.e[0], &o.e[1], &o.e[2],
                                     &o.info);
}

} // namespace

TEST(BridgeObjects, FailedReadsLeaveNeutralOutputs) {
    struct Case {
        const char* name;
        int index;
        bool failElement;
    };
    // The scene has two objects, so index 2 is one past the end, while index 1 is in range and
    // fails only through the injected error.
    for (const Case& c : {Case{"index -1", -1, false}, Case{"index = count", 2, false},
                          Case{"null element", 1, true}}) {
        for (bool cached : {false, true}) {
            BridgeFixture f;
            // Must come before the prefetch, so that the cache is built while the element is
            // already unreadable.
            if (c.failElement) f.host.failElement(Kind::ObjectArray, c.index);
            if (cached) f.bridge->prefetchObjects(false);
            ObjectOut out;
            EXPECT_EQ(readObject(*f.bridge, c.index, out), nullptr) << c.name << cached;
            EXPECT_EQ(out.first, nullptr);
            EXPECT_EQ(out.lower, -1);
            EXPECT_EQ(out.upper, -1);
            EXPECT_EQ(out.box, BoundingBox());
            EXPECT_EQ(out.info, 0);
        }
    }
}

// A box has 12 triangles, hence 12 * 3 / 2 = 18 edges. Numbering starts at 1, so object 0 covers 1
// to 18 and object 1 covers 19 to 36.
TEST(BridgeObjects, HostPathReadsRangeBoxAndAttachment) {
    BridgeFixture f;
    ObjectOut out;
    ASSERT_NE(readObject(*f.bridge, 1, out), nullptr);
    EXPECT_EQ(out.lower, 19);
    EXPECT_EQ(out.upper, 36);
    EXPECT_EQ(out.box.min.x, 2);
    EXPECT_EQ(out.box.max.y, 2);
    EXPECT_NE(out.first, nullptr);
    EXPECT_EQ(countCalls(f.host, "GetMethodID getLowerEdgeIdx ()I"), 1);
    EXPECT_EQ(countCalls(f.host, "GetLongField moreInfoPtr"), 1);
}

// The lower output is given but the upper is null. The box must then lose its preset 5..6 and
// return to the default, and no int method is called, not even for the lower end.
TEST(BridgeObjects, BoxNeedsTheRange) {
    BridgeFixture f;
    BoundingBox box({5, 5, 5}, {6, 6, 6});
    int lower = 0;
    ASSERT_NE(f.bridge->getVolumeObject(0, false, nullptr, &lower, nullptr, &box, nullptr, false),
              nullptr);
    EXPECT_EQ(box, BoundingBox()) << "without both range outputs no box is computed";
    EXPECT_EQ(countCalls(f.host, "CallIntMethod"), 0);
}

TEST(BridgeObjects, CachePathServesPrefetchedObjects) {
    BridgeFixture f;
    f.bridge->prefetchObjects(false);
    ASSERT_TRUE(f.bridge->hasObjectCache());
    const auto progress = f.host.progressMessages();
    EXPECT_EQ(progress.back(), "Prefetching Volume-Objects...");
    // Drops the prefetch's own calls, so that an empty list afterwards proves the read made none.
    f.host.clearRecords();
    ObjectOut out;
    Handle h = readObject(*f.bridge, 0, out);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(f.host.calls().empty()) << "served from the cache";
    EXPECT_EQ(out.lower, 1);
    EXPECT_EQ(out.upper, 18);
    EXPECT_EQ(out.box.max.x, 1);

    // The count still asks the stored host object.
    EXPECT_EQ(f.bridge->getTriangleCount(h), 12);
    EXPECT_EQ(countCalls(f.host, "CallIntMethod getNumTriangles"), 1);

    f.host.clearRecords();
    // The handle came from the cache, so the attachment is stored there alone: the next read gives
    // 9 while the scene still holds 0.
    EXPECT_EQ(f.bridge->setObjectMoreInfo(h, 9), h);
    EXPECT_TRUE(f.host.calls().empty());
    readObject(*f.bridge, 0, out);
    EXPECT_EQ(out.info, 9);
    EXPECT_EQ(f.host.scene().objects[0].moreInfoPtr, 0);

    readObject(*f.bridge, 0, out, true);
    EXPECT_EQ(out.info, 0) << "a forced read goes to the host";
}

TEST(BridgeObjects, HostPathAttachmentAndCount) {
    BridgeFixture f;
    Handle h =
        f.bridge->getVolumeObject(1, false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_NE(h, nullptr);
    // Without a prefetch the handle stands for the host's element, so the attachment reaches the
    // scene.
    EXPECT_EQ(f.bridge->setObjectMoreInfo(h, 77), h);
    EXPECT_EQ(f.host.scene().objects[1].moreInfoPtr, 77);
    EXPECT_EQ(f.bridge->getTriangleCount(h), 12);
    EXPECT_EQ(f.bridge->getTriangleCount(nullptr), -1);

    // The class is asked for only while the member is unknown, so an object whose class
    // cannot be read fails the first count and the first attachment of a run.
    BridgeFixture g;
    Handle k =
        g.bridge->getVolumeObject(1, false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_NE(k, nullptr);
    // Needs the second fixture: the first bridge has already looked up both members and would not
    // ask for the class again.
    g.host.failClassOf(Kind::VolumeObject, 1);
    EXPECT_EQ(g.bridge->getTriangleCount(k), -1);
    EXPECT_EQ(g.bridge->setObjectMoreInfo(k, 1), nullptr);
    EXPECT_EQ(g.host.scene().objects[1].moreInfoPtr, 0);
}

TEST(BridgeTriangles, WalkReadsTheChainInOrder) {
    BridgeFixture f;
    ObjectOut object;
    ASSERT_NE(readObject(*f.bridge, 1, object), nullptr);
    TriangleOut t;
    jobject tri = readTriangle(*f.bridge, object.first, t);
    ASSERT_NE(tri, nullptr);
    int seen = 0;
    while (tri) {
        // Object 0 owns triangles 0 to 11, so the chain of object 1 runs from triangles[12] at
        // seen = 0 to triangles[23] at seen = 11.
        const auto& expected = f.host.scene().triangles[12 + seen];
        EXPECT_EQ(t.id, expected.id);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.p[k], expected.points[k]);
            EXPECT_EQ(t.e[k], expected.edges[k]);
        }
        ++seen;
        // The following triangle is reached through the current one, so tri may be released only
        // after this call. The first triangle came with the object read and is left alone here.
        jobject next = readTriangle(*f.bridge, tri, t, true);
        if (tri != object.first) f.bridge->releaseLocal(tri);
        tri = next;
    }
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(t.id, 0) << "the end of the chain leaves neutral outputs";
    EXPECT_EQ(t.p[0], -1);
    EXPECT_EQ(t.e[2], -1);
    EXPECT_TRUE(f.host.errors().empty());
}

TEST(BridgeTriangles, NullAndUnreadableTriangles) {
    BridgeFixture f;
    TriangleOut t;
    EXPECT_EQ(readTriangle(*f.bridge, nullptr, t), nullptr);
    EXPECT_EQ(t.id, 0);
    EXPECT_EQ(t.info, 0);
    ObjectOut object;
    readObject(*f.bridge, 0, object);
    // Triangle 0 is the first of object 0. Its class failure takes effect because the null read
    // above left the triangle members still unknown.
    f.host.failClassOf(Kind::Triangle, 0);
    EXPECT_EQ(readTriangle(*f.bridge, object.first, t), nullptr);
    std::int32_t info = 5;
    EXPECT_EQ(f.bridge->getTriangleMoreInfo(object.first, &info), nullptr);
    EXPECT_EQ(info, 0);
}

TEST(BridgeTriangles, AttachmentsAlwaysGoToTheHost) {
    BridgeFixture f;
    f.bridge->prefetchObjects(false);
    ObjectOut object;
    readObject(*f.bridge, 0, object);
    EXPECT_EQ(f.bridge->setTriangleMoreInfo(object.first, 12), object.first);
    EXPECT_EQ(f.host.scene().triangles[0].moreInfoPtr, 12);
    std::int32_t info = 0;
    f.bridge->getTriangleMoreInfo(object.first, &info);
    EXPECT_EQ(info, 12);
    // Written into the scene behind the bridge's back, so 34 can come out below only if the
    // attachment is read from the host.
    f.host.scene().triangles[1].moreInfoPtr = 34;
    jobject second = f.bridge->getNextTriangleMoreInfo(object.first, &info);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(info, 34);
}

// Reading a whole scene, and setting attachments on every kind of element, looks each member
// up once per element kind: the look-up by name is what costs on a large scene.
TEST(BridgeMemberIds, EachMemberIsLookedUpOncePerElementKind) {
    BridgeFixture f;
    hlr::SceneBridge& b = *f.bridge;
    b.transformVertices(nullptr, nullptr);
    b.prefetchEdges(true);
    b.prefetchObjects(true);
    // The objects' edge ranges start at 1, so index 0 is passed over.
    for (int i = 1; i < b.getEdgeCount(); ++i)
        b.setEdgeMoreInfo(b.getEdgeMoreInfo(i, true, nullptr), 0);
    for (int i = 0; i < b.getObjectCount(); ++i) {
        ObjectOut o;
        Handle h = readObject(b, i, o);
        b.setObjectMoreInfo(h, 0);
        EXPECT_EQ(b.getTriangleCount(h), 12);
        TriangleOut t;
        for (jobject tri = readTriangle(b, o.first, t); tri; tri = readTriangle(b, tri, t, true))
            b.setTriangleMoreInfo(tri, 0);
    }
    for (int i = 0; i < 3; ++i)
        b.addLine(0, 0, 1, 1, 1, 0);
    b.getLineCount();

    std::map<std::string, int> lookups;
    for (const std::string& c : f.host.calls())
        if (c.rfind("GetFieldID ", 0) == 0 || c.rfind("GetMethodID ", 0) == 0) ++lookups[c];
    // Matrix fields are told apart by length: "GetFieldID m" has 12 characters, and two digits, a
    // space and a one-letter type make 16. "GetFieldID moreInfoPtr J" has 24 and does not match.
    for (const auto& [call, count] : lookups) {
        // The attachment field belongs to three classes (edges, objects, triangles), the end
        // points to two (edges, triangles); m00 ... m33 are read from each of the two matrices.
        const bool matrixElement = call.size() == 16 && call.rfind("GetFieldID m", 0) == 0;
        const bool endPoint = call == "GetFieldID point1idx I" || call == "GetFieldID point2idx I";
        const int expected = call == "GetFieldID moreInfoPtr J" ? 3
                             : matrixElement || endPoint        ? 2
                                                                : 1;
        EXPECT_EQ(count, expected) << call;
    }
    // The loop above would pass on an empty map, so these two checks make sure that look-ups were
    // recorded at all.
    EXPECT_EQ(lookups.count("GetFieldID point1idx I"), 1u);
    EXPECT_EQ(lookups.count("GetMethodID setProgressBarValue (I)V"), 1u);
    EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();
}
