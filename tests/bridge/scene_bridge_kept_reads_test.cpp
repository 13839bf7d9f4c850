// With keepSceneReads the bridge reads each edge and host vertex once for its boxes, its
// transform and its prefetches, instead of once per pass; with keepEdgeEnds it reads each edge's
// end points once for the scene box and the objects' boxes, until dropKeptEdgeEnds. Whatever the
// host's scene holds (edges and vertices that cannot be read, indices out of range, no edges,
// ranges beyond the array, attachments written in between), everything the bridge hands out
// afterwards and every call into the host's methods must be what the plain reads give.

#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using fakejni::FakeHost;
using fakejni::Kind;
using fakejni::Scene;
using hlr::BoundingBox;
using hlr::Handle;
using hlr::Matrix4;
using hlr::SceneBridge;
using hlr::Vec3;

namespace {

// With 17 significant digits, two different doubles print as different text, so comparing the
// lines compares the boxes exactly.
void describe(std::ostream& out, const BoundingBox& box) {
    out.precision(17);
    out << box.min.x << " " << box.min.y << " " << box.min.z << " " << box.max.x << " " << box.max.y
        << " " << box.max.z;
}

// Searching backwards from position 0 can match at the start alone, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The calls the host can tell apart: its methods, the strings it is handed, attachments written.
std::vector<std::string> methodCalls(const FakeHost& host) {
    // Array and field reads are left out on purpose: keeping reads is meant to reduce them. Method
    // calls, strings and attachment writes stay in their order and have to be the same in both
    // runs.
    std::vector<std::string> out;
    for (const std::string& call : host.calls())
        if (startsWith(call, "Call") || startsWith(call, "NewStringUTF") ||
            startsWith(call, "SetLongField"))
            out.push_back(call);
    return out;
}

// Everything a run can learn from the bridge once the scene is read: the boxes, the transformed
// vertices, the cached objects and edges, and what the host was told.
std::vector<std::string> whatTheBridgeHolds(FakeHost& host, SceneBridge& bridge,
                                            const BoundingBox& sceneBox) {
    // The rows are compared by position, so the order in which they are added is part of the
    // comparison. Each loop runs from -1 to the count inclusive to cover the failing reads on both
    // ends.
    std::vector<std::string> out;
    std::ostringstream box;
    describe(box, sceneBox);
    out.push_back("scene box " + box.str());
    for (int i = -1; i <= bridge.getVertexCount(); ++i) {
        Vec3 v{9, 9, 9};
        std::ostringstream line;
        // Nine digits are enough to tell any two floats apart, and the transformed vertices are
        // kept as floats.
        line.precision(9);
        line << "vertex " << i << ": " << (bridge.getVertex(i, true, &v) != nullptr) << " " << v.x
             << " " << v.y << " " << v.z;
        out.push_back(line.str());
    }
    for (int i = -1; i <= bridge.getObjectCount(); ++i) {
        jobject first = nullptr;
        int lower = 7, upper = 7;
        // This box starts out fresh for each object, so a failed read cannot show the box of the
        // object before it.
        BoundingBox objectBox;
        std::int32_t info = 7;
        Handle h =
            bridge.getVolumeObject(i, true, &first, &lower, &upper, &objectBox, &info, false);
        std::ostringstream line;
        line << "object " << i << ": " << (h != nullptr) << " " << named(host, first) << " "
             << lower << " " << upper << " " << info << " ";
        describe(line, objectBox);
        out.push_back(line.str());
    }
    for (int i = -1; i <= bridge.getEdgeCount(); ++i) {
        int p1 = 7, p2 = 7;
        jobject f1 = nullptr, f2 = nullptr;
        std::int32_t info = 7;
        Handle h = bridge.getEdge(i, true, &p1, &p2, &f1, &f2, &info, false);
        out.push_back("edge " + std::to_string(i) + ": " + std::to_string(h != nullptr) + " " +
                      std::to_string(p1) + " " + std::to_string(p2) + " " + named(host, f1) + " " +
                      named(host, f2) + " " + std::to_string(info));
    }
    // Collected after the reads above, so that host methods called by those reads are compared as
    // well.
    for (const std::string& call : methodCalls(host))
        out.push_back(call);
    // The reference counts show a run that holds on to more host objects, or releases more of
    // them, than the other.
    out.push_back("local references " + std::to_string(host.liveLocalRefs()));
    out.push_back("global references " + std::to_string(host.liveGlobalRefs()));
    return out;
}

// The orders in which a plug-in may read the scene, with the reads kept (keep) or plain; each
// returns the scene box it took.
using Reading = std::function<BoundingBox(SceneBridge&, bool keep)>;

// The edge ends are kept after the vertices are transformed and dropped once the objects' boxes
// are built. The scene box in between reads the ends, and prefetchObjects can use them again.
BoundingBox occludixBoxes(SceneBridge& b, bool keep) {
    Matrix4 t, p;
    b.readTransformation(t);
    b.readProjection(p);
    b.getVertexCount();
    b.transformVertices(&Matrix4::identity(), &Matrix4::identity());
    b.getEdgeCount();
    if (keep) b.keepEdgeEnds();
    BoundingBox box;
    b.getSceneBox(true, &box);
    b.prefetchObjects(true);
    if (keep) b.dropKeptEdgeEnds();
    return box;
}

// One sequence of bridge calls. With keep false it has to make the same calls except for those
// that start or end the keeping, or the two runs would not be comparable.
struct Order {
    const char* name;
    Reading read;
};

// ReadEachEdgeAndVertexOnce runs the first entry by its index and counts its host reads, so that
// entry has to stay in front and its passes must match the counts there.
const Order kOrders[] = {
    {"box on host coordinates, then transform and prefetches",
     [](SceneBridge& b, bool keep) {
         // Keeping is switched on before the first pass, so that the scene box already leaves its
         // reads behind for the later ones.
         if (keep) b.keepSceneReads();
         b.getObjectCount();
         BoundingBox box;
         b.getSceneBox(true, &box);
         Matrix4 projection;
         b.readProjection(projection);
         // Passes a projection that differs from the scene's, while the null view leaves the
         // scene's own in use.
         projection = Matrix4::scaling(Vec3(3, 3, 3)) * projection;
         b.transformVertices(nullptr, &projection);
         b.prefetchObjects(true);
         b.getEdgeCount();
         b.prefetchEdges(true);
         return box;
     }},
    {"transform first, then boxes on transformed vertices",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepSceneReads();
         b.transformVertices(nullptr, nullptr);
         BoundingBox box;
         b.getSceneBox(true, &box);
         b.prefetchObjects(true);
         b.prefetchEdges(true);
         return box;
     }},
    {"boxes on host coordinates after the transform",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepSceneReads();
         b.transformVertices(nullptr, nullptr);
         BoundingBox box;
         // With false the box has to use host coordinates although transformed ones exist, so kept
         // host vertices must not be replaced by the transform.
         b.getSceneBox(false, &box);
         b.prefetchObjects(false);
         b.prefetchEdges(true);
         return box;
     }},
    {"an edge attachment written through the host in between",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepSceneReads();
         BoundingBox box;
         b.getSceneBox(true, &box);
         Handle h = b.getEdge(3, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
         // Edge 3 was already read for the scene box, and without an edge cache this write goes to
         // the host. The prefetch at the end has to deliver 5, so a kept copy must not bring back
         // the old attachment. In scenes where edge 3 cannot be read h is null, and both runs
         // still have to agree.
         b.setEdgeMoreInfo(h, 5);
         b.releaseUnlessCached(h);
         b.transformVertices(nullptr, nullptr);
         b.prefetchObjects(true);
         b.prefetchEdges(true);
         return box;
     }},
    {"edges prefetched before the transform and the objects",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepSceneReads();
         BoundingBox box;
         b.getSceneBox(true, &box);
         // The edges are cached before the vertices are transformed, so the objects' boxes
         // afterwards combine cached edges with newly transformed end points.
         b.prefetchEdges(true);
         b.transformVertices(nullptr, nullptr);
         b.prefetchObjects(true);
         return box;
     }},
    {"edge ends kept for the boxes, as Occludix reads them", occludixBoxes},
    {"edge ends kept for boxes on host coordinates, an attachment written in between",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepEdgeEnds();
         BoundingBox box;
         b.getSceneBox(false, &box);
         Handle h = b.getEdge(3, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
         // Here the end points are kept while the attachment changes; the edge rows read at the
         // end have to show the new value.
         b.setEdgeMoreInfo(h, 5);
         b.releaseUnlessCached(h);
         b.prefetchObjects(false);
         if (keep) b.dropKeptEdgeEnds();
         return box;
     }},
    {"objects' boxes read after the edge ends are dropped",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepEdgeEnds();
         BoundingBox box;
         b.getSceneBox(true, &box);
         // Dropped before the transform: the scene box was taken on host coordinates, and the
         // objects' boxes have to use the transformed ones.
         if (keep) b.dropKeptEdgeEnds();
         b.transformVertices(nullptr, nullptr);
         b.prefetchObjects(true);
         return box;
     }},
    {"edges prefetched while their ends are kept",
     [](SceneBridge& b, bool keep) {
         if (keep) b.keepEdgeEnds();
         b.transformVertices(nullptr, nullptr);
         BoundingBox box;
         b.getSceneBox(true, &box);
         // The edge cache comes into being while the ends are still kept, so prefetchObjects has
         // both at hand and has to give the same boxes.
         b.prefetchEdges(true);
         b.prefetchObjects(true);
         if (keep) b.dropKeptEdgeEnds();
         return box;
     }},
    {"edge ends kept along with the scene reads",
     [](SceneBridge& b, bool keep) {
         if (keep) {
             b.keepSceneReads();
             b.keepEdgeEnds();
         }
         BoundingBox box;
         b.getSceneBox(true, &box);
         b.transformVertices(nullptr, nullptr);
         b.prefetchObjects(true);
         // This ends the keeping of the edge ends alone; the prefetch below still has to give what
         // the plain run gives.
         if (keep) b.dropKeptEdgeEnds();
         b.prefetchEdges(true);
         return box;
     }},
};

// edit changes the scene data before the host is built from it; failures runs on the finished
// host, because unreadable elements are marked there and not in the scene.
struct SceneCase {
    const char* name;
    std::function<void(Scene&)> edit;
    std::function<void(FakeHost&)> failures;
};

void noFailures(FakeHost&) {}

const SceneCase kScenes[] = {
    {"two boxes", [](Scene&) {}, noFailures},
    {"unreadable edges and vertices", [](Scene&) {},
     [](FakeHost& h) {
         // Edge 0 is the one the scene box skips, 4 lies inside a range and 36 is the last of the
         // 37 edges.
         h.failElement(Kind::EdgeArray, 0);
         h.failElement(Kind::EdgeArray, 4);
         h.failElement(Kind::EdgeArray, 36);
         // This vertex is reached through an edge that can itself be read, so the failure appears
         // when the end point is fetched.
         h.failElement(Kind::VertexArray, h.scene().edges[7].point1idx);
         h.failElement(Kind::VertexArray, 0);
     }},
    {"vertex indices out of range, ranges beyond the edges",
     [](Scene& s) {
         s.edges[2].point1idx = -1;
         s.edges[3].point2idx = 999;
         s.edges[9].point1idx = static_cast<int>(s.vertices.size());
         s.objects[0].lowerEdgeIdx = 30; // lower above upper
         // The range ends at 60 while the last edge is 36, so the pass over this object runs off
         // the array.
         s.objects[1].upperEdgeIdx = 60;
     },
     noFailures},
    {"ranges sharing edges, foreign attachments",
     [](Scene& s) {
         // Starting at 5, the second object's range overlaps the first one's, so the same edge
         // serves two boxes.
         s.objects[1].lowerEdgeIdx = 5;
         for (auto& e : s.edges)
             e.moreInfoPtr = 7;
         // The upper half of the 64-bit value is ignored when read, so the row for this edge shows
         // 9.
         s.edges[6].moreInfoPtr = 0x1234567800000009LL;
     },
     noFailures},
    {"no edges",
     [](Scene& s) {
         // The objects still claim the range 0 to 3, so their boxes are asked for edges that do
         // not exist.
         s.edges.clear();
         for (auto& o : s.objects)
             o.lowerEdgeIdx = 0, o.upperEdgeIdx = 3;
     },
     noFailures},
    {"only the placeholder edge", [](Scene& s) { s.edges.resize(1); }, noFailures},
    {"no edge and no vertex array",
     [](Scene& s) {
         // Unlike the empty array above, there is no array at all to take a length or an element
         // from.
         s.nullEdgeArray = true;
         s.nullVertexArray = true;
     },
     noFailures},
    {"classes that cannot be read", [](Scene&) {},
     [](FakeHost& h) {
         // Every element of an array has the same class: one cannot be read, none can.
         for (int i = 0; i < static_cast<int>(h.scene().edges.size()); ++i)
             h.failClassOf(Kind::Edge, i);
         for (int i = 0; i < static_cast<int>(h.scene().vertices.size()); ++i)
             h.failClassOf(Kind::Point, i);
     }},
};

// A view turned about z and moved, and a perspective projection.
void turnAndProject(Scene& s) {
    // The turn uses 0.6 and 0.8, whose squares add up to 1, so lengths are preserved and the view
    // can be inverted.
    s.transformation = {0.6, -0.8, 0, 5, 0.8, 0.6, 0, -2, 0, 0, 1, 9, 0, 0, 0, 1};
    s.projection = {3, 0, 0.1, 0, 0, 3, 0.2, 0, 0, 0, 1, 0, 0, 0, -0.1, 1};
}

// Each run gets its own host and bridge, so no cache, call record or written attachment carries
// over between the plain and the kept run. The failures are set before the bridge is created, so
// they hold from its first read.
std::vector<std::string> readWith(const Scene& scene, const SceneCase& c, const Order& order,
                                  bool keep) {
    FakeHost host(scene);
    c.failures(host);
    SceneBridge bridge(host.env(), host.caller());
    const BoundingBox box = order.read(bridge, keep);
    std::vector<std::string> held = whatTheBridgeHolds(host, bridge, box);
    // Host errors become rows too, so a kept read that misuses a reference fails the comparison
    // even if its values are right.
    for (const std::string& e : host.errors())
        held.push_back("error " + e);
    return held;
}

} // namespace

TEST(BridgeKeptReads, GiveWhatThePlainReadsGive) {
    for (const SceneCase& c : kScenes)
        for (bool turned : {false, true}) {
            // Built anew for each round because edit and turnAndProject change it; the orders
            // share it, as readWith takes it by const reference.
            Scene scene = scenes::unitBoxBesideTallBox();
            c.edit(scene);
            if (turned) turnAndProject(scene);
            for (const Order& order : kOrders) {
                const auto plain = readWith(scene, c, order, false);
                const auto kept = readWith(scene, c, order, true);
                // Stops here if the lengths differ, since the loop below indexes both lists by the
                // length of the plain one.
                ASSERT_EQ(kept.size(), plain.size()) << c.name << ", " << order.name;
                for (std::size_t i = 0; i < plain.size(); ++i)
                    EXPECT_EQ(kept[i], plain[i])
                        << c.name << (turned ? ", turned, " : ", ") << order.name << ", row " << i;
            }
        }
}

// Proves that keeping really saves reads; the comparison of results above would also pass if it
// saved none.
TEST(BridgeKeptReads, ReadEachEdgeAndVertexOnce) {
    Scene scene = scenes::unitBoxBesideTallBox();
    const int edges = static_cast<int>(scene.edges.size());
    const int vertices = static_cast<int>(scene.vertices.size());
    for (bool keep : {false, true}) {
        FakeHost host(scene);
        SceneBridge bridge(host.env(), host.caller());
        kOrders[0].read(bridge, keep);
        const int edgeReads = countCalls(host, "GetObjectArrayElement Edge[]");
        const int vertexReads = countCalls(host, "GetObjectArrayElement Point3f[]");
        if (keep) {
            EXPECT_EQ(edgeReads, edges);
            EXPECT_EQ(vertexReads, vertices);
        } else { // the box, the objects' boxes and the prefetch; the box and the transform
            // With 37 edges the two boxes passes read 36 each, without edge 0, and the prefetch
            // reads all 37: 109 reads where keeping needs 37.
            EXPECT_EQ(edgeReads, 3 * (edges - 1) + 1);
            // The scene box fetches both end points of 36 edges, 72 reads with repeats for shared
            // vertices. The transform then reads each vertex once, and the objects' boxes take the
            // transformed ones.
            EXPECT_EQ(vertexReads, 2 * (edges - 1) + vertices);
        }
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    }
}

// Here just the edge ends are kept, and they last until occludixBoxes drops them. A failed read is
// not kept, so both runs ask for edge 4 twice, once per pass.
TEST(BridgeKeptReads, ReadEachEdgeOnceForTheBoxesUntilTheEndsAreDropped) {
    Scene scene = scenes::unitBoxBesideTallBox();
    const int edges = static_cast<int>(scene.edges.size());
    const std::string edgeRead = "GetObjectArrayElement Edge[]";
    for (bool keep : {false, true}) {
        FakeHost host(scene);
        host.failElement(Kind::EdgeArray, 4); // in the scene box and in an object's range
        SceneBridge bridge(host.env(), host.caller());
        occludixBoxes(bridge, keep);
        // The scene box and the objects' ranges hold every edge but the placeholder 0; the edge
        // that could not be read is asked for again by the objects' boxes.
        EXPECT_EQ(countCalls(host, edgeRead), keep ? edges : 2 * (edges - 1));
        // countCalls matches by prefix, so this would count edges 40 to 49 too; the scene's last
        // edge is 36.
        EXPECT_EQ(countCalls(host, edgeRead + " 4"), 2);
        const int before = countCalls(host, edgeRead);
        BoundingBox again;
        bridge.getSceneBox(true, &again); // dropped: read from the host again
        // Once the ends are dropped both runs read edges 1 to 36 anew, which shows that no kept
        // end points are left in use.
        EXPECT_EQ(countCalls(host, edgeRead) - before, edges - 1);
        // The transform reads each vertex once. The boxes before and after the drop use its
        // results, so even the repeated scene box adds no vertex read.
        EXPECT_EQ(countCalls(host, "GetObjectArrayElement Point3f[]"),
                  static_cast<int>(scene.vertices.size()));
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    }
}
