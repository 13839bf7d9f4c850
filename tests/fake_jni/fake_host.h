#pragma once

// A fake JVM for unit tests: a JNIEnv whose function table serves an in-memory scene of host
// objects, records every call that crosses, and can be told to fail a look-up. Entries of the
// table that the native side has no business calling stay null, so such a call crashes loudly.

#include <jni.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fakejni {

using Matrix = std::array<double, 16>; // row-major
inline constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct SceneEdge {
    int point1idx = -1;
    int point2idx = -1;
    int face1 = -1; // index into Scene::triangles, -1 for null
    int face2 = -1;
    std::int64_t moreInfoPtr = 0;
};

struct SceneTriangle {
    int id = 0;
    std::array<int, 3> points{};
    std::array<int, 3> edges{}; // signed edge references
    int next = -1;              // index into Scene::triangles, -1 for null
    std::int64_t moreInfoPtr = 0;
};

struct SceneObject {
    int firstTriangle = -1; // index into Scene::triangles, -1 for null
    int lowerEdgeIdx = 0;
    int upperEdgeIdx = -1;
    int numTriangles = 0;
    std::int64_t moreInfoPtr = 0;
};

struct Scene {
    Matrix transformation = kIdentity;
    Matrix projection = kIdentity;
    bool nullTransformation = false;
    bool nullProjection = false;
    std::vector<std::array<float, 3>> vertices;
    std::vector<SceneEdge> edges; // edges[0] is the placeholder of the host
    std::vector<SceneTriangle> triangles;
    std::vector<SceneObject> objects;
    bool nullVertexArray = false;
    bool nullEdgeArray = false;
    bool nullObjectArray = false;
    bool nullLineArray = false;

    bool flipNormals = false;
    bool checkPenetrations = false;
    bool cullBackfaces = true;
    double smoothingAngle = 0.0;
    double minPolySize = 0.0;
    double minLineLength = 0.0;
};

// A triangle mesh of one volume object; vertex indices are local to the mesh.
struct Mesh {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int, 3>> triangles;
};

// Builds a scene with the host's conventions: vertices in order, one object per mesh, the
// object's edges contiguous (one per unordered vertex pair, in order of first use; edge 0 a
// placeholder of no object), point1 -> point2 running as in face1, face2 the triangle that
// uses the edge the other way, signed edge references (+e when the edge's point1 is corner k
// of edge k = corner k -> k+1), triangle ids unique per object, the chain in mesh order.
Scene sceneFromMeshes(const std::vector<Mesh>& meshes);

// Closed axis-aligned box with 12 outward-facing (counter-clockwise) triangles.
Mesh boxMesh(std::array<float, 3> min, std::array<float, 3> max);

struct Line {
    float x1, y1, x2, y2;
    int code, object;
    friend bool operator==(const Line&, const Line&) = default;
};

struct ProgressEvent {
    enum Kind { Message, Max, Value } kind;
    std::string text; // Message
    int value = 0;    // Max, Value
};

enum class Kind {
    Caller,
    Transformation,
    Projection,
    VertexArray,
    EdgeArray,
    ObjectArray,
    LineArray,
    Point,
    Edge,
    Triangle,
    VolumeObject,
    String,
    Class,
};

class FakeHost {
public:
    explicit FakeHost(Scene scene = {});
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    JNIEnv* env() { return &env_.env; }
    jobject caller() { return caller_; }

    Scene& scene() { return scene_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<ProgressEvent>& progress() const { return progress_; }
    // Progress as text: "message:<text>", "max:<n>", "value:<v>".
    std::vector<std::string> progressLog() const;
    // Only the messages, in order.
    std::vector<std::string> progressMessages() const;
    // Every call that crossed, e.g. "GetFieldID sceneVertices [Ljavax/vecmath/Point3f;".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearRecords();
    void setRecordingCalls(bool on) { recordCalls_ = on; }
    // Records "DeleteLocalRef <kind of the released object>" (or "DeleteLocalRef null")
    // instead of a bare "DeleteLocalRef", so that a test can tell class references apart.
    void setNamingReleases(bool on) { nameReleases_ = on; }
    bool namingReleases() const { return nameReleases_; }
    // Misuse seen by the fake (dead references, unknown members, wrong kinds, ...).
    const std::vector<std::string>& errors() const { return errors_; }

    // Makes GetObjectArrayElement return null for that element.
    void failElement(Kind array, int index) { failedElements_.insert({array, index}); }
    // Makes GetObjectClass return null for that object (index -1 for the unique objects).
    void failClassOf(Kind kind, int index = -1) { failedClasses_.insert({kind, index}); }

    // Called after every progress call has been recorded (from inside the native run).
    std::function<void(const ProgressEvent&)> onProgress;

    int liveLocalRefs() const;
    int liveGlobalRefs() const;

    struct Object {
        Kind kind;
        int index = -1;
        Kind classOf = Kind::Caller; // for Kind::Class
    };
    struct Ref {
        Object target;
        bool global = false;
        bool live = true;
    };

    // Used by the function table.
    Ref* deref(jobject ref, const char* call);
    jobject newRef(Object target, bool global = false);
    // Joins the parts only when calls are being recorded: the look-ups are hot in benchmarks.
    template <class... Parts> void record(const Parts&... parts) {
        if (!recordCalls_) return;
        std::string call;
        ((call += parts), ...);
        calls_.push_back(std::move(call));
    }
    void error(std::string what);
    bool elementFails(Kind array, int index) const {
        return failedElements_.count({array, index}) != 0;
    }
    bool classFails(Kind kind, int index) const { return failedClasses_.count({kind, index}) != 0; }
    std::vector<std::string> strings;
    std::vector<Line> lines_;
    std::vector<ProgressEvent> progress_;

private:
    struct Env {
        JNIEnv env; // first member: a JNIEnv* is also an Env*
        FakeHost* host;
    };

    Scene scene_;
    JNINativeInterface_ table_{};
    Env env_{};
    std::deque<Ref> refs_;
    jobject caller_ = nullptr;
    std::vector<std::string> calls_;
    std::vector<std::string> errors_;
    bool recordCalls_ = true;
    bool nameReleases_ = false;
    std::set<std::pair<Kind, int>> failedElements_;
    std::set<std::pair<Kind, int>> failedClasses_;

    friend FakeHost& hostOf(JNIEnv* env);
};

FakeHost& hostOf(JNIEnv* env);

} // namespace fakejni
