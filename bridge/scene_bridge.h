#pragma once

#include "bounding_box.h"
#include "host_members.h"
#include "matrix4.h"
#include "vec3.h"

#include <jni.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace hlr {

// Opaque result of a getter: non-null means success. It is either a host element reference
// (a local reference that belongs to the caller) or the address of a bridge cache entry (which
// belongs to the bridge); releaseUnlessCached tells the two apart.
using Handle = const void*;

// A transformed vertex, held as every read hands it out: narrowed to float.
struct CachedVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The host references a cache holds are global references of the bridge, released with it:
// a local reference per element would overrun the few dozen a native frame is meant to hold.
struct EdgeCacheEntry {
    int point1 = -1;
    int point2 = -1;
    jobject face1 = nullptr;
    jobject face2 = nullptr;
    std::int32_t moreInfo = 0;
    bool readable = false; // the prefetch could read this edge
};

struct ObjectCacheEntry {
    jobject object = nullptr;
    int lowerEdge = -1;
    int upperEdge = -1;
    jobject firstTriangle = nullptr;
    BoundingBox box;
    std::int32_t moreInfo = 0;
    bool readable = false; // the prefetch could read this object
};

// The only code that talks to the host: reads the scene through JNI, caches what it read,
// drives the progress bar, carries the cancellation flag and delivers the visible lines.
// One bridge per run, used on the run's thread only (except setCancelled).
class SceneBridge {
public:
    SceneBridge(JNIEnv* env, jobject host);
    virtual ~SceneBridge();
    SceneBridge(const SceneBridge&) = delete;
    SceneBridge& operator=(const SceneBridge&) = delete;

    // Who releases what a getter hands out:
    // - a Handle: the caller, through releaseUnlessCached, when it is a host element; never
    //   when it is a cache entry (the cached getters below);
    // - a jobject face or first triangle: the bridge, when it came from a cache; otherwise
    //   it is a local reference of the caller (releaseLocal);
    // - a triangle read by a walk: the caller (releaseLocal), except the one it started from.

    // Matrices: the host matrix reference (a local reference of the caller), or null when it
    // cannot be read (matrix untouched).
    jobject readTransformation(Matrix4& out);
    jobject readProjection(Matrix4& out);

    // Vertices.
    int getVertexCount();
    // Null arguments mean inverse(sceneTransformation) and sceneProjection.
    void transformVertices(const Matrix4* first, const Matrix4* second);
    // A cache entry while transformed vertices are built and asked for, else the host element.
    Handle getVertexCoordinates(int index, bool transformed, float* x, float* y, float* z);
    // Inline: the engines read cached vertices and edges in their innermost loops.
    Handle getVertex(int index, bool transformed, Vec3* out) {
        if (!transformed || !transformedBuilt_) return readVertex(index, transformed, out);
        if (static_cast<std::size_t>(index) >= transformedVertices_.size()) return nullptr;
        const CachedVertex& v = transformedVertices_[static_cast<std::size_t>(index)];
        if (out) *out = Vec3(v.x, v.y, v.z);
        return &v;
    }

    // Edges: a cache entry once prefetched (unless forceFetch), else the host element; the
    // faces handed out by the cache belong to it.
    int getEdgeCount();
    void prefetchEdges(bool transformed);
    Handle getEdge(int index, bool /*transformed*/, int* point1, int* point2, jobject* face1,
                   jobject* face2, std::int32_t* moreInfo, bool forceFetch) {
        if (forceFetch || !edgeCacheBuilt_)
            return fetchEdge(index, point1, point2, face1, face2, moreInfo);
        const EdgeCacheEntry* entry = static_cast<std::size_t>(index) < edgeCache_.size()
                                          ? &edgeCache_[static_cast<std::size_t>(index)]
                                          : nullptr;
        const bool ok = entry && entry->readable;
        const bool points = ok && point1 && point2;
        const bool faces = ok && face1 && face2;
        if (point1) *point1 = points ? entry->point1 : -1;
        if (point2) *point2 = points ? entry->point2 : -1;
        if (face1) *face1 = faces ? entry->face1 : nullptr;
        if (face2) *face2 = faces ? entry->face2 : nullptr;
        if (moreInfo) *moreInfo = ok ? entry->moreInfo : 0;
        return ok ? entry : nullptr;
    }
    // Inline as well: Flatproj's edge passes ask for every edge twice.
    Handle getEdgeWithEnds(int index, bool transformed, Vec3* a, Vec3* b, jobject* face1,
                           jobject* face2, std::int32_t* moreInfo) {
        int p1 = -1, p2 = -1;
        Handle h = getEdge(index, transformed, &p1, &p2, face1, face2, moreInfo, false);
        if (!h || p1 < 0 || p2 < 0) return nullptr;
        // An end point that is not wanted is only checked: a cached one is then not even touched.
        Vec3 va, vb;
        if (!readVertexQuietly(p1, transformed, a ? &va : nullptr) ||
            !readVertexQuietly(p2, transformed, b ? &vb : nullptr))
            return nullptr;
        if (a) *a = va;
        if (b) *b = vb;
        return h;
    }
    Handle getEdgeMoreInfo(int index, bool transformed, std::int32_t* moreInfo) {
        return getEdge(index, transformed, nullptr, nullptr, nullptr, nullptr, moreInfo, false);
    }
    Handle setEdgeMoreInfo(Handle edge, std::int32_t moreInfo);

    // Volume objects: a cache entry once prefetched (unless forceFetch), else the host element;
    // the first triangle handed out by the cache belongs to it.
    int getObjectCount();
    void prefetchObjects(bool transformed);
    Handle getVolumeObject(int index, bool transformed, jobject* firstTriangle, int* lowerEdge,
                           int* upperEdge, BoundingBox* box, std::int32_t* moreInfo,
                           bool forceFetch);
    Handle setObjectMoreInfo(Handle object, std::int32_t moreInfo);
    int getTriangleCount(Handle object);

    // Triangles: each returns the triangle read (null when it cannot be read): the one passed
    // in, or for the next-triangle reads a new local reference of the caller.
    jobject getTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1, int* e2,
                        int* e3, std::int32_t* moreInfo);
    jobject getNextTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1, int* e2,
                            int* e3, std::int32_t* moreInfo);
    jobject getTriangleMoreInfo(jobject triangle, std::int32_t* moreInfo);
    jobject getNextTriangleMoreInfo(jobject triangle, std::int32_t* moreInfo);
    jobject setTriangleMoreInfo(jobject triangle, std::int32_t moreInfo);
    // Walks read one local reference per triangle; a caller releases the ones it no longer
    // holds (never one that came from a cache).
    void releaseLocal(jobject reference);
    // Releases a getter's host element; a cache entry (or null) stays as it is.
    void releaseUnlessCached(Handle handle);
    // Releases a triangle a walk has read, unless it is the one the walk started from: that one
    // belongs to whoever handed it to the walk (the object cache, as a rule).
    void releaseWalked(jobject triangle, jobject start) {
        if (triangle != start) releaseLocal(triangle);
    }

    // Boxes of the end vertices of edges.
    void getEdgeRangeBox(int first, int last, bool transformed, BoundingBox* out);
    bool getSceneBox(bool transformed, BoundingBox* out);

    // For a caller that takes the scene box, transforms the vertices and prefetches the objects
    // and then the edges, with nothing changing the host's scene in between: from now until
    // prefetchEdges, every edge and host vertex the bridge reads for its own boxes and transform
    // is kept, so that each is read from the host once (an edge in full, as the prefetch wants
    // it). What the getters hand out, and every call into the host's methods, stays the same.
    void keepSceneReads() { keepingReads_ = true; }
    // For a caller that takes the scene box and the objects' boxes but reads no edge in full,
    // with nothing changing the host's scene in between: from now until dropKeptEdgeEnds, the end
    // points of every edge the boxes read are kept, so that each edge is read from the host once
    // for all the boxes. What the getters hand out, and every call into the host's methods, stays
    // the same.
    void keepEdgeEnds() { keepingEnds_ = true; }
    void dropKeptEdgeEnds();

    // Options.
    void readFlipNormals(bool* out);
    void readCheckPenetrations(bool* out);
    void readCullBackfaces(bool* out);
    void readSmoothingAngle(double* out);
    void readMinPolySize(double* out);
    void readMinLineLength(double* out);

    // Progress bar.
    void setProgressMessage(const char* text);
    void setProgressMax(int n);
    void setProgressValue(int v);

    // Cancellation: set from any thread, polled by the run.
    void setCancelled(bool cancelled) { cancelled_.store(cancelled, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    // Result.
    bool addLine(float x1, float y1, float x2, float y2, int code, int objectIndex);
    int getLineCount();

    // Cache access for plug-ins and tests.
    bool hasEdgeCache() const { return edgeCacheBuilt_; }
    bool hasObjectCache() const { return objectCacheBuilt_; }
    const CachedVertex* transformedVertices() const {
        return transformedBuilt_ ? transformedVertices_.data() : nullptr;
    }

private:
    // A getter's result that is known to be a host reference, not a cache entry.
    static jobject hostReference(Handle handle) {
        return static_cast<jobject>(const_cast<void*>(handle));
    }
    jobject fetchArray(jfieldID field, jobject& global);
    int arrayLength(jfieldID field, jobject& global, int& count);
    jobject readMatrix(jfieldID field, Matrix4& out);
    // The class of an element is asked for only while a member that the read needs has not
    // been looked up yet (every element of a kind has the same class); otherwise cls is null.
    // False when the class cannot be read.
    bool classFor(jobject element, bool lookUp, jclass& cls) {
        cls = nullptr;
        return !lookUp || askClass(element, cls);
    }
    bool askClass(jobject element, jclass& cls);
    // Element `index` of a host array and, when lookUp, its class: local references of the
    // caller; on false both are released.
    bool readElement(jobject array, int index, bool lookUp, jobject& element, jclass& cls);
    // Every read of an element: its class while a look-up is due, handed to read(element, cls)
    // and released afterwards. withElement reads element `index` of a host array first and
    // returns it (the caller's), or null when it cannot be read; withClass is false when the
    // class cannot be read.
    template <typename Read>
    jobject withElement(jobject array, int index, bool lookUp, Read&& read);
    template <typename Read> bool withClass(jobject element, bool lookUp, Read&& read);
    // One field of an element read into *out, with its ID slot and its member.
    template <typename Value> struct FieldRead {
        jfieldID* slot;
        const host::Member* member;
        Value* out;
    };
    // Looks up every field of the group that is still unknown, then reads them all, in that
    // order (the order of the host calls).
    template <auto Get, typename Value, std::size_t N>
    void readFields(jobject element, jclass cls, const std::array<FieldRead<Value>, N>& fields);
    std::int32_t readMoreInfo(jobject element, jclass cls, jfieldID& slot);
    // A triangle's wanted fields (a null p1 or e1: not its corners or edge references), read
    // while some of their members are still unknown, or once all are known.
    jobject readTriangleLookingUp(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1,
                                  int* e2, int* e3, std::int32_t* moreInfo);
    void readKnownTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1, int* e2,
                           int* e3, std::int32_t* moreInfo);
    // A global reference in place of a local one (which is released); null stays null.
    jobject keepGlobal(jobject local);
    void releaseGlobal(jobject& global);
    void releaseEdgeCache();
    void releaseObjectCache();
    bool isCacheEntry(Handle handle);
    // Reads a host vertex; the returned element reference belongs to the caller.
    jobject readHostVertex(int index, float* x, float* y, float* z);
    Handle readHostCoordinates(int index, float* x, float* y, float* z);
    // getVertex and getEdge away from their caches.
    Handle readVertex(int index, bool transformed, Vec3* out);
    Handle fetchEdge(int index, int* point1, int* point2, jobject* face1, jobject* face2,
                     std::int32_t* moreInfo);
    // fetchEdge's reads once every member they need is known (a null point1 or face1: not the
    // end points or faces).
    void readKnownEdge(jobject edge, int* point1, int* point2, jobject* face1, jobject* face2,
                       std::int32_t* moreInfo);
    // Reads a vertex for the bridge's own use and drops the host reference at once.
    bool readVertexQuietly(int index, bool transformed, Vec3* out) {
        // A cached vertex, the rule in the engines' loops, has nothing to release.
        if (transformed && transformedBuilt_) return getVertex(index, true, out) != nullptr;
        return readHostVertexQuietly(index, out);
    }
    bool readHostVertexQuietly(int index, Vec3* out);
    // The end points of an edge for the bridge's own use; false when it cannot be read. The
    // cached read stays inline, the rest apart: inlined, it slows the boxes over the cache.
    bool readEdgeEnds(int index, int& point1, int& point2) {
        if (edgeCacheBuilt_)
            return getEdge(index, false, &point1, &point2, nullptr, nullptr, nullptr, false) !=
                   nullptr;
        return readUncachedEdgeEnds(index, point1, point2);
    }
    bool readUncachedEdgeEnds(int index, int& point1, int& point2);
    // Reads edge `index` in full into a cache entry, its faces held globally; false (and a
    // fresh entry) when it cannot be read.
    bool readEdgeEntry(int index, EdgeCacheEntry& entry);
    // The kept reads of keepSceneReads and keepEdgeEnds. A read that failed is not kept but
    // made again where the plain path makes it, so each result is the one the plain path would
    // get.
    const EdgeCacheEntry* keptEdge(int index);
    bool keptHostVertex(int index, Vec3* out);
    void dropKeptEdges();
    bool keptEdgeEnds(int index, int& point1, int& point2);
    // The end points of edge `index` read from the host, nothing kept.
    bool readHostEdgeEnds(int index, int& point1, int& point2);
    EdgeCacheEntry* edgeEntry(Handle handle);
    ObjectCacheEntry* objectEntry(Handle handle);
    jobject objectReference(Handle handle);
    // Every element of a kind has the same class, so each member ID is looked up the first time
    // a run needs it and kept in its slot: the look-up by name would otherwise dominate the
    // reading of a large scene.
    jfieldID fieldId(jfieldID& slot, jclass cls, const host::Member& member) {
        return slot ? slot : lookUpField(slot, cls, member);
    }
    jmethodID methodId(jmethodID& slot, jclass cls, const host::Member& member) {
        return slot ? slot : lookUpMethod(slot, cls, member);
    }
    jfieldID lookUpField(jfieldID& slot, jclass cls, const host::Member& member);
    jmethodID lookUpMethod(jmethodID& slot, jclass cls, const host::Member& member);
    jobject setHostMoreInfo(jobject element, jfieldID& slot, std::int32_t moreInfo);
    // The result array, and its class while the method in slot is unknown; null (after
    // releasing what was read) when there is no array or no class.
    jobject lineArray(jmethodID& slot, jclass& cls);
    bool readBoolOption(const host::Member& option, bool fallback);
    double readDoubleOption(const host::Member& option);

    JNIEnv* env_;
    jclass hostClass_;
    jobject host_;
    jfieldID transformationField_;
    jfieldID projectionField_;
    jfieldID verticesField_;
    jfieldID edgesField_;
    jfieldID objectsField_;
    jfieldID visibleLinesField_;
    struct MemberIds {
        jfieldID pointX{}, pointY{}, pointZ{};
        jfieldID edgePoint1{}, edgePoint2{}, edgeFace1{}, edgeFace2{}, edgeMoreInfo{};
        jfieldID objectTriangles{}, objectMoreInfo{};
        jmethodID lowerEdge{}, upperEdge{}, triangleCount{};
        jfieldID triangleId{}, trianglePoint1{}, trianglePoint2{}, trianglePoint3{};
        jfieldID triangleEdge1{}, triangleEdge2{}, triangleEdge3{}, triangleNext{},
            triangleMoreInfo{};
        jmethodID progressMessage{}, progressMax{}, progressValue{};
        jmethodID addLine{}, lineCount{};
    };
    MemberIds ids_;

    int vertexCount_ = -1;
    jobject vertices_ = nullptr;
    std::unique_ptr<Matrix4> firstMatrix_;
    std::unique_ptr<Matrix4> secondMatrix_;
    // Narrowed when stored: narrowing on every read instead is what GCC 12's vectorizer
    // miscompiles (it drops a double -> float -> double round trip of neighbouring fields).
    std::vector<CachedVertex> transformedVertices_;
    bool transformedBuilt_ = false;

    int edgeCount_ = -1;
    jobject edges_ = nullptr;
    std::vector<EdgeCacheEntry> edgeCache_;
    bool edgeCacheBuilt_ = false;

    // While keepSceneReads holds: edgeCache_, not yet built, holds the edges read so far
    // (edgesKept_ once it is sized), hostVertices_ the host coordinates read so far. Neither is
    // handed out before prefetchEdges.
    bool keepingReads_ = false;
    bool edgesKept_ = false;
    struct KeptVertex {
        CachedVertex coordinates;
        bool read = false;
    };
    std::vector<KeptVertex> hostVertices_;
    // While keepEdgeEnds holds: the end points of the edges read so far.
    bool keepingEnds_ = false;
    struct KeptEnds {
        int point1 = -1;
        int point2 = -1;
        bool read = false;
    };
    std::vector<KeptEnds> edgeEnds_;

    int objectCount_ = -1;
    jobject objects_ = nullptr;
    std::vector<ObjectCacheEntry> objectCache_;
    bool objectCacheBuilt_ = false;

    int lineCount_ = -1;
    jobject visibleLines_ = nullptr;

    std::atomic<bool> cancelled_{false};
};

} // namespace hlr
