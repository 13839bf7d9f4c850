/*
 * Pulls a scene out of a Java host object over JNI, keeps copies of it natively and hands progress
 * and result lines back. Asking for a count comes first: it fetches the matching host array into a
 * global reference, which the element reads then use without fetching it themselves. A getter
 * answers from a cache entry once its cache is built and otherwise reads the host element, with
 * member IDs looked up on first need and reused. Object boxes are built from edges, and edges lead
 * to vertices, so boxes in transformed coordinates need transformVertices to run before
 * prefetchObjects. Cached references are global and owned here, while references from direct host
 * reads are local and belong to the caller.
 */
#include "scene_bridge.h"

#include "host_members.h"
#include "inclusive_range.h"
#include "local_ref.h"

#include <cstdarg>
#include <cstdio>
#include <limits>

namespace hlr {
namespace {

// Out parameters of the getters are optional. The same helper writes the default before a read and
// the value after it, so callers can pass null for what they do not want.
template <typename T> void neutral(T* out, T value) {
    if (out) *out = value;
}

// The entry of a cache that a handle points at, or null when it points elsewhere.
template <typename Entry> Entry* entryOf(std::vector<Entry>& cache, Handle handle) {
    // An empty vector has no storage to compare against, and its data() may be null.
    if (cache.empty()) return nullptr;
    auto* p = static_cast<const Entry*>(handle);
    // The handle may be a JNI reference, so it is only compared as an address and not
    // dereferenced. The range is half open: the address just past the last entry counts as
    // elsewhere.
    if (p < cache.data() || p >= cache.data() + cache.size()) return nullptr;
    return &cache[static_cast<std::size_t>(p - cache.data())];
}

} // namespace

// Field IDs of the host are looked up here once, using hostClass_, which is declared before them
// in the class and so is initialised first. The arrays themselves are not fetched until a count or
// a line is asked for. host is stored as passed, without a global reference of its own, so the
// bridge must not be used after that reference ends.
SceneBridge::SceneBridge(JNIEnv* env, jobject host)
    : env_(env), hostClass_(env->GetObjectClass(host)), host_(host),
      transformationField_(env->GetFieldID(hostClass_, host::sceneTransformation.name,
                                           host::sceneTransformation.signature)),
      projectionField_(
          env->GetFieldID(hostClass_, host::sceneProjection.name, host::sceneProjection.signature)),
      verticesField_(
          env->GetFieldID(hostClass_, host::sceneVertices.name, host::sceneVertices.signature)),
      edgesField_(env->GetFieldID(hostClass_, host::sceneEdges.name, host::sceneEdges.signature)),
      objectsField_(
          env->GetFieldID(hostClass_, host::sceneObjects.name, host::sceneObjects.signature)),
      visibleLinesField_(
          env->GetFieldID(hostClass_, host::visibleLines.name, host::visibleLines.signature)) {}

// The entries' references go first, while the vectors still hold them. An array that was not
// fetched is still null here.
SceneBridge::~SceneBridge() {
    releaseEdgeCache();
    releaseObjectCache();
    env_->DeleteGlobalRef(vertices_);
    env_->DeleteGlobalRef(edges_);
    env_->DeleteGlobalRef(objects_);
    env_->DeleteGlobalRef(visibleLines_);
}

// ---- arrays and counts -----------------------------------------------------------------

jobject SceneBridge::fetchArray(jfieldID field, jobject& global) {
    // Null stands for "not fetched yet". If the host field itself is null, global stays null and
    // the next call reads the field again.
    if (!global) {
        jobject local = env_->GetObjectField(host_, field);
        // The global reference lets the array outlive the native frame that fetched it, and the
        // local one is dropped right after, so one fetch leaves a single reference behind.
        global = env_->NewGlobalRef(local);
        env_->DeleteLocalRef(local);
    }
    return global;
}

int SceneBridge::arrayLength(jfieldID field, jobject& global, int& count) {
    // -1 means "not counted yet". The first answer is kept for the bridge's life, including 0 for
    // a missing array, so a host array that grows later is not noticed and caches sized from the
    // count keep matching it.
    if (count == -1) {
        // A missing array holds nothing (GetArrayLength(null) would abort the JVM).
        jobject array = fetchArray(field, global);
        count = array ? env_->GetArrayLength(static_cast<jarray>(array)) : 0;
    }
    return count;
}

// Besides the number, this makes sure vertices_ is fetched. readHostVertex uses vertices_ directly
// and relies on its callers having asked for the count; edges and objects follow the same pattern.
int SceneBridge::getVertexCount() {
    return arrayLength(verticesField_, vertices_, vertexCount_);
}
int SceneBridge::getEdgeCount() {
    return arrayLength(edgesField_, edges_, edgeCount_);
}
int SceneBridge::getObjectCount() {
    return arrayLength(objectsField_, objects_, objectCount_);
}

// ---- matrices ----------------------------------------------------------------------------

jobject SceneBridge::readMatrix(jfieldID field, Matrix4& out) {
    jobject matrix = env_->GetObjectField(host_, field);
    // Returning before the first set leaves out as the caller prepared it, which transformVertices
    // relies on for its default matrices.
    if (!matrix) return nullptr;
    jclass cls = env_->GetObjectClass(matrix);
    if (!cls) return nullptr;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            char name[8];
            // The two indices become the digits of the field name: i = 2 and j = 3 give "m23".
            // That is three characters and a terminator, well within the buffer.
            std::snprintf(name, sizeof name, "m%d%d", i, j);
            jfieldID id = env_->GetFieldID(cls, name, host::kMatrixElementSig);
            out.set(i, j, env_->GetDoubleField(matrix, id));
        }
    return matrix;
}

jobject SceneBridge::readTransformation(Matrix4& out) {
    return readMatrix(transformationField_, out);
}
jobject SceneBridge::readProjection(Matrix4& out) {
    return readMatrix(projectionField_, out);
}

// ---- vertices ----------------------------------------------------------------------------

jfieldID SceneBridge::lookUpField(jfieldID& slot, jclass cls, const host::Member& member) {
    // A failed look-up stores null, which fieldId still takes as unknown, so the next read that
    // needs the member asks again. lookUpMethod treats its slot the same way.
    slot = env_->GetFieldID(cls, member.name, member.signature);
    return slot;
}

jmethodID SceneBridge::lookUpMethod(jmethodID& slot, jclass cls, const host::Member& member) {
    slot = env_->GetMethodID(cls, member.name, member.signature);
    return slot;
}

template <typename Read> bool SceneBridge::withClass(jobject element, bool lookUp, Read&& read) {
    jclass cls;
    // With lookUp false this succeeds with a null cls and makes no JNI call. The callback may then
    // use only IDs that are already in their slots.
    if (!classFor(element, lookUp, cls)) return false;
    LocalRef<jclass> owned(env_, cls);
    read(cls);
    return true;
}

template <typename Read>
jobject SceneBridge::withElement(jobject array, int index, bool lookUp, Read&& read) {
    jobject element = nullptr;
    jclass cls = nullptr;
    if (!readElement(array, index, lookUp, element, cls)) return nullptr;
    // Only the class is tied to this scope. The element is returned as a live local reference,
    // which the caller has to release or turn into a global one.
    LocalRef<jclass> owned(env_, cls);
    read(element, cls);
    return element;
}

// Get is a JNIEnv member function fixed at compile time, so one body serves float, int and object
// fields. Value has to be the type that Get returns, and none of the out pointers may be null.
template <auto Get, typename Value, std::size_t N>
void SceneBridge::readFields(jobject element, jclass cls,
                             const std::array<FieldRead<Value>, N>& fields) {
    std::array<jfieldID, N> ids;
    for (std::size_t i = 0; i < N; ++i)
        ids[i] = fieldId(*fields[i].slot, cls, *fields[i].member);
    // Values are read only after the whole group's IDs are in place. For a first vertex that means
    // three look-ups and then three reads; slots filled earlier need no look-up.
    for (std::size_t i = 0; i < N; ++i)
        *fields[i].out = (env_->*Get)(element, ids[i]);
}

std::int32_t SceneBridge::readMoreInfo(jobject element, jclass cls, jfieldID& slot) {
    jfieldID f = fieldId(slot, cls, host::moreInfoPtr);
    // The host holds a long and the bridge keeps its low 32 bits. Values written by
    // setHostMoreInfo survive this: -1 is stored as a long -1 and comes back as -1.
    return static_cast<std::int32_t>(env_->GetLongField(element, f));
}

jobject SceneBridge::keepGlobal(jobject local) {
    if (!local) return nullptr;
    // The local reference is released when the function returns, which is after NewGlobalRef has
    // used it.
    LocalRef owned(env_, local);
    return env_->NewGlobalRef(local);
}

// Setting the reference to null makes a second release do nothing. The caches need this, since
// their entries can be released by a rebuild or drop and again by the destructor.
void SceneBridge::releaseGlobal(jobject& global) {
    if (global) env_->DeleteGlobalRef(global);
    global = nullptr;
}

// Handles into the bridge can point into one of these three vectors, so a new kind of cache whose
// entries are handed out must be added here. Otherwise releaseUnlessCached would pass its
// addresses to JNI.
bool SceneBridge::isCacheEntry(Handle handle) {
    return entryOf(transformedVertices_, handle) || entryOf(edgeCache_, handle) ||
           entryOf(objectCache_, handle);
}

void SceneBridge::releaseUnlessCached(Handle handle) {
    // The cache test has to come before the cast: an entry's address is not a JNI reference and
    // must not reach DeleteLocalRef.
    if (handle && !isCacheEntry(handle)) env_->DeleteLocalRef(hostReference(handle));
}

bool SceneBridge::askClass(jobject element, jclass& cls) {
    cls = env_->GetObjectClass(element);
    if (cls) return true;
    env_->DeleteLocalRef(cls);
    return false;
}

bool SceneBridge::readElement(jobject array, int index, bool lookUp, jobject& element,
                              jclass& cls) {
    // The callers have checked the index against the array's length. This also rules out a null
    // array, because a missing one counts as length 0 and no index passes.
    element = env_->GetObjectArrayElement(static_cast<jobjectArray>(array), index);
    if (!element) {
        env_->DeleteLocalRef(element);
        return false;
    }
    if (classFor(element, lookUp, cls)) return true;
    env_->DeleteLocalRef(element);
    return false;
}

jobject SceneBridge::readHostVertex(int index, float* x, float* y, float* z) {
    // pointX stands for all three IDs, as readFields looks them up as one group. The three
    // pointers must be non-null here; getters with optional outputs go through
    // readHostCoordinates.
    const bool lookUp = !ids_.pointX;
    return withElement(vertices_, index, lookUp, [&](jobject element, jclass cls) {
        if (!lookUp) { // the same reads without the look-up bookkeeping
            *x = env_->GetFloatField(element, ids_.pointX);
            *y = env_->GetFloatField(element, ids_.pointY);
            *z = env_->GetFloatField(element, ids_.pointZ);
            return;
        }
        readFields<&JNIEnv::GetFloatField, jfloat, 3>(element, cls,
                                                      {{{&ids_.pointX, &host::pointX, x},
                                                        {&ids_.pointY, &host::pointY, y},
                                                        {&ids_.pointZ, &host::pointZ, z}}});
    });
}

Handle SceneBridge::getVertexCoordinates(int index, bool transformed, float* x, float* y,
                                         float* z) {
    neutral(x, 0.0f);
    neutral(y, 0.0f);
    neutral(z, 0.0f);
    if (index < 0 || index >= getVertexCount()) return nullptr;
    // Asking for transformed coordinates before transformVertices has finished falls through to
    // the host's own, untransformed ones.
    if (transformed && transformedBuilt_) {
        const CachedVertex& v = transformedVertices_[static_cast<std::size_t>(index)];
        neutral(x, v.x);
        neutral(y, v.y);
        neutral(z, v.z);
        // The address of the entry serves as the handle. Nothing is allocated or referenced, so
        // the caller has nothing to release.
        return &v;
    }
    return readHostCoordinates(index, x, y, z);
}

Handle SceneBridge::readHostCoordinates(int index, float* x, float* y, float* z) {
    // These stay uninitialised when the read fails, so they are copied out only once an element
    // came back. Until then the caller's outputs keep their zeros.
    float fx, fy, fz;
    jobject element = readHostVertex(index, &fx, &fy, &fz);
    if (element) {
        neutral(x, fx);
        neutral(y, fy);
        neutral(z, fz);
    }
    return element;
}

bool SceneBridge::readHostVertexQuietly(int index, Vec3* out) {
    if (keepingReads_) return keptHostVertex(index, out);
    Handle h = readVertex(index, false, out);
    if (!h) return false;
    // Released straight away because this runs in loops over whole ranges of vertices and edges,
    // where local references would pile up in the native frame.
    releaseLocal(hostReference(h));
    return true;
}

bool SceneBridge::keptHostVertex(int index, Vec3* out) {
    const int n = getVertexCount();
    if (index < 0 || index >= n) return false;
    // Sized at the first kept read rather than in keepSceneReads. prefetchEdges empties the vector
    // again, which brings it back to this starting state.
    if (hostVertices_.empty()) hostVertices_.assign(static_cast<std::size_t>(n), KeptVertex());
    KeptVertex& kept = hostVertices_[static_cast<std::size_t>(index)];
    if (!kept.read) {
        CachedVertex& v = kept.coordinates;
        jobject element = readHostVertex(index, &v.x, &v.y, &v.z);
        // A failed read leaves kept.read false, so the next request tries the host again instead
        // of repeating stale or default coordinates.
        if (!element) return false;
        releaseLocal(element);
        kept.read = true;
    }
    // A null out asks only whether the vertex can be read.
    if (out) *out = Vec3(kept.coordinates.x, kept.coordinates.y, kept.coordinates.z);
    return true;
}

Handle SceneBridge::readVertex(int index, bool transformed, Vec3* out) {
    float x, y, z;
    Handle h = getVertexCoordinates(index, transformed, &x, &y, &z);
    if (h && out) *out = Vec3(x, y, z);
    return h;
}

// Fills the vertex cache with second * (first * v) for each host vertex. The bridge copies the
// matrices given, or derives them from the host, so the caller's need not outlive the call.
void SceneBridge::transformVertices(const Matrix4* first, const Matrix4* second) {
    firstMatrix_ = std::make_unique<Matrix4>();
    secondMatrix_ = std::make_unique<Matrix4>();
    if (first) {
        *firstMatrix_ = *first;
    } else {
        Matrix4 transformation;
        readTransformation(transformation);
        transformation.invert(*firstMatrix_); // a singular one leaves the identity
    }
    if (second)
        *secondMatrix_ = *second;
    else
        readProjection(*secondMatrix_);

    const int n = getVertexCount();
    // The flag is off while the vector is reset and filled, so no reader takes a half-filled entry
    // for a finished one.
    transformedBuilt_ = false;
    transformedVertices_.assign(static_cast<std::size_t>(n), CachedVertex());
    setProgressMessage("Transforming vertices...");
    setProgressMax(n);
    Vec3 previous;
    for (int i = 0; i < n; ++i) {
        Vec3 v;
        if (readVertexQuietly(i, false, &v)) {
            v = *secondMatrix_ * (*firstMatrix_ * v);
            // Holds the transformed position, not the host's. If vertex 4 is read and 5 and 6 are
            // not, both get the stored position of 4; if vertex 0 fails, it gets a default Vec3.
            previous = v;
        } else {
            v = previous; // an unreadable vertex repeats the one stored before it
        }
        CachedVertex& stored = transformedVertices_[static_cast<std::size_t>(i)];
        stored.x = static_cast<float>(v.x);
        stored.y = static_cast<float>(v.y);
        stored.z = static_cast<float>(v.z);
        setProgressValue(i);
    }
    transformedBuilt_ = true;
}

// ---- edges -------------------------------------------------------------------------------

EdgeCacheEntry* SceneBridge::edgeEntry(Handle handle) {
    return entryOf(edgeCache_, handle);
}

// Reads one edge from the host regardless of the edge cache. Any faces returned are new local
// references, which the caller must release as well as the element.
Handle SceneBridge::fetchEdge(int index, int* point1, int* point2, jobject* face1, jobject* face2,
                              std::int32_t* moreInfo) {
    neutral(point1, -1);
    neutral(point2, -1);
    neutral<jobject>(face1, nullptr);
    neutral<jobject>(face2, nullptr);
    neutral(moreInfo, 0);
    if (index < 0 || index >= getEdgeCount()) return nullptr;
    // End points are wanted as a pair, and so are faces. With only one pointer of a pair given,
    // that output keeps its default and the host fields are not read.
    const bool points = point1 && point2;
    const bool faces = face1 && face2;
    // The class is fetched only if a requested ID is missing. After a read of end points alone, a
    // later request that adds faces needs the class again, but the end point IDs come from their
    // slots.
    const bool lookUp = (points && !ids_.edgePoint1) || (faces && !ids_.edgeFace1) ||
                        (moreInfo && !ids_.edgeMoreInfo);
    return withElement(edges_, index, lookUp, [&](jobject element, jclass cls) {
        if (!lookUp) {
            // The pair decision travels as a null first pointer, so readKnownEdge tests just
            // point1 and face1 and takes the second of each pair as given.
            readKnownEdge(element, points ? point1 : nullptr, point2, faces ? face1 : nullptr,
                          face2, moreInfo);
            return;
        }
        if (points)
            readFields<&JNIEnv::GetIntField, jint, 2>(
                element, cls,
                {{{&ids_.edgePoint1, &host::edgePoint1, point1},
                  {&ids_.edgePoint2, &host::edgePoint2, point2}}});
        if (faces)
            readFields<&JNIEnv::GetObjectField, jobject, 2>(
                element, cls,
                {{{&ids_.edgeFace1, &host::edgeFace1, face1},
                  {&ids_.edgeFace2, &host::edgeFace2, face2}}});
        if (moreInfo) *moreInfo = readMoreInfo(element, cls, ids_.edgeMoreInfo);
    });
}

// Without the look-up bookkeeping: the prefetch reads every edge.
void SceneBridge::readKnownEdge(jobject edge, int* point1, int* point2, jobject* face1,
                                jobject* face2, std::int32_t* moreInfo) {
    JNIEnv* env = env_;
    if (point1) {
        *point1 = env->GetIntField(edge, ids_.edgePoint1);
        *point2 = env->GetIntField(edge, ids_.edgePoint2);
    }
    if (face1) {
        *face1 = env->GetObjectField(edge, ids_.edgeFace1);
        *face2 = env->GetObjectField(edge, ids_.edgeFace2);
    }
    if (moreInfo) *moreInfo = static_cast<std::int32_t>(env->GetLongField(edge, ids_.edgeMoreInfo));
}

// Releases the faces but keeps the entries. It has to run before the vector is reassigned or
// cleared, because a jobject is a plain pointer and dropping it would leak the global reference.
void SceneBridge::releaseEdgeCache() {
    for (EdgeCacheEntry& e : edgeCache_) {
        releaseGlobal(e.face1);
        releaseGlobal(e.face2);
    }
}

bool SceneBridge::readEdgeEntry(int index, EdgeCacheEntry& entry) {
    // The entry's faces hold local references for a moment, until keepGlobal replaces them below.
    // On failure fetchEdge has already reset the outputs, so the faces are null and stay null.
    Handle h =
        fetchEdge(index, &entry.point1, &entry.point2, &entry.face1, &entry.face2, &entry.moreInfo);
    entry.readable = h != nullptr;
    // The element itself is not needed again; its faces stay referenced by the cache.
    releaseLocal(hostReference(h));
    entry.face1 = keepGlobal(entry.face1);
    entry.face2 = keepGlobal(entry.face2);
    return entry.readable;
}

void SceneBridge::prefetchEdges(bool /*transformed*/) {
    const int n = getEdgeCount();
    edgeCacheBuilt_ = false;
    // The edges kept since keepSceneReads are those the host would hand out now.
    if (!edgesKept_) {
        releaseEdgeCache();
        edgeCache_.assign(static_cast<std::size_t>(n), EdgeCacheEntry());
    }
    keepingReads_ = false;
    // The entries are now the real cache. Were this flag still set, setEdgeMoreInfo on a host
    // element would call dropKeptEdges and empty the cache that edgeCacheBuilt_ says is there.
    edgesKept_ = false;
    std::vector<KeptVertex>().swap(hostVertices_); // not needed again: let its memory go
    setProgressMessage("Prefetching edges...");
    setProgressMax(n);
    for (int i = 0; i < n; ++i) {
        EdgeCacheEntry& e = edgeCache_[static_cast<std::size_t>(i)];
        // Edges kept earlier are skipped, so they cost no second host read. Those that failed
        // before are tried once more, and any that fail again stay unreadable, for which getEdge
        // returns null.
        if (!e.readable) readEdgeEntry(i, e);
        setProgressValue(i);
    }
    edgeCacheBuilt_ = true;
}

const EdgeCacheEntry* SceneBridge::keptEdge(int index) {
    const int n = getEdgeCount();
    if (index < 0 || index >= n) return nullptr;
    // readEdgeEnds leads here only while no edge cache is built, so resetting the vector does not
    // take entries away from getEdge's callers.
    if (!edgesKept_) {
        releaseEdgeCache();
        edgeCache_.assign(static_cast<std::size_t>(n), EdgeCacheEntry());
        edgesKept_ = true;
    }
    EdgeCacheEntry& entry = edgeCache_[static_cast<std::size_t>(index)];
    // The || binds tighter than the ?:, so an entry already read is returned at once, and a host
    // read happens only for one that is not.
    return entry.readable || readEdgeEntry(index, entry) ? &entry : nullptr;
}

// keepingReads_ stays on. The next kept read therefore sizes the cache afresh and picks up the
// host's current values.
void SceneBridge::dropKeptEdges() {
    releaseEdgeCache();
    edgeCache_.clear();
    edgesKept_ = false;
}

bool SceneBridge::readUncachedEdgeEnds(int index, int& point1, int& point2) {
    // Full entries win over end points alone when both modes are on, since prefetchEdges can reuse
    // them.
    if (keepingReads_) {
        const EdgeCacheEntry* entry = keptEdge(index);
        if (!entry) return false;
        point1 = entry->point1;
        point2 = entry->point2;
        return true;
    }
    if (keepingEnds_) return keptEdgeEnds(index, point1, point2);
    return readHostEdgeEnds(index, point1, point2);
}

bool SceneBridge::keptEdgeEnds(int index, int& point1, int& point2) {
    const int n = getEdgeCount();
    if (index < 0 || index >= n) return false;
    if (edgeEnds_.empty()) edgeEnds_.assign(static_cast<std::size_t>(n), KeptEnds());
    KeptEnds& kept = edgeEnds_[static_cast<std::size_t>(index)];
    if (!kept.read) {
        // The read goes straight into the kept slot. If it fails the slot holds -1 for both ends
        // and stays unread, and the caller's point1 and point2 are left alone.
        if (!readHostEdgeEnds(index, kept.point1, kept.point2)) return false;
        kept.read = true;
    }
    point1 = kept.point1;
    point2 = kept.point2;
    return true;
}

void SceneBridge::dropKeptEdgeEnds() {
    keepingEnds_ = false;
    // Leaving the vector empty also lets a later keepEdgeEnds start over, because keptEdgeEnds
    // sizes it only when it is empty.
    std::vector<KeptEnds>().swap(edgeEnds_); // not needed again: let its memory go
}

bool SceneBridge::readHostEdgeEnds(int index, int& point1, int& point2) {
    // Null face pointers keep the host from creating two face references that would then need
    // releasing.
    Handle h = fetchEdge(index, &point1, &point2, nullptr, nullptr, nullptr);
    if (!h) return false;
    releaseLocal(hostReference(h)); // a host element, not a cache entry
    return true;
}

jobject SceneBridge::setHostMoreInfo(jobject element, jfieldID& slot, std::int32_t moreInfo) {
    const bool written = withClass(element, !slot, [&](jclass cls) {
        jfieldID f = fieldId(slot, cls, host::moreInfoPtr);
        env_->SetLongField(element, f, static_cast<jlong>(moreInfo)); // sign-extended
    });
    // The result is the same reference that was passed in, not a new one, so it adds nothing for
    // the caller to release.
    return written ? element : nullptr;
}

Handle SceneBridge::setEdgeMoreInfo(Handle edge, std::int32_t moreInfo) {
    if (!edge) return nullptr;
    // For a cached edge only the entry changes and the host object is not written. A later getEdge
    // with forceFetch therefore still shows the host's value.
    if (EdgeCacheEntry* entry = edgeEntry(edge)) {
        entry->moreInfo = moreInfo;
        return edge;
    }
    if (edgesKept_) dropKeptEdges(); // they may hold the attachment written now as it was
    return setHostMoreInfo(hostReference(edge), ids_.edgeMoreInfo, moreInfo);
}

// ---- volume objects ----------------------------------------------------------------------

ObjectCacheEntry* SceneBridge::objectEntry(Handle handle) {
    return entryOf(objectCache_, handle);
}

// JNI calls on an object need a real reference, and a cache handle is just an entry's address. The
// entry's global reference takes its place.
jobject SceneBridge::objectReference(Handle handle) {
    if (ObjectCacheEntry* entry = objectEntry(handle)) return entry->object;
    return hostReference(handle);
}

Handle SceneBridge::getVolumeObject(int index, bool transformed, jobject* firstTriangle,
                                    int* lowerEdge, int* upperEdge, BoundingBox* box,
                                    std::int32_t* moreInfo, bool forceFetch) {
    neutral<jobject>(firstTriangle, nullptr);
    neutral(lowerEdge, -1);
    neutral(upperEdge, -1);
    neutral(box, BoundingBox());
    neutral(moreInfo, 0);
    if (index < 0 || index >= getObjectCount()) return nullptr;
    // Both edge pointers are needed for the range. On a host read the box depends on it too: with
    // either pointer missing, box keeps its default value.
    const bool range = lowerEdge && upperEdge;
    if (!forceFetch && objectCacheBuilt_) {
        ObjectCacheEntry& entry = objectCache_[index];
        if (!entry.readable) return nullptr;
        neutral(firstTriangle, entry.firstTriangle);
        if (range) *lowerEdge = entry.lowerEdge, *upperEdge = entry.upperEdge;
        // This box was computed with the transformed flag given to prefetchObjects. The flag
        // passed to this call makes no difference here.
        neutral(box, entry.box);
        neutral(moreInfo, entry.moreInfo);
        return &entry;
    }
    // lowerEdge stands for both range methods, as they are looked up in the same read.
    const bool lookUp = (firstTriangle && !ids_.objectTriangles) || (range && !ids_.lowerEdge) ||
                        (moreInfo && !ids_.objectMoreInfo);
    return withElement(objects_, index, lookUp, [&](jobject element, jclass cls) {
        if (firstTriangle)
            readFields<&JNIEnv::GetObjectField, jobject, 1>(
                element, cls, {{{&ids_.objectTriangles, &host::objectTriangles, firstTriangle}}});
        if (range) {
            jmethodID lower = methodId(ids_.lowerEdge, cls, host::getLowerEdgeIdx);
            *lowerEdge = env_->CallIntMethod(element, lower);
            jmethodID upper = methodId(ids_.upperEdge, cls, host::getUpperEdgeIdx);
            *upperEdge = env_->CallIntMethod(element, upper);
            // Runs after both calls because it needs their results. It reads edges and vertices
            // through the bridge, so it benefits from any edge, vertex or kept-read cache that is
            // active.
            if (box) getEdgeRangeBox(*lowerEdge, *upperEdge, transformed, box);
        }
        if (moreInfo) *moreInfo = readMoreInfo(element, cls, ids_.objectMoreInfo);
    });
}

void SceneBridge::releaseObjectCache() {
    for (ObjectCacheEntry& e : objectCache_) {
        releaseGlobal(e.object);
        releaseGlobal(e.firstTriangle);
    }
}

void SceneBridge::prefetchObjects(bool transformed) {
    const int n = getObjectCount();
    // Cleared before the entries are reset, so that getVolumeObject cannot answer from a cache
    // under construction. The forced fetch below asks for the host explicitly as well.
    objectCacheBuilt_ = false;
    releaseObjectCache();
    objectCache_.assign(static_cast<std::size_t>(n), ObjectCacheEntry());
    setProgressMessage("Prefetching Volume-Objects...");
    setProgressMax(n);
    for (int i = 0; i < n; ++i) {
        ObjectCacheEntry& e = objectCache_[i];
        Handle h = getVolumeObject(i, transformed, &e.firstTriangle, &e.lowerEdge, &e.upperEdge,
                                   &e.box, &e.moreInfo, true);
        // The local references from the host read are exchanged for global ones object by object,
        // so their number does not grow with the scene. For an object that could not be read both
        // stay null.
        e.object = keepGlobal(hostReference(h));
        e.firstTriangle = keepGlobal(e.firstTriangle);
        e.readable = h != nullptr;
        setProgressValue(i);
    }
    objectCacheBuilt_ = true;
}

Handle SceneBridge::setObjectMoreInfo(Handle object, std::int32_t moreInfo) {
    if (!object) return nullptr;
    // As with edges, a cached object takes the new value in its entry alone, and only an uncached
    // one is written through to the host.
    if (ObjectCacheEntry* entry = objectEntry(object)) {
        entry->moreInfo = moreInfo;
        return object;
    }
    return setHostMoreInfo(hostReference(object), ids_.objectMoreInfo, moreInfo);
}

int SceneBridge::getTriangleCount(Handle object) {
    if (!object) return -1;
    jobject element = objectReference(object);
    if (!element) {
        env_->DeleteLocalRef(nullptr);
        return -1;
    }
    // -1 remains the answer if the class cannot be read, which keeps a failure distinct from an
    // object with 0 triangles.
    int n = -1;
    withClass(element, !ids_.triangleCount, [&](jclass cls) {
        jmethodID m = methodId(ids_.triangleCount, cls, host::getNumTriangles);
        n = env_->CallIntMethod(element, m);
    });
    return n;
}

// ---- triangles ---------------------------------------------------------------------------

namespace {

// What a triangle read hands back when the triangle cannot be read.
void neutralTriangle(int* id, int* p1, int* p2, int* p3, int* e1, int* e2, int* e3,
                     std::int32_t* moreInfo) {
    neutral(id, 0);
    neutral(p1, -1);
    neutral(p2, -1);
    neutral(p3, -1);
    neutral(e1, -1);
    neutral(e2, -1);
    neutral(e3, -1);
    neutral(moreInfo, 0);
}

} // namespace

// In the triangle reads below a null p1 (e1) means the corners (edge references) are not wanted.
jobject SceneBridge::getTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1,
                                 int* e2, int* e3, std::int32_t* moreInfo) {
    neutralTriangle(id, p1, p2, p3, e1, e2, e3, moreInfo);
    if (!triangle) return nullptr;
    // Clearing p1 marks the corners as unwanted, and this must follow the defaults above. With p1
    // given but p2 null, the caller's p1 still receives -1 although no corner is read.
    if (!(p1 && p2 && p3)) p1 = nullptr;
    if (!(e1 && e2 && e3)) e1 = nullptr;
    // The first ID of each group stands for the group, so one missing ID sends the whole read
    // through the look-up path. Once the needed IDs are known, no class is fetched.
    const bool lookUp = (id && !ids_.triangleId) || (p1 && !ids_.trianglePoint1) ||
                        (e1 && !ids_.triangleEdge1) || (moreInfo && !ids_.triangleMoreInfo);
    if (lookUp) return readTriangleLookingUp(triangle, id, p1, p2, p3, e1, e2, e3, moreInfo);
    readKnownTriangle(triangle, id, p1, p2, p3, e1, e2, e3, moreInfo);
    return triangle;
}

jobject SceneBridge::readTriangleLookingUp(jobject triangle, int* id, int* p1, int* p2, int* p3,
                                           int* e1, int* e2, int* e3, std::int32_t* moreInfo) {
    const bool read = withClass(triangle, true, [&](jclass cls) {
        if (id)
            readFields<&JNIEnv::GetIntField, jint, 1>(
                triangle, cls, {{{&ids_.triangleId, &host::triangleId, id}}});
        if (p1)
            readFields<&JNIEnv::GetIntField, jint, 3>(
                triangle, cls,
                {{{&ids_.trianglePoint1, &host::trianglePoint1, p1},
                  {&ids_.trianglePoint2, &host::trianglePoint2, p2},
                  {&ids_.trianglePoint3, &host::trianglePoint3, p3}}});
        if (e1)
            readFields<&JNIEnv::GetIntField, jint, 3>(
                triangle, cls,
                {{{&ids_.triangleEdge1, &host::triangleEdge1, e1},
                  {&ids_.triangleEdge2, &host::triangleEdge2, e2},
                  {&ids_.triangleEdge3, &host::triangleEdge3, e3}}});
        if (moreInfo) *moreInfo = readMoreInfo(triangle, cls, ids_.triangleMoreInfo);
    });
    return read ? triangle : nullptr;
}

// The reads of readTriangleLookingUp once every member they need is known, without its
// bookkeeping: the edge passes read two triangles per edge.
void SceneBridge::readKnownTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1,
                                    int* e2, int* e3, std::int32_t* moreInfo) {
    JNIEnv* env = env_;
    if (id) *id = env->GetIntField(triangle, ids_.triangleId);
    if (p1) {
        *p1 = env->GetIntField(triangle, ids_.trianglePoint1);
        *p2 = env->GetIntField(triangle, ids_.trianglePoint2);
        *p3 = env->GetIntField(triangle, ids_.trianglePoint3);
    }
    if (e1) {
        *e1 = env->GetIntField(triangle, ids_.triangleEdge1);
        *e2 = env->GetIntField(triangle, ids_.triangleEdge2);
        *e3 = env->GetIntField(triangle, ids_.triangleEdge3);
    }
    if (moreInfo)
        *moreInfo = static_cast<std::int32_t>(env->GetLongField(triangle, ids_.triangleMoreInfo));
}

jobject SceneBridge::getNextTriangle(jobject triangle, int* id, int* p1, int* p2, int* p3, int* e1,
                                     int* e2, int* e3, std::int32_t* moreInfo) {
    // Defaults are set here too, because getTriangle is not reached when the triangle is null or
    // its class cannot be read.
    neutralTriangle(id, p1, p2, p3, e1, e2, e3, moreInfo);
    if (!triangle) return nullptr;
    jobject result = nullptr;
    withClass(triangle, !ids_.triangleNext, [&](jclass cls) {
        jfieldID f = fieldId(ids_.triangleNext, cls, host::nextElementInObject);
        // At the end of the chain next is null, so getTriangle returns null and the walk stops.
        // Otherwise next is a new local reference that becomes the result; the triangle passed in
        // is not released here.
        jobject next = env_->GetObjectField(triangle, f);
        result = getTriangle(next, id, p1, p2, p3, e1, e2, e3, moreInfo);
    });
    return result;
}

jobject SceneBridge::getTriangleMoreInfo(jobject triangle, std::int32_t* moreInfo) {
    return getTriangle(triangle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       moreInfo);
}

jobject SceneBridge::getNextTriangleMoreInfo(jobject triangle, std::int32_t* moreInfo) {
    return getNextTriangle(triangle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           moreInfo);
}

jobject SceneBridge::setTriangleMoreInfo(jobject triangle, std::int32_t moreInfo) {
    if (!triangle) return nullptr;
    // Triangle contents are not cached, so the value goes straight to the host. The object cache
    // holds only a reference to its first triangle and needs no update.
    return setHostMoreInfo(triangle, ids_.triangleMoreInfo, moreInfo);
}

void SceneBridge::releaseLocal(jobject reference) {
    if (reference) env_->DeleteLocalRef(reference);
}

// ---- boxes -------------------------------------------------------------------------------

void SceneBridge::getEdgeRangeBox(int first, int last, bool transformed, BoundingBox* out) {
    constexpr double largest = std::numeric_limits<double>::max();
    BoundingBox box;
    // Starting inside out lets the first vertex replace both limits: x values of 2 and then 5 end
    // as min 2 and max 5, with no special case for the first one.
    box.min = Vec3(largest, largest, largest);
    box.max = Vec3(-largest, -largest, -largest);
    for (int e : InclusiveRange(first, last)) {
        int p[2];
        if (!readEdgeEnds(e, p[0], p[1])) continue;
        for (int k = 0; k < 2; ++k) {
            Vec3 v;
            // An edge end of -1 is refused here as out of range, so an edge with one usable end
            // still contributes that end.
            if (!readVertexQuietly(p[k], transformed, &v)) continue;
            // Minimum and maximum are tested separately, not with else, because a single vertex
            // has to set both. A NaN coordinate fails these comparisons and leaves the box as it
            // was.
            if (v.x < box.min.x) box.min.x = v.x;
            if (v.y < box.min.y) box.min.y = v.y;
            if (v.z < box.min.z) box.min.z = v.z;
            if (v.x > box.max.x) box.max.x = v.x;
            if (v.y > box.max.y) box.max.y = v.y;
            if (v.z > box.max.z) box.max.z = v.z;
        }
    }
    // Assigned directly: with no readable vertex the box stays inside out.
    if (out) *out = box;
}

bool SceneBridge::getSceneBox(bool transformed, BoundingBox* out) {
    if (!out) return false;
    *out = BoundingBox();
    // The range begins at edge 1, so edge 0 does not count towards the scene box: with 10 edges, 1
    // to 9 are read. True says only that out was written, not that a vertex was found.
    getEdgeRangeBox(1, getEdgeCount() - 1, transformed, out);
    return true;
}

// ---- options -----------------------------------------------------------------------------

// An option the host does not have reads as its default.
bool SceneBridge::readBoolOption(const host::Member& option, bool fallback) {
    // Option IDs are not kept in a slot, so each call looks the field up by name.
    jfieldID f = env_->GetFieldID(hostClass_, option.name, option.signature);
    return f ? env_->GetBooleanField(host_, f) != 0 : fallback;
}

double SceneBridge::readDoubleOption(const host::Member& option) {
    jfieldID f = env_->GetFieldID(hostClass_, option.name, option.signature);
    return f ? env_->GetDoubleField(host_, f) : 0.0;
}

void SceneBridge::readFlipNormals(bool* out) {
    *out = readBoolOption(host::flipNormals, false);
}
void SceneBridge::readCheckPenetrations(bool* out) {
    *out = readBoolOption(host::checkPenetrations, false);
}
// Unlike the other two switches, this one counts as on when the host has no such field.
void SceneBridge::readCullBackfaces(bool* out) {
    *out = readBoolOption(host::cullBackfaces, true);
}
void SceneBridge::readSmoothingAngle(double* out) {
    *out = readDoubleOption(host::smoothingAngle);
}
void SceneBridge::readMinPolySize(double* out) {
    *out = readDoubleOption(host::minPolySize);
}
void SceneBridge::readMinLineLength(double* out) {
    *out = readDoubleOption(host::minLineLength);
}

// ---- progress and result -----------------------------------------------------------------

void SceneBridge::setProgressMessage(const char* text) {
    // The Java string is a new local reference on each call and is released once the host method
    // has returned.
    jstring s = env_->NewStringUTF(text);
    jmethodID m = methodId(ids_.progressMessage, hostClass_, host::setProgressBarMessage);
    env_->CallVoidMethod(host_, m, s);
    env_->DeleteLocalRef(s);
}

void SceneBridge::setProgressMax(int n) {
    jmethodID m = methodId(ids_.progressMax, hostClass_, host::setMaxValueOfProgressBar);
    env_->CallVoidMethod(host_, m, n);
}

// Called once per element in the transform and prefetch loops, which is why its method ID is kept
// in a slot.
void SceneBridge::setProgressValue(int v) {
    jmethodID m = methodId(ids_.progressValue, hostClass_, host::setProgressBarValue);
    env_->CallVoidMethod(host_, m, v);
}

jobject SceneBridge::lineArray(jmethodID& slot, jclass& cls) {
    jobject array = fetchArray(visibleLinesField_, visibleLines_);
    if (!array) {
        env_->DeleteLocalRef(nullptr);
        return nullptr;
    }
    // The array is the bridge's global reference and stays held even when null is returned for a
    // missing class. Only cls, set while the method is still unknown, is the caller's to release.
    return classFor(array, !slot, cls) ? array : nullptr;
}

bool SceneBridge::addLine(float x1, float y1, float x2, float y2, int code, int objectIndex) {
    jclass cls;
    jobject array = lineArray(ids_.addLine, cls);
    // False means there is no array or its class could not be read, so the line was not delivered.
    // In that case cls is not used, as it may not have been set.
    if (!array) return false;
    LocalRef<jclass> owned(env_, cls);
    jmethodID m = methodId(ids_.addLine, cls, host::addLine);
    // Variadic arguments widen the floats to double, as the JVM expects.
    env_->CallVoidMethod(array, m, static_cast<double>(x1), static_cast<double>(y1),
                         static_cast<double>(x2), static_cast<double>(y2), code, objectIndex);
    return true;
}

int SceneBridge::getLineCount() {
    jclass cls;
    jobject array = lineArray(ids_.lineCount, cls);
    if (!array) return 0;
    LocalRef<jclass> owned(env_, cls);
    jmethodID m = methodId(ids_.lineCount, cls, host::getNumLines);
    // Asked from the host on each call, unlike the other counts, because addLine keeps changing
    // it. lineCount_ records the latest answer and is not used to skip the call.
    lineCount_ = env_->CallIntMethod(array, m);
    return lineCount_;
}

} // namespace hlr
