// A bridge looks each element member up once per run and asks an element for its class only
// while it still has a member of that class to look up. Every read must give what the same
// read gives on a fresh bridge, which knows no member yet and so makes every look-up, with
// exactly the calls of the fresh bridge minus the look-ups the run has already made.

#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using fakejni::FakeHost;
using hlr::BoundingBox;
using hlr::Handle;
using hlr::SceneBridge;
using hlr::Vec3;

namespace {

using Calls = std::vector<std::string>;

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The calls of a fresh bridge's read without the look-ups of members in `known` (updated with
// the members this read looks up): a class reference whose look-ups all go is neither asked
// for nor released. A look-up belongs to the class asked for last and not yet released.
Calls withoutKnownLookups(const Calls& plain, std::set<std::string>& known) {
    struct OpenClass {
        std::size_t position;
        std::string kind;
        bool needed;
    };
    Calls out;
    std::vector<bool> dropped;
    std::vector<OpenClass> open;
    for (const std::string& call : plain) {
        if (startsWith(call, "GetObjectClass ") && call != "GetObjectClass null") {
            open.push_back({out.size(), call.substr(15), false});
        } else if (startsWith(call, "GetFieldID ") || startsWith(call, "GetMethodID ")) {
            if (open.empty()) {
                ADD_FAILURE() << "a look-up without a class: " << call;
            } else if (known.insert(open.back().kind + ": " + call).second) {
                open.back().needed = true;
            } else {
                continue;
            }
        } else if (call == "DeleteLocalRef Class") {
            if (open.empty()) {
                ADD_FAILURE() << "a class released twice";
                continue;
            }
            const OpenClass c = open.back();
            open.pop_back();
            if (!c.needed) {
                dropped[c.position] = true;
                continue;
            }
        }
        out.push_back(call);
        dropped.push_back(false);
    }
    Calls kept;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!dropped[i]) kept.push_back(out[i]);
    return kept;
}

// A read through the bridge, described by what it hands back; host references are named by
// the element they point at, so that two bridges' results compare.
using Read = std::function<std::string(SceneBridge&)>;

std::string text(const Vec3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

std::string text(const BoundingBox& b) {
    return text(b.min) + "/" + text(b.max);
}

// Host references handed to both bridges alike.
jobject triangleRef(FakeHost& host, int index) {
    return host.newRef({fakejni::Kind::Triangle, index});
}

jobject objectRef(FakeHost& host, int index) {
    return host.newRef({fakejni::Kind::VolumeObject, index});
}

std::vector<Read> everyKindOfRead(FakeHost& host) {
    const fakejni::Scene& scene = host.scene();
    std::vector<Read> reads;
    for (int i = 0; i < static_cast<int>(scene.vertices.size()); ++i) {
        reads.push_back([&host, i](SceneBridge& b) {
            Vec3 v{9, 9, 9};
            return named(host, static_cast<jobject>(const_cast<void*>(b.getVertex(i, false, &v)))) +
                   " " + text(v);
        });
        reads.push_back([i](SceneBridge& b) {
            float x = 9, y = 9;
            const bool ok = b.getVertexCoordinates(i, true, &x, &y, nullptr) != nullptr;
            return std::to_string(ok) + " " + std::to_string(x) + "," + std::to_string(y);
        });
    }
    for (int e = 0; e < static_cast<int>(scene.edges.size()); ++e) {
        // Only the attachment first, then everything: the second read still looks up the end
        // points and faces, not the attachment.
        reads.push_back([e](SceneBridge& b) {
            std::int32_t info = 9;
            const bool ok = b.getEdgeMoreInfo(e, false, &info) != nullptr;
            return std::to_string(ok) + " " + std::to_string(info);
        });
        reads.push_back([&host, e](SceneBridge& b) {
            int p1 = 9, p2 = 9;
            jobject f1 = nullptr, f2 = nullptr;
            std::int32_t info = 9;
            Handle h = b.getEdge(e, false, &p1, &p2, &f1, &f2, &info, true);
            return named(host, static_cast<jobject>(const_cast<void*>(h))) + " " +
                   std::to_string(p1) + " " + std::to_string(p2) + " " + named(host, f1) + " " +
                   named(host, f2) + " " + std::to_string(info);
        });
        reads.push_back([e](SceneBridge& b) {
            Vec3 a{9, 9, 9}, c{9, 9, 9};
            const bool ok = b.getEdgeWithEnds(e, false, &a, &c, nullptr, nullptr, nullptr);
            return std::to_string(ok) + " " + text(a) + " " + text(c);
        });
    }
    for (int i = 0; i < static_cast<int>(scene.objects.size()); ++i) {
        reads.push_back([&host, i](SceneBridge& b) {
            jobject first = nullptr;
            Handle h =
                b.getVolumeObject(i, false, &first, nullptr, nullptr, nullptr, nullptr, false);
            return named(host, static_cast<jobject>(const_cast<void*>(h))) + " " +
                   named(host, first);
        });
        reads.push_back([&host, i](SceneBridge& b) {
            jobject first = nullptr;
            int lower = 9, upper = 9;
            BoundingBox box;
            std::int32_t info = 9;
            Handle h = b.getVolumeObject(i, false, &first, &lower, &upper, &box, &info, false);
            return named(host, static_cast<jobject>(const_cast<void*>(h))) + " " +
                   named(host, first) + " " + std::to_string(lower) + " " + std::to_string(upper) +
                   " " + text(box) + " " + std::to_string(info);
        });
        reads.push_back([&host, i](SceneBridge& b) {
            return std::to_string(b.getTriangleCount(objectRef(host, i)));
        });
        reads.push_back([&host, i](SceneBridge& b) {
            return std::to_string(b.setObjectMoreInfo(objectRef(host, i), 40 + i) != nullptr);
        });
    }
    for (int t = 0; t < static_cast<int>(scene.triangles.size()); ++t) {
        reads.push_back([&host, t](SceneBridge& b) {
            std::int32_t info = 9;
            jobject r = b.getTriangleMoreInfo(triangleRef(host, t), &info);
            return named(host, r) + " " + std::to_string(info);
        });
        reads.push_back([&host, t](SceneBridge& b) {
            int id = 9, p[3] = {9, 9, 9}, e[3] = {9, 9, 9};
            std::int32_t info = 9;
            jobject next = b.getNextTriangle(triangleRef(host, t), &id, &p[0], &p[1], &p[2], &e[0],
                                             &e[1], &e[2], &info);
            std::string s = named(host, next) + " " + std::to_string(id);
            for (int k = 0; k < 3; ++k)
                s += " " + std::to_string(p[k]) + " " + std::to_string(e[k]);
            return s + " " + std::to_string(info);
        });
        reads.push_back([&host, t](SceneBridge& b) {
            int id = 9, p[3] = {9, 9, 9};
            jobject r = b.getTriangle(triangleRef(host, t), &id, &p[0], &p[1], &p[2], nullptr,
                                      nullptr, nullptr, nullptr);
            return named(host, r) + " " + std::to_string(id) + " " + std::to_string(p[2]);
        });
        // Every field, then the edge references and the attachment without the corners (and
        // one corner output missing, which leaves the others untouched).
        reads.push_back([&host, t](SceneBridge& b) {
            int id = 9, p[3] = {9, 9, 9}, e[3] = {9, 9, 9};
            std::int32_t info = 9;
            jobject r = b.getTriangle(triangleRef(host, t), &id, &p[0], &p[1], &p[2], &e[0], &e[1],
                                      &e[2], &info);
            std::string s = named(host, r) + " " + std::to_string(id);
            for (int k = 0; k < 3; ++k)
                s += " " + std::to_string(p[k]) + " " + std::to_string(e[k]);
            return s + " " + std::to_string(info);
        });
        reads.push_back([&host, t](SceneBridge& b) {
            int p[2] = {9, 9}, e[3] = {9, 9, 9};
            std::int32_t info = 9;
            jobject r = b.getTriangle(triangleRef(host, t), nullptr, &p[0], &p[1], nullptr, &e[0],
                                      &e[1], &e[2], &info);
            return named(host, r) + " " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                   std::to_string(e[0]) + " " + std::to_string(e[1]) + " " + std::to_string(e[2]) +
                   " " + std::to_string(info);
        });
        reads.push_back([&host, t](SceneBridge& b) {
            std::int32_t info = 9;
            jobject r = b.getNextTriangleMoreInfo(triangleRef(host, t), &info);
            return named(host, r) + " " + std::to_string(info);
        });
        reads.push_back([&host, t](SceneBridge& b) {
            return named(host, b.setTriangleMoreInfo(triangleRef(host, t), 70 + t));
        });
    }
    for (int e = 1; e < static_cast<int>(scene.edges.size()); ++e)
        reads.push_back([&host, e](SceneBridge& b) {
            jobject edge = host.newRef({fakejni::Kind::Edge, e});
            return std::to_string(b.setEdgeMoreInfo(edge, 100 + e) != nullptr);
        });
    return reads;
}

// A bridge whose arrays and counts are known, so that its reads show only their own calls.
std::unique_ptr<SceneBridge> readyBridge(FakeHost& host) {
    auto bridge = std::make_unique<SceneBridge>(host.env(), host.caller());
    bridge->getVertexCount();
    bridge->getEdgeCount();
    bridge->getObjectCount();
    return bridge;
}

void expectLikeFreshBridges(fakejni::Scene scene, const char* name) {
    FakeHost host(std::move(scene));
    host.setNamingReleases(true);
    const std::vector<Read> reads = everyKindOfRead(host);
    auto run = readyBridge(host);
    std::set<std::string> known;
    int classesAsked = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        std::string plainResult;
        Calls plainCalls;
        {
            auto fresh = readyBridge(host);
            host.clearRecords();
            plainResult = reads[i](*fresh);
            plainCalls = host.calls();
        }
        host.clearRecords();
        const std::string result = reads[i](*run);
        EXPECT_EQ(result, plainResult) << name << ", read " << i;
        EXPECT_EQ(host.calls(), withoutKnownLookups(plainCalls, known)) << name << ", read " << i;
        classesAsked += countCalls(host, "GetObjectClass");
    }
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    // One class per member group at most: the reads above need fewer than 20.
    EXPECT_LT(classesAsked, 20) << name;
}

} // namespace

TEST(BridgeMemberTable, EveryReadMatchesAFreshBridgeWithoutRepeatedLookups) {
    expectLikeFreshBridges(scenes::unitBoxBesideTallBox(), "two boxes");
    // Edges with null faces and a missing end point, an attachment set beforehand.
    fakejni::Scene odd = scenes::unitBoxBesideTallBox();
    odd.edges[3].face1 = -1;
    odd.edges[4].point2idx = -1;
    odd.edges[5].moreInfoPtr = -7;
    odd.triangles[2].moreInfoPtr = 5;
    odd.objects[1].moreInfoPtr = 3;
    expectLikeFreshBridges(odd, "odd scene");
}

TEST(BridgeMemberTable, UnreadableElementsStillFailOnTheFirstReadOfTheirKind) {
    for (bool known : {false, true}) {
        BridgeFixture f;
        f.host.failElement(fakejni::Kind::EdgeArray, 4);
        int p1, p2;
        if (known) {
            ASSERT_NE(f.bridge->getEdge(3, false, &p1, &p2, nullptr, nullptr, nullptr, true),
                      nullptr);
        }
        EXPECT_EQ(f.bridge->getEdge(4, false, &p1, &p2, nullptr, nullptr, nullptr, true), nullptr);
        EXPECT_EQ(p1, -1);
        EXPECT_EQ(p2, -1);
    }
}

// Lines: the first one fetches the array and looks addLine up; later ones only call it.
TEST(BridgeMemberTable, LaterLinesOnlyCallAddLine) {
    BridgeFixture f;
    f.host.setNamingReleases(true);
    f.host.clearRecords();
    ASSERT_TRUE(f.bridge->addLine(0, 0, 1, 1, 2, 0));
    const Calls first = {"GetObjectField visibleLines",
                         "NewGlobalRef",
                         "DeleteLocalRef VisibleLine2DArray",
                         "GetObjectClass VisibleLine2DArray",
                         "GetMethodID addLine (FFFFII)V",
                         "CallVoidMethod addLine",
                         "DeleteLocalRef Class"};
    EXPECT_EQ(f.host.calls(), first);
    f.host.clearRecords();
    ASSERT_TRUE(f.bridge->addLine(1, 1, 2, 2, 3, 1));
    EXPECT_EQ(f.host.calls(), Calls{"CallVoidMethod addLine"});
    f.host.clearRecords();
    EXPECT_EQ(f.bridge->getLineCount(), 2);
    const Calls count = {"GetObjectClass VisibleLine2DArray", "GetMethodID getNumLines ()I",
                         "CallIntMethod getNumLines", "DeleteLocalRef Class"};
    EXPECT_EQ(f.host.calls(), count);
    f.host.clearRecords();
    EXPECT_EQ(f.bridge->getLineCount(), 2);
    EXPECT_EQ(f.host.calls(), Calls{"CallIntMethod getNumLines"});
    EXPECT_EQ(f.host.lines(), (std::vector<fakejni::Line>{{0, 0, 1, 1, 2, 0}, {1, 1, 2, 2, 3, 1}}));
}
