// Who releases a host reference: the caches hold theirs as global references of the bridge
// (a real JVM checks that a native frame holds only a few dozen local ones), so that a prefetch
// leaves no local reference behind and the bridge's end leaves no global one.

#include "bridge_fixture.h"
#include "local_ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using fakejni::FakeHost;
using fakejni::Kind;
using hlr::Handle;
using hlr::LocalRef;
using hlr::SceneBridge;

namespace {

// The host references the caches hand out, counted through the bridge's own getters.
int cachedEdgeFaces(SceneBridge& b) {
    int n = 0;
    for (int i = 0; i < b.getEdgeCount(); ++i) {
        jobject f1 = nullptr, f2 = nullptr;
        // The last argument false asks for the cache entry rather than a host element, so counting
        // creates no edge reference. Each non-null face adds 1, and an unreadable edge adds
        // nothing.
        if (b.getEdge(i, true, nullptr, nullptr, &f1, &f2, nullptr, false)) n += !!f1 + !!f2;
    }
    return n;
}

int cachedObjectReferences(SceneBridge& b) {
    int n = 0;
    for (int i = 0; i < b.getObjectCount(); ++i) {
        jobject first = nullptr;
        // A cached object holds itself plus its first triangle if there is one: two readable
        // objects give 2 * (1 + 1) = 4.
        if (b.getVolumeObject(i, true, &first, nullptr, nullptr, nullptr, nullptr, false))
            n += 1 + !!first;
    }
    return n;
}

TEST(BridgeReferences, CachesHoldGlobalsAndReleaseThemWithTheBridge) {
    struct Case {
        const char* name;
        std::function<void(FakeHost&)> prepare;
        std::function<void(SceneBridge&)> prefetch;
        int arrays; // scene arrays the bridge holds
        // Tell which caches were filled. Only those are counted, since a getter without its cache
        // would read from the host and hand out new references.
        bool edges, objects;
    };
    const auto edges = [](SceneBridge& b) { b.prefetchEdges(true); };
    const auto objects = [](SceneBridge& b) { b.prefetchObjects(true); };
    // The "twice" cases expect the same totals as a single prefetch, so a second one must not
    // leave the first one's references behind.
    const Case cases[] = {
        {"edges", nullptr, edges, 1, true, false},
        {"objects (their boxes read the edges and vertices)", nullptr, objects, 3, false, true},
        {"edges twice", nullptr,
         [](SceneBridge& b) { b.prefetchEdges(true), b.prefetchEdges(true); }, 1, true, false},
        {"objects twice", nullptr,
         [](SceneBridge& b) { b.prefetchObjects(true), b.prefetchObjects(true); }, 3, false, true},
        {"an unreadable edge and object",
         [](FakeHost& h) {
             h.failElement(Kind::EdgeArray, 5);
             h.failElement(Kind::ObjectArray, 1);
         },
         [](SceneBridge& b) { b.prefetchEdges(true), b.prefetchObjects(true); }, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeFixture f;
        // An empty std::function throws when called, hence the test. Preparing comes before the
        // prefetch so that the caches meet the unreadable elements.
        if (c.prepare) c.prepare(f.host);
        const int before = f.host.liveLocalRefs();
        c.prefetch(*f.bridge);
        EXPECT_EQ(f.host.liveLocalRefs(), before) << "no local reference per element is kept";
        const int cached = (c.edges ? cachedEdgeFaces(*f.bridge) : 0) +
                           (c.objects ? cachedObjectReferences(*f.bridge) : 0);
        EXPECT_GT(cached, 0);
        // For the objects case this is 3 arrays + 4 cached references = 7.
        EXPECT_EQ(f.host.liveGlobalRefs(), c.arrays + cached);
        // Ends the bridge while the host lives on, so that the remaining globals can still be
        // counted.
        f.bridge.reset();
        EXPECT_EQ(f.host.liveGlobalRefs(), 0);
        EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();
    }
}

TEST(BridgeReferences, CachedReferencesReadLikeHostOnes) {
    BridgeFixture plain, cached;
    cached.bridge->prefetchEdges(true);
    cached.bridge->prefetchObjects(true);
    for (int i = 0; i < 2; ++i) {
        jobject first[2];
        int lower, upper;
        for (int k = 0; k < 2; ++k) {
            SceneBridge& b = k == 0 ? *plain.bridge : *cached.bridge;
            ASSERT_NE(
                b.getVolumeObject(i, true, &first[k], &lower, &upper, nullptr, nullptr, false),
                nullptr);
        }
        // The chain walked from the cached first triangle is the host's chain.
        jobject t[2] = {first[0], first[1]};
        // A chain has 12 triangles and ends well before 20 steps; the bound stops the test if a
        // chain ever loops.
        for (int step = 0; t[0] && step < 20; ++step) {
            int id[2], p[2];
            for (int k = 0; k < 2; ++k) {
                SceneBridge& b = k == 0 ? *plain.bridge : *cached.bridge;
                // The three corner outputs share one int because only the ids are compared.
                jobject next = b.getNextTriangle(t[k], &id[k], &p[k], &p[k], &p[k], nullptr,
                                                 nullptr, nullptr, nullptr);
                // The cached first triangle is a global reference owned by the bridge and must not
                // be released as a local one. Later triangles belong to the walk.
                if (t[k] != first[k]) b.releaseLocal(t[k]);
                t[k] = next;
            }
            // Both chains must end at the same step; past this line, one null means two.
            ASSERT_EQ(!t[0], !t[1]);
            if (t[0]) {
                EXPECT_EQ(id[0], id[1]);
            }
        }
        // Has work to do only if the step bound cut a walk short, as a finished chain leaves null
        // here.
        for (int k = 0; k < 2; ++k)
            if (t[k] && t[k] != first[k]) (k == 0 ? plain : cached).bridge->releaseLocal(t[k]);
    }
    EXPECT_TRUE(cached.host.errors().empty()) << cached.host.errors().front();
}

TEST(BridgeReferences, ReleaseUnlessCachedKeepsCacheEntries) {
    BridgeFixture f;
    f.bridge->prefetchEdges(true);
    // The same edge fetched in both forms: first the cache's own entry, then a local reference to
    // the host's element.
    Handle entry = f.bridge->getEdge(3, true, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    Handle element = f.bridge->getEdge(3, true, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(element, nullptr);
    // Taken after both reads, so releasing the element must lower it by exactly 1, while the entry
    // and null cause no call.
    const int before = f.host.liveLocalRefs();
    f.host.clearRecords();
    f.bridge->releaseUnlessCached(entry);
    f.bridge->releaseUnlessCached(nullptr);
    EXPECT_TRUE(f.host.calls().empty()) << f.host.calls().front();
    f.bridge->releaseUnlessCached(element);
    EXPECT_EQ(f.host.liveLocalRefs(), before - 1);
    EXPECT_TRUE(f.host.errors().empty()) << f.host.errors().front();
}

TEST(LocalReference, ReleasedAtScopeEndUnlessHandedOver) {
    FakeHost host(scenes::unitBoxBesideTallBox());
    host.setNamingReleases(true);
    const int before = host.liveLocalRefs();
    jobject kept;
    {
        LocalRef<jstring> released(host.env(), host.env()->NewStringUTF("a"));
        LocalRef<jstring> handedOver(host.env(), host.env()->NewStringUTF("b"));
        LocalRef<jobject> none(host.env(), nullptr);
        EXPECT_TRUE(released);
        EXPECT_FALSE(none);
        // The move passes ownership on and leaves the source empty, so "a" is still released once,
        // by the new holder.
        LocalRef<jstring> moved(std::move(released));
        kept = handedOver.release();
        // Two are live here: "a" in its new holder and "b" in kept. Scope end frees "a" alone,
        // which leaves before + 1.
        EXPECT_EQ(host.liveLocalRefs(), before + 2);
    }
    EXPECT_EQ(host.liveLocalRefs(), before + 1);
    EXPECT_EQ(countCalls(host, "DeleteLocalRef"), 1) << "once, and never for null";
    // After release() the caller owns the reference and has to delete it.
    host.env()->DeleteLocalRef(kept);
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

} // namespace
