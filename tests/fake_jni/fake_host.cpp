#include "fake_host.h"

#include <cstdarg>
#include <cstdio>
#include <map>

namespace fakejni {
namespace {

// Matrix objects share one class; every other kind is its own class.
Kind classKind(Kind k) {
    return k == Kind::Projection ? Kind::Transformation : k;
}

enum class F {
    Transformation,
    Projection,
    Vertices,
    Edges,
    Objects,
    VisibleLines,
    FlipNormals,
    CheckPenetrations,
    CullBackfaces,
    SmoothingAngle,
    MinPolySize,
    MinLineLength,
    MatrixElement,
    PointX,
    PointY,
    PointZ,
    EdgePoint1,
    EdgePoint2,
    EdgeFace1,
    EdgeFace2,
    EdgeMoreInfo,
    ObjectTriangles,
    ObjectMoreInfo,
    TriId,
    TriP1,
    TriP2,
    TriP3,
    TriE1,
    TriE2,
    TriE3,
    TriNext,
    TriMoreInfo,
};

struct FieldDesc {
    Kind cls;
    std::string name;
    std::string sig;
    F field;
    int element = 0; // matrix element r * 4 + c
};

const char* kTri = "Lde/veltranomic/tarnwick/Triangle;";

const std::vector<FieldDesc>& fields() {
    static const std::vector<FieldDesc> table = [] {
        std::vector<FieldDesc> t = {
            {Kind::Caller, "sceneTransformation", "Ljavax/vecmath/Matrix4d;", F::Transformation},
            {Kind::Caller, "sceneProjection", "Ljavax/vecmath/Matrix4d;", F::Projection},
            {Kind::Caller, "sceneVertices", "[Ljavax/vecmath/Point3f;", F::Vertices},
            {Kind::Caller, "sceneEdges", "[Lde/veltranomic/tarnwick/Edge;", F::Edges},
            {Kind::Caller, "sceneObjects", "[Lde/veltranomic/tarnwick/VolumeObject;", F::Objects},
            {Kind::Caller, "visibleLines", "Lde/veltranomic/tarnwick/VisibleLine2DArray;",
             F::VisibleLines},
            {Kind::Caller, "flipNormals", "Z", F::FlipNormals},
            {Kind::Caller, "checkPenetrations", "Z", F::CheckPenetrations},
            {Kind::Caller, "cullBackfaces", "Z", F::CullBackfaces},
            {Kind::Caller, "smoothingAngle", "D", F::SmoothingAngle},
            {Kind::Caller, "minPolySize", "D", F::MinPolySize},
            {Kind::Caller, "minLineLength", "D", F::MinLineLength},
            {Kind::Point, "x", "F", F::PointX},
            {Kind::Point, "y", "F", F::PointY},
            {Kind::Point, "z", "F", F::PointZ},
            {Kind::Edge, "point1idx", "I", F::EdgePoint1},
            {Kind::Edge, "point2idx", "I", F::EdgePoint2},
            {Kind::Edge, "face1", kTri, F::EdgeFace1},
            {Kind::Edge, "face2", kTri, F::EdgeFace2},
            {Kind::Edge, "moreInfoPtr", "J", F::EdgeMoreInfo},
            {Kind::VolumeObject, "triangles", kTri, F::ObjectTriangles},
            {Kind::VolumeObject, "moreInfoPtr", "J", F::ObjectMoreInfo},
            {Kind::Triangle, "id", "I", F::TriId},
            {Kind::Triangle, "point1idx", "I", F::TriP1},
            {Kind::Triangle, "point2idx", "I", F::TriP2},
            {Kind::Triangle, "point3idx", "I", F::TriP3},
            {Kind::Triangle, "edge1idx", "I", F::TriE1},
            {Kind::Triangle, "edge2idx", "I", F::TriE2},
            {Kind::Triangle, "edge3idx", "I", F::TriE3},
            {Kind::Triangle, "nextElementInObject", kTri, F::TriNext},
            {Kind::Triangle, "moreInfoPtr", "J", F::TriMoreInfo},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                t.push_back({Kind::Transformation, "m" + std::to_string(r) + std::to_string(c), "D",
                             F::MatrixElement, r * 4 + c});
        return t;
    }();
    return table;
}

enum class M { Message, Max, Value, Lower, Upper, NumTriangles, AddLine, NumLines };

struct MethodDesc {
    Kind cls;
    const char* name;
    const char* sig;
    M method;
};

const MethodDesc kMethods[] = {
    {Kind::Caller, "setProgressBarMessage", "(Ljava/lang/String;)V", M::Message},
    {Kind::Caller, "setMaxValueOfProgressBar", "(I)V", M::Max},
    {Kind::Caller, "setProgressBarValue", "(I)V", M::Value},
    {Kind::VolumeObject, "getLowerEdgeIdx", "()I", M::Lower},
    {Kind::VolumeObject, "getUpperEdgeIdx", "()I", M::Upper},
    {Kind::VolumeObject, "getNumTriangles", "()I", M::NumTriangles},
    {Kind::LineArray, "addLine", "(FFFFII)V", M::AddLine},
    {Kind::LineArray, "getNumLines", "()I", M::NumLines},
};

const char* kindName(Kind k) {
    static const char* names[] = {"Caller", "Matrix4d",       "Matrix4d",           "Point3f[]",
                                  "Edge[]", "VolumeObject[]", "VisibleLine2DArray", "Point3f",
                                  "Edge",   "Triangle",       "VolumeObject",       "String",
                                  "Class"};
    return names[static_cast<int>(k)];
}

const FieldDesc* fieldOf(FakeHost& h, jfieldID id, const FakeHost::Ref* obj, const char* call) {
    auto* d = reinterpret_cast<const FieldDesc*>(id);
    if (!d) {
        h.error(std::string(call) + " with a null field id");
        return nullptr;
    }
    if (!obj) return nullptr;
    if (classKind(obj->target.kind) != d->cls) {
        h.error(std::string(call) + " " + d->name + " on a " + kindName(obj->target.kind));
        return nullptr;
    }
    return d;
}

// ---- the function table --------------------------------------------------------------

jclass JNICALL GetObjectClass(JNIEnv* env, jobject obj) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetObjectClass");
    if (!r) {
        h.record("GetObjectClass null");
        return nullptr;
    }
    h.record("GetObjectClass ", kindName(r->target.kind));
    if (h.classFails(r->target.kind, r->target.index)) return nullptr;
    FakeHost::Object cls{Kind::Class, -1, classKind(r->target.kind)};
    return static_cast<jclass>(h.newRef(cls));
}

jfieldID JNICALL GetFieldID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    FakeHost& h = hostOf(env);
    h.record("GetFieldID ", name, " ", sig);
    FakeHost::Ref* r = h.deref(clazz, "GetFieldID");
    if (!r || r->target.kind != Kind::Class) {
        h.error(std::string("GetFieldID ") + name + " without a class");
        return nullptr;
    }
    for (const FieldDesc& d : fields())
        if (d.cls == r->target.classOf && d.name == name && d.sig == sig)
            return reinterpret_cast<jfieldID>(const_cast<FieldDesc*>(&d));
    h.error(std::string("GetFieldID: no field ") + name + " " + sig + " in " +
            kindName(r->target.classOf));
    return nullptr;
}

jmethodID JNICALL GetMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    FakeHost& h = hostOf(env);
    h.record("GetMethodID ", name, " ", sig);
    FakeHost::Ref* r = h.deref(clazz, "GetMethodID");
    if (!r || r->target.kind != Kind::Class) {
        h.error(std::string("GetMethodID ") + name + " without a class");
        return nullptr;
    }
    for (const MethodDesc& d : kMethods)
        if (d.cls == r->target.classOf && std::string(d.name) == name && std::string(d.sig) == sig)
            return reinterpret_cast<jmethodID>(const_cast<MethodDesc*>(&d));
    h.error(std::string("GetMethodID: no method ") + name + " " + sig);
    return nullptr;
}

jobject JNICALL GetObjectField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetObjectField");
    const FieldDesc* d = fieldOf(h, id, r, "GetObjectField");
    if (!d) return nullptr;
    h.record("GetObjectField ", d->name);
    Scene& s = h.scene();
    auto tri = [&](int index) -> jobject {
        if (index < 0) return nullptr;
        if (index >= static_cast<int>(s.triangles.size())) {
            h.error("triangle index out of the fake scene");
            return nullptr;
        }
        return h.newRef({Kind::Triangle, index});
    };
    const int i = r->target.index;
    switch (d->field) {
    case F::Transformation:
        return s.nullTransformation ? nullptr : h.newRef({Kind::Transformation});
    case F::Projection:
        return s.nullProjection ? nullptr : h.newRef({Kind::Projection});
    case F::Vertices:
        return s.nullVertexArray ? nullptr : h.newRef({Kind::VertexArray});
    case F::Edges:
        return s.nullEdgeArray ? nullptr : h.newRef({Kind::EdgeArray});
    case F::Objects:
        return s.nullObjectArray ? nullptr : h.newRef({Kind::ObjectArray});
    case F::VisibleLines:
        return s.nullLineArray ? nullptr : h.newRef({Kind::LineArray});
    case F::EdgeFace1:
        return tri(s.edges[i].face1);
    case F::EdgeFace2:
        return tri(s.edges[i].face2);
    case F::ObjectTriangles:
        return tri(s.objects[i].firstTriangle);
    case F::TriNext:
        return tri(s.triangles[i].next);
    default:
        h.error("GetObjectField of a non-object field " + d->name);
        return nullptr;
    }
}

jboolean JNICALL GetBooleanField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    const FieldDesc* d = fieldOf(h, id, h.deref(obj, "GetBooleanField"), "GetBooleanField");
    if (!d) return JNI_FALSE;
    h.record("GetBooleanField ", d->name);
    const Scene& s = h.scene();
    switch (d->field) {
    case F::FlipNormals:
        return s.flipNormals;
    case F::CheckPenetrations:
        return s.checkPenetrations;
    case F::CullBackfaces:
        return s.cullBackfaces;
    default:
        h.error("GetBooleanField of " + d->name);
        return JNI_FALSE;
    }
}

jint JNICALL GetIntField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetIntField");
    const FieldDesc* d = fieldOf(h, id, r, "GetIntField");
    if (!d) return 0;
    h.record("GetIntField ", d->name);
    const Scene& s = h.scene();
    const int i = r->target.index;
    switch (d->field) {
    case F::EdgePoint1:
        return s.edges[i].point1idx;
    case F::EdgePoint2:
        return s.edges[i].point2idx;
    case F::TriId:
        return s.triangles[i].id;
    case F::TriP1:
        return s.triangles[i].points[0];
    case F::TriP2:
        return s.triangles[i].points[1];
    case F::TriP3:
        return s.triangles[i].points[2];
    case F::TriE1:
        return s.triangles[i].edges[0];
    case F::TriE2:
        return s.triangles[i].edges[1];
    case F::TriE3:
        return s.triangles[i].edges[2];
    default:
        h.error("GetIntField of " + d->name);
        return 0;
    }
}

std::int64_t* moreInfoSlot(FakeHost& h, const FakeHost::Ref* r, const FieldDesc* d) {
    Scene& s = h.scene();
    const int i = r->target.index;
    switch (d->field) {
    case F::EdgeMoreInfo:
        return &s.edges[i].moreInfoPtr;
    case F::ObjectMoreInfo:
        return &s.objects[i].moreInfoPtr;
    case F::TriMoreInfo:
        return &s.triangles[i].moreInfoPtr;
    default:
        h.error("long field " + d->name);
        return nullptr;
    }
}

jlong JNICALL GetLongField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetLongField");
    const FieldDesc* d = fieldOf(h, id, r, "GetLongField");
    if (!d) return 0;
    h.record("GetLongField ", d->name);
    std::int64_t* slot = moreInfoSlot(h, r, d);
    return slot ? *slot : 0;
}

void JNICALL SetLongField(JNIEnv* env, jobject obj, jfieldID id, jlong value) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "SetLongField");
    const FieldDesc* d = fieldOf(h, id, r, "SetLongField");
    if (!d) return;
    h.record("SetLongField ", d->name, " ", std::to_string(value));
    if (std::int64_t* slot = moreInfoSlot(h, r, d)) *slot = value;
}

jfloat JNICALL GetFloatField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetFloatField");
    const FieldDesc* d = fieldOf(h, id, r, "GetFloatField");
    if (!d) return 0.0f;
    h.record("GetFloatField ", d->name);
    const auto& v = h.scene().vertices[r->target.index];
    switch (d->field) {
    case F::PointX:
        return v[0];
    case F::PointY:
        return v[1];
    case F::PointZ:
        return v[2];
    default:
        h.error("GetFloatField of " + d->name);
        return 0.0f;
    }
}

jdouble JNICALL GetDoubleField(JNIEnv* env, jobject obj, jfieldID id) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(obj, "GetDoubleField");
    const FieldDesc* d = fieldOf(h, id, r, "GetDoubleField");
    if (!d) return 0.0;
    h.record("GetDoubleField ", d->name);
    const Scene& s = h.scene();
    switch (d->field) {
    case F::SmoothingAngle:
        return s.smoothingAngle;
    case F::MinPolySize:
        return s.minPolySize;
    case F::MinLineLength:
        return s.minLineLength;
    case F::MatrixElement:
        return (r->target.kind == Kind::Projection ? s.projection : s.transformation)[d->element];
    default:
        h.error("GetDoubleField of " + d->name);
        return 0.0;
    }
}

int arraySize(const Scene& s, Kind k) {
    switch (k) {
    case Kind::VertexArray:
        return static_cast<int>(s.vertices.size());
    case Kind::EdgeArray:
        return static_cast<int>(s.edges.size());
    case Kind::ObjectArray:
        return static_cast<int>(s.objects.size());
    default:
        return -1;
    }
}

jsize JNICALL GetArrayLength(JNIEnv* env, jarray array) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(array, "GetArrayLength");
    if (!r) {
        h.error("GetArrayLength(null) aborts a real JVM");
        return 0;
    }
    h.record("GetArrayLength ", kindName(r->target.kind));
    const int n = arraySize(h.scene(), r->target.kind);
    if (n < 0) h.error("GetArrayLength of a non-array");
    return n < 0 ? 0 : n;
}

jobject JNICALL GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = h.deref(array, "GetObjectArrayElement");
    if (!r) {
        h.error("GetObjectArrayElement(null)");
        return nullptr;
    }
    h.record("GetObjectArrayElement ", kindName(r->target.kind), " ", std::to_string(index));
    const Kind k = r->target.kind;
    if (index < 0 || index >= arraySize(h.scene(), k)) {
        h.error("GetObjectArrayElement out of bounds (a JVM throws)");
        return nullptr;
    }
    if (h.elementFails(k, index)) return nullptr;
    const Kind element = k == Kind::VertexArray ? Kind::Point
                         : k == Kind::EdgeArray ? Kind::Edge
                                                : Kind::VolumeObject;
    return h.newRef({element, index});
}

jobject JNICALL NewGlobalRef(JNIEnv* env, jobject obj) {
    FakeHost& h = hostOf(env);
    h.record("NewGlobalRef");
    FakeHost::Ref* r = h.deref(obj, "NewGlobalRef");
    return r ? h.newRef(r->target, true) : nullptr;
}

void JNICALL DeleteGlobalRef(JNIEnv* env, jobject obj) {
    FakeHost& h = hostOf(env);
    h.record("DeleteGlobalRef");
    if (!obj) return;
    FakeHost::Ref* r = h.deref(obj, "DeleteGlobalRef");
    if (!r) return;
    if (!r->global) h.error("DeleteGlobalRef of a local reference");
    r->live = false;
}

void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj) {
    FakeHost& h = hostOf(env);
    FakeHost::Ref* r = obj ? h.deref(obj, "DeleteLocalRef") : nullptr;
    if (!h.namingReleases())
        h.record("DeleteLocalRef");
    else
        h.record("DeleteLocalRef ", r ? kindName(r->target.kind) : "null");
    if (!r) return;
    if (r->global) h.error("DeleteLocalRef of a global reference");
    r->live = false;
}

jstring JNICALL NewStringUTF(JNIEnv* env, const char* text) {
    FakeHost& h = hostOf(env);
    h.record("NewStringUTF ", text);
    h.strings.emplace_back(text);
    return static_cast<jstring>(h.newRef({Kind::String, static_cast<int>(h.strings.size()) - 1}));
}

const MethodDesc* methodOf(FakeHost& h, jobject obj, jmethodID id, const char* call) {
    FakeHost::Ref* r = h.deref(obj, call);
    auto* d = reinterpret_cast<const MethodDesc*>(id);
    if (!r || !d) {
        h.error(std::string(call) + " without object or method");
        return nullptr;
    }
    if (classKind(r->target.kind) != d->cls) {
        h.error(std::string(call) + " " + d->name + " on a " + kindName(r->target.kind));
        return nullptr;
    }
    return d;
}

jint JNICALL CallIntMethodV(JNIEnv* env, jobject obj, jmethodID id, va_list) {
    FakeHost& h = hostOf(env);
    const MethodDesc* d = methodOf(h, obj, id, "CallIntMethod");
    if (!d) return 0;
    h.record("CallIntMethod ", d->name);
    const int i = h.deref(obj, "CallIntMethod")->target.index;
    const Scene& s = h.scene();
    switch (d->method) {
    case M::Lower:
        return s.objects[i].lowerEdgeIdx;
    case M::Upper:
        return s.objects[i].upperEdgeIdx;
    case M::NumTriangles:
        return s.objects[i].numTriangles;
    case M::NumLines:
        return static_cast<int>(h.lines_.size());
    default:
        h.error(std::string("CallIntMethod of ") + d->name);
        return 0;
    }
}

void JNICALL CallVoidMethodV(JNIEnv* env, jobject obj, jmethodID id, va_list args) {
    FakeHost& h = hostOf(env);
    const MethodDesc* d = methodOf(h, obj, id, "CallVoidMethod");
    if (!d) return;
    ProgressEvent event{ProgressEvent::Message, {}, 0};
    switch (d->method) {
    case M::Message: {
        FakeHost::Ref* s = h.deref(va_arg(args, jobject), "setProgressBarMessage");
        if (!s || s->target.kind != Kind::String) {
            h.error("setProgressBarMessage without a string");
            return;
        }
        event.text = h.strings[s->target.index];
        h.record("CallVoidMethod setProgressBarMessage ", event.text);
        break;
    }
    case M::Max:
    case M::Value:
        event.kind = d->method == M::Max ? ProgressEvent::Max : ProgressEvent::Value;
        event.value = va_arg(args, jint);
        h.record("CallVoidMethod ", d->name, " ", std::to_string(event.value));
        break;
    case M::AddLine: {
        // Variadic calls widen float to double.
        Line line{};
        line.x1 = static_cast<float>(va_arg(args, double));
        line.y1 = static_cast<float>(va_arg(args, double));
        line.x2 = static_cast<float>(va_arg(args, double));
        line.y2 = static_cast<float>(va_arg(args, double));
        line.code = va_arg(args, jint);
        line.object = va_arg(args, jint);
        h.record("CallVoidMethod addLine");
        h.lines_.push_back(line);
        return;
    }
    default:
        h.error(std::string("CallVoidMethod of ") + d->name);
        return;
    }
    h.progress_.push_back(event);
    if (h.onProgress) h.onProgress(event);
}

} // namespace

FakeHost& hostOf(JNIEnv* env) {
    return *reinterpret_cast<FakeHost::Env*>(env)->host;
}

FakeHost::FakeHost(Scene scene) : scene_(std::move(scene)) {
    table_.GetObjectClass = GetObjectClass;
    table_.GetFieldID = GetFieldID;
    table_.GetMethodID = GetMethodID;
    table_.GetObjectField = GetObjectField;
    table_.GetBooleanField = GetBooleanField;
    table_.GetIntField = GetIntField;
    table_.GetLongField = GetLongField;
    table_.GetFloatField = GetFloatField;
    table_.GetDoubleField = GetDoubleField;
    table_.SetLongField = SetLongField;
    table_.GetArrayLength = GetArrayLength;
    table_.GetObjectArrayElement = GetObjectArrayElement;
    table_.NewGlobalRef = NewGlobalRef;
    table_.DeleteGlobalRef = DeleteGlobalRef;
    table_.DeleteLocalRef = DeleteLocalRef;
    table_.NewStringUTF = NewStringUTF;
    table_.CallIntMethodV = CallIntMethodV;
    table_.CallVoidMethodV = CallVoidMethodV;
    env_.env.functions = &table_;
    env_.host = this;
    caller_ = newRef({Kind::Caller});
}

FakeHost::Ref* FakeHost::deref(jobject ref, const char* call) {
    if (!ref) return nullptr;
    Ref* r = reinterpret_cast<Ref*>(ref);
    if (!r->live) {
        error(std::string(call) + " on a deleted reference");
        return nullptr;
    }
    return r;
}

jobject FakeHost::newRef(Object target, bool global) {
    refs_.push_back({target, global, true});
    return reinterpret_cast<jobject>(&refs_.back());
}

void FakeHost::error(std::string what) {
    errors_.push_back(std::move(what));
}

void FakeHost::clearRecords() {
    calls_.clear();
    progress_.clear();
}

std::vector<std::string> FakeHost::progressLog() const {
    std::vector<std::string> out;
    for (const ProgressEvent& e : progress_) {
        switch (e.kind) {
        case ProgressEvent::Message:
            out.push_back("message:" + e.text);
            break;
        case ProgressEvent::Max:
            out.push_back("max:" + std::to_string(e.value));
            break;
        case ProgressEvent::Value:
            out.push_back("value:" + std::to_string(e.value));
            break;
        }
    }
    return out;
}

std::vector<std::string> FakeHost::progressMessages() const {
    std::vector<std::string> out;
    for (const ProgressEvent& e : progress_)
        if (e.kind == ProgressEvent::Message) out.push_back(e.text);
    return out;
}

int FakeHost::liveLocalRefs() const {
    int n = 0;
    for (const Ref& r : refs_)
        n += r.live && !r.global;
    return n;
}

int FakeHost::liveGlobalRefs() const {
    int n = 0;
    for (const Ref& r : refs_)
        n += r.live && r.global;
    return n;
}

} // namespace fakejni
