// The engine's copies of the scene against reading it through the bridge: the positions, edge
// ends and attachments it keeps, the faces its ray casts count, kept while classifying
// instead of walked again, and the facets of each chain with their corners and edges, kept
// instead of read from the host's triangles again.
#include "engine_fixture.h"
#include "scene_tables.h"
#include "scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;
using hlr::Vec3;

namespace {

fakejni::Mesh moved(fakejni::Mesh m, std::array<float, 3> by) {
    for (auto& v : m.vertices)
        for (int k = 0; k < 3; ++k)
            v[k] += by[k];
    return m;
}

// Two boxes, one partly in front of the other, and a torus behind both: front and back faces,
// the upright box's sides seen edge-on, outlines over one another.
fakejni::Scene overlappingSolids() {
    return sceneFromMeshes(
        {scenes::obliqueBox({3000, 3000, 0}, 800),
         fakejni::boxMesh({2600, 2400, 400}, {3600, 3400, 1400}),
         moved(scenes::turnedTorus(900, 300, 12, 8, 0.7f, 0.3f), {3200, 3000, -1500})});
}

// Host data the bridge cannot read or that was not made by this run.
fakejni::Scene awkward(int variant) {
    fakejni::Scene s = overlappingSolids();
    switch (variant) {
    case 1: // an end point and a corner out of range
        s.edges[5].point2idx = static_cast<int>(s.vertices.size()) + 3;
        s.triangles[7].points[1] = -4;
        break;
    case 2: // attachments that were there before the run
        for (std::size_t e = 1; e < s.edges.size(); e += 7)
            s.edges[e].moreInfoPtr = static_cast<std::int64_t>(e % 5);
        for (std::size_t t = 2; t < s.triangles.size(); t += 9)
            s.triangles[t].moreInfoPtr = 99999;
        break;
    case 3: // the first object's chain comes back to its start and is declared too long
        s.triangles[11].next = 0;
        s.objects[0].numTriangles = 30;
        break;
    case 4: // a triangle in two objects' chains
        s.triangles[s.objects[1].firstTriangle + 11].next = s.objects[2].firstTriangle;
        s.objects[1].numTriangles = 14;
        break;
    case 5: // flipped normals
        s.flipNormals = true;
        break;
    case 6: // a triangle's attachment from before the run equals one this run hands out
        s.triangles[5].moreInfoPtr = 1;
        break;
    case 7: // an object declares fewer triangles than its chain holds
        s.objects[0].numTriangles = 9;
        break;
    case 8: // and one more than its chain holds
        s.objects[1].numTriangles = 20;
        break;
    }
    return s;
}

constexpr int kVariants = 9;
// Variants whose ray casts fail: a face that cannot be read, a chain taking another's face.
bool failing(int variant) {
    return variant == 1 || variant == 4;
}

TEST(SceneTables, ReadWhatTheBridgeReads) {
    for (int variant = 0; variant < kVariants; ++variant) {
        fakejni::Scene scene = awkward(variant);
        fakejni::FakeHost host(scene);
        host.failElement(fakejni::Kind::Edge, 9);
        hlr::SceneBridge bridge(host.env(), host.caller());
        bridge.transformVertices(nullptr, nullptr);
        const int edgeCount = bridge.getEdgeCount();
        bridge.prefetchEdges(true);
        SceneTables tables(bridge, edgeCount);

        auto expectSame = [&](const char* when) {
            for (int v = -2; v < bridge.getVertexCount() + 2; ++v) {
                Vec3 plain, copied;
                const bool read = bridge.getVertex(v, true, &plain) != nullptr;
                ASSERT_EQ(tables.position(v, copied), read) << when << " vertex " << v;
                if (!read) continue;
                EXPECT_EQ(copied.x, plain.x) << when << " vertex " << v;
                EXPECT_EQ(copied.y, plain.y) << when << " vertex " << v;
                EXPECT_EQ(copied.z, plain.z) << when << " vertex " << v;
            }
            for (int e = -2; e < edgeCount + 2; ++e) {
                int p1 = 0, p2 = 0;
                std::int32_t attachment = 0;
                const bool read =
                    bridge.getEdge(e, true, &p1, &p2, nullptr, nullptr, &attachment, false);
                SceneTables::Edge copied;
                ASSERT_EQ(tables.edge(e, copied), read) << when << " edge " << e;
                EXPECT_EQ(copied.point1, p1) << when << " edge " << e;
                EXPECT_EQ(copied.point2, p2) << when << " edge " << e;
                EXPECT_EQ(copied.attachment, attachment) << when << " edge " << e;
                EXPECT_EQ(tables.attachment(e), attachment) << when << " edge " << e;
            }
        };
        expectSame("as read");
        for (int e = 0; e < edgeCount; e += 3)
            tables.setAttachment(bridge, bridge.getEdgeMoreInfo(e, true, nullptr), e, 100 + e);
        expectSame("after attaching");
        EXPECT_TRUE(host.errors().empty()) << variant;
    }
}

// Points over the drawing of the scene at several depths, and the middles of its edges with
// their end vertices named, as the confirmation asks.
struct Probe {
    Vec3 point;
    int endA = -1, endB = -1;
};

std::vector<Probe> probes(const fakejni::Scene& scene, double scale) {
    std::vector<Probe> out;
    std::mt19937 rng(11);
    for (int k = 0; k < 600; ++k) {
        const double x = 1200 + static_cast<double>(rng() % 3600);
        const double y = 1200 + static_cast<double>(rng() % 3600);
        const double z = -1500 + static_cast<double>(rng() % 3000);
        out.push_back({Vec3(x, y, z)});
    }
    for (std::size_t e = 1; e < scene.edges.size(); ++e) {
        const auto& edge = scene.edges[e];
        const int n = static_cast<int>(scene.vertices.size());
        if (edge.point1idx < 0 || edge.point1idx >= n || edge.point2idx < 0 || edge.point2idx >= n)
            continue;
        const auto& a = scene.vertices[edge.point1idx];
        const auto& b = scene.vertices[edge.point2idx];
        const Vec3 middle(scale * 0.5 * (a[0] + b[0]), scale * 0.5 * (a[1] + b[1]),
                          scale * 0.5 * (a[2] + b[2]));
        out.push_back({middle, edge.point1idx, edge.point2idx});
        out.push_back({middle}); // and the same point as any other
    }
    return out;
}

// The plain ray cast: the faces found by walking every object's chain after classification and
// looking up each triangle's record as the host holds it then.
CoveringFaces walkedFaces(EngineFixture& f) {
    const fakejni::Scene& s = f.host.scene();
    std::vector<CoveringFaces::Face> faces;
    for (int i = 0; i < static_cast<int>(s.objects.size()); ++i) {
        int t = s.objects[i].firstTriangle;
        for (int n = 0; n < s.objects[i].numTriangles && t >= 0; ++n, t = s.triangles[t].next) {
            const fakejni::SceneTriangle& triangle = s.triangles[t];
            TriangleData data;
            data.id = triangle.id;
            data.moreInfo = static_cast<std::int32_t>(triangle.moreInfoPtr);
            const FaceInfo* info = f.engine->faceInfo(i, data);
            if (!info) return CoveringFaces({}, true, f.engine->tolerance());
            if (info->facing == kBackFacing || std::fabs(info->plane.z) < 0.00001) continue;
            CoveringFaces::Face face{info->plane, {}, triangle.points, false};
            for (int c = 0; c < 3 && !face.unreadable; ++c) {
                Vec3 v;
                face.unreadable = !f.bridge->getVertex(triangle.points[c], true, &v);
                face.corners[c] = projected(v);
            }
            faces.push_back(face);
        }
    }
    return CoveringFaces(std::move(faces), false, f.engine->tolerance());
}

TEST(EdgeReads, TheRecordAndThenTheEndsAreWhatOneReadOfTheEndsGives) {
    for (int variant = 0; variant < kVariants; ++variant) {
        EngineFixture f(awkward(variant));
        ASSERT_EQ(f.engine->updateVolumeObjects(), 0) << variant;
        const int edges = static_cast<int>(f.host.scene().edges.size());
        int read = 0;
        for (int e = -2; e < edges + 2; ++e) {
            EdgeData whole, split;
            const bool ok = f.engine->readEdgeEnds(e, whole);
            ASSERT_EQ(f.engine->readEdgeRecord(e, split), ok) << variant << " edge " << e;
            if (!ok) continue;
            ++read;
            f.engine->loadEnds(split);
            EXPECT_EQ(split.index, whole.index);
            EXPECT_EQ(split.point1, whole.point1);
            EXPECT_EQ(split.point2, whole.point2);
            EXPECT_EQ(split.info, whole.info);
            for (const auto& [a, b] : {std::pair{split.a, whole.a}, std::pair{split.b, whole.b}}) {
                EXPECT_EQ(a.x, b.x);
                EXPECT_EQ(a.y, b.y);
                EXPECT_EQ(a.z, b.z);
            }
        }
        EXPECT_GT(read, edges / 2) << variant;
    }
}

TEST(CoveringFaces, KeptWhileClassifyingCountWhatTheWalkOverTheChainsCounts) {
    for (int variant = 0; variant < kVariants; ++variant) {
        const fakejni::Scene scene = awkward(variant);
        EngineFixture f(scene);
        ASSERT_EQ(f.engine->updateVolumeObjects(), 0) << variant;
        const CoveringFaces walked = walkedFaces(f);
        int covered = 0;
        for (const Probe& p : probes(scene, f.engine->scale())) {
            const CoverCount a = f.engine->coverAt(p.point, p.endA, p.endB);
            const CoverCount b = walked.count(p.point, p.endA, p.endB);
            ASSERT_EQ(a.certain, b.certain) << variant << " at " << p.point.x << "," << p.point.y;
            ASSERT_EQ(a.possible, b.possible) << variant << " at " << p.point.x << "," << p.point.y;
            covered += a.certain > 0;
        }
        EXPECT_TRUE(failing(variant) || covered > 50) << variant << ": " << covered;
    }
}

// A second classification meets the first one's records, so its ray casts walk the chains.
TEST(CoveringFaces, WalkedAfterASecondClassificationGiveTheSameRun) {
    for (int variant = 0; variant < kVariants; ++variant) {
        const fakejni::Scene scene = awkward(variant);
        EngineFixture kept(scene), walked(scene);
        ASSERT_EQ(walked.engine->updateVolumeObjects(), 0) << variant;
        const int keptStatus = kept.engine->run();
        ASSERT_EQ(walked.engine->run(), keptStatus) << variant;
        EXPECT_EQ(kept.engine->confirmedPieces(), walked.engine->confirmedPieces()) << variant;
        EXPECT_EQ(kept.engine->correctedPieces(), walked.engine->correctedPieces()) << variant;
        if (keptStatus != 0) continue;
        hlr::LogFile unused("unused.plt", false);
        kept.engine->outputVisibleLines(unused);
        walked.engine->outputVisibleLines(unused);
        EXPECT_EQ(kept.host.lines(), walked.host.lines()) << variant;
    }
}

// What the host is told: progress, lines and the attachments written. (The ray casts' walk over
// the chains, made where their own copy of the faces is not, asks each object's triangle count
// once more.)
std::vector<std::string> hostVisibleCalls(const fakejni::FakeHost& host) {
    std::vector<std::string> out;
    for (const std::string& call : host.calls())
        if (call.rfind("CallVoidMethod", 0) == 0 || call.rfind("SetLongField", 0) == 0)
            out.push_back(call);
    return out;
}

std::size_t fieldReads(const fakejni::FakeHost& host) {
    std::size_t n = 0;
    for (const std::string& call : host.calls())
        n += call.rfind("GetIntField", 0) == 0;
    return n;
}

// The same scene with an attachment from before the run on the second facet of the first chain,
// naming the record the first facet gets: classification then finds the copies unsafe at once,
// and the run reads every facet from the host's triangles in full. Nothing else changes: the
// record named is another facet's, so the facet gets a fresh one as it would anyway. The
// records, the progress, the method calls, the attachments and the lines must be those of the
// run over the copies.
fakejni::Scene readInFull(fakejni::Scene s) {
    const int first = s.objects[0].firstTriangle;
    s.triangles[s.triangles[first].next].moreInfoPtr = 1;
    return s;
}

TEST(ChainCopies, ARunOverTheCopiesIsTheRunThatReadsTheTriangles) {
    int copiedRuns = 0;
    for (int variant = 0; variant < kVariants; ++variant) {
        const fakejni::Scene scene = awkward(variant);
        EngineFixture copied(scene), read(readInFull(scene));
        const int status = copied.engine->run();
        ASSERT_EQ(read.engine->run(), status) << variant;
        if (status == 0) {
            hlr::LogFile unused("unused.plt", false);
            for (EngineFixture* f : {&copied, &read}) {
                f->engine->outputVisibleLines(unused);
                f->engine->outputAllLines(unused);
            }
        }
        const fakejni::Scene& s = copied.host.scene();
        for (std::size_t e = 1; e < s.edges.size(); ++e) {
            const EdgeInfo* a = copied.engine->edgeInfo(static_cast<int>(e));
            const EdgeInfo* b = read.engine->edgeInfo(static_cast<int>(e));
            ASSERT_EQ(a == nullptr, b == nullptr) << variant << " edge " << e;
            if (!a) continue;
            EXPECT_EQ(a->qiStart, b->qiStart) << variant << " edge " << e;
            EXPECT_EQ(a->qiEnd, b->qiEnd) << variant << " edge " << e;
            EXPECT_EQ(a->convexity, b->convexity) << variant << " edge " << e;
            EXPECT_EQ(a->hidden, b->hidden) << variant << " edge " << e;
            EXPECT_EQ(a->lineCode, b->lineCode) << variant << " edge " << e;
            ASSERT_EQ(a->intersections == nullptr, b->intersections == nullptr) << variant;
            if (!a->intersections) continue;
            ASSERT_EQ(a->intersections->size(), b->intersections->size()) << variant;
            for (std::size_t k = 0; k < a->intersections->size(); ++k)
                EXPECT_EQ((*a->intersections)[k].qiAfter, (*b->intersections)[k].qiAfter)
                    << variant << " edge " << e << " crossing " << k;
        }
        for (std::size_t t = 0; t < s.triangles.size(); ++t) {
            ASSERT_EQ(s.triangles[t].moreInfoPtr, read.host.scene().triangles[t].moreInfoPtr)
                << variant << " triangle " << t;
            TriangleData data;
            data.id = s.triangles[t].id;
            data.moreInfo = static_cast<std::int32_t>(s.triangles[t].moreInfoPtr);
            for (int i = 0; i < static_cast<int>(s.objects.size()); ++i) {
                const FaceInfo* a = copied.engine->faceInfo(i, data);
                const FaceInfo* b = read.engine->faceInfo(i, data);
                ASSERT_EQ(a == nullptr, b == nullptr) << variant << " triangle " << t;
                if (!a) continue;
                EXPECT_EQ(a->cornerCorrections, b->cornerCorrections) << variant << " " << t;
                EXPECT_EQ(a->facing, b->facing) << variant << " " << t;
            }
        }
        EXPECT_EQ(copied.engine->confirmedPieces(), read.engine->confirmedPieces()) << variant;
        EXPECT_EQ(copied.engine->correctedPieces(), read.engine->correctedPieces()) << variant;
        EXPECT_EQ(copied.host.lines(), read.host.lines()) << variant;
        copied.engine.reset();
        read.engine.reset();
        EXPECT_EQ(copied.host.progressLog(), read.host.progressLog()) << variant;
        EXPECT_EQ(hostVisibleCalls(copied.host), hostVisibleCalls(read.host)) << variant;
        for (std::size_t t = 0; t < s.triangles.size(); ++t)
            EXPECT_EQ(s.triangles[t].moreInfoPtr, read.host.scene().triangles[t].moreInfoPtr)
                << variant << " triangle " << t << " after the run";
        EXPECT_TRUE(copied.host.errors().empty()) << variant;
        EXPECT_EQ(copied.host.liveLocalRefs(), read.host.liveLocalRefs()) << variant;
        // Where the copies held, far fewer of the triangles' fields were read.
        if (fieldReads(copied.host) < fieldReads(read.host) / 2) ++copiedRuns;
    }
    EXPECT_GE(copiedRuns, 4);
}

// A read of only a triangle's id and attachment finds what a whole read finds: the same
// triangle, id and attachment, failing where the whole read fails.
TEST(ChainCopies, AttachmentReadsFindWhatWholeReadsFind) {
    for (int variant = 0; variant < kVariants; ++variant) {
        fakejni::FakeHost host(awkward(variant));
        host.failClassOf(fakejni::Kind::Triangle, 4);
        hlr::SceneBridge bridge(host.env(), host.caller());
        for (int i = 0; i < static_cast<int>(host.scene().objects.size()); ++i) {
            jobject first = nullptr;
            bridge.getVolumeObject(i, false, &first, nullptr, nullptr, nullptr, nullptr, false);
            std::vector<TriangleData> whole, attachment;
            for (auto [fields, out] : {std::pair{TriangleFields::All, &whole},
                                       std::pair{TriangleFields::Attachment, &attachment}})
                walkChain(
                    bridge, first, 40,
                    [&, out = out](const TriangleData& t) {
                        out->push_back(t);
                        return ChainStep::Next;
                    },
                    fields);
            ASSERT_EQ(whole.size(), attachment.size()) << variant << " object " << i;
            for (std::size_t k = 0; k < whole.size(); ++k) {
                EXPECT_EQ(attachment[k].id, whole[k].id) << variant;
                EXPECT_EQ(attachment[k].moreInfo, whole[k].moreInfo) << variant;
                EXPECT_EQ(attachment[k].corners, (std::array<int, 3>{-1, -1, -1})) << variant;
                EXPECT_EQ(attachment[k].edges, (std::array<int, 3>{-1, -1, -1})) << variant;
            }
        }
        EXPECT_TRUE(host.errors().empty()) << variant;
    }
}

// What the copy can tell about the first `limit` facets of a chain.
TEST(ChainCopies, TellOnlyWhatClassificationWalked) {
    struct Case {
        const char* name;
        int walked;   // facets classification met
        bool whole;   // its walk ended before its limit
        int limit;    // asked for
        int expected; // facets told, -1 for none
    };
    const Case cases[] = {
        {"as walked", 5, false, 5, 5},
        {"fewer", 5, false, 3, 3},
        {"more than the limit walked", 5, false, 6, -1},
        {"more than a whole chain holds", 5, true, 9, 5},
        {"nothing asked", 5, false, 0, 0},
        {"a negative limit", 5, false, -2, 0},
        {"an empty chain", 0, true, 4, 0},
    };
    for (const Case& c : cases) {
        ChainCopies copies;
        copies.reset(2);
        copies.begin(1);
        for (int k = 0; k < c.walked; ++k)
            copies.add(10 + k);
        EXPECT_FALSE(copies.facets(1, c.limit)) << c.name << ": still being walked";
        copies.finish(c.whole);
        const auto told = copies.facets(1, c.limit);
        ASSERT_EQ(told.has_value(), c.expected >= 0) << c.name;
        if (!told) continue;
        ASSERT_EQ(static_cast<int>(told->size()), c.expected) << c.name;
        for (int k = 0; k < c.expected; ++k)
            EXPECT_EQ((*told)[k], 10 + k) << c.name;
        EXPECT_FALSE(copies.facets(0, c.limit)) << c.name << ": an object not walked";
        EXPECT_FALSE(copies.facets(2, c.limit)) << c.name << ": no such object";
        copies.begin(1); // walked twice
        EXPECT_FALSE(copies.usable()) << c.name;
        EXPECT_FALSE(copies.facets(1, c.limit)) << c.name;
    }
    ChainCopies invalidated;
    invalidated.reset(1);
    invalidated.begin(0);
    invalidated.add(1);
    invalidated.finish(true);
    invalidated.invalidate();
    EXPECT_FALSE(invalidated.facets(0, 1));
}

} // namespace
