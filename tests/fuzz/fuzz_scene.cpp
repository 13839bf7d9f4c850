#include "fuzz_scene.h"

#include <cmath>
#include <cstring>
#include <limits>

using fakejni::Mesh;
using fakejni::Scene;

namespace {

// Reads from the front of the input; an exhausted input reads as zeros.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }

    // Small integers mostly; now and then a raw bit pattern (NaN, infinity, huge values).
    float coordinate() {
        const std::uint8_t kind = byte();
        if (kind < 200) return static_cast<float>(static_cast<std::int8_t>(byte())) / 16.0f;
        if (kind < 250) return static_cast<float>(int32()) / 65536.0f;
        const std::int32_t bits = int32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    double option() {
        const std::uint8_t kind = byte();
        if (kind < 240) return static_cast<double>(kind) / 4.0;
        return kind == 255 ? std::numeric_limits<double>::quiet_NaN() : -1e300;
    }

    bool done() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

fakejni::Matrix matrix(ByteReader& in) {
    const std::uint8_t kind = in.byte();
    if (kind < 128) return fakejni::kIdentity;
    if (kind < 240) {
        // A rotation about x then y by fuzzed angles: a typical view.
        const double a = in.byte() * 0.0245, b = in.byte() * 0.0245;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        return {cb, sa * sb, ca * sb, 0, 0, ca, -sa, 0, -sb, sa * cb, ca * cb, 0, 0, 0, 0, 1};
    }
    fakejni::Matrix m{};
    for (double& v : m)
        v = in.coordinate();
    return m;
}

Mesh mesh(ByteReader& in) {
    Mesh m;
    const int vertices = 3 + in.byte() % 14;
    for (int i = 0; i < vertices; ++i)
        m.vertices.push_back({in.coordinate(), in.coordinate(), in.coordinate()});
    const int triangles = 1 + in.byte() % 24;
    for (int i = 0; i < triangles; ++i)
        m.triangles.push_back({in.byte() % vertices, in.byte() % vertices, in.byte() % vertices});
    return m;
}

// Overwrites one host field with a fuzzed value.
void breakField(Scene& s, ByteReader& in) {
    const std::uint8_t what = in.byte() % 8;
    const std::int32_t value = static_cast<std::int8_t>(in.byte());
    const auto pick = [&](std::size_t n) { return n == 0 ? 0 : in.byte() % n; };
    switch (what) {
    case 0:
        if (s.edges.size() > 1) s.edges[pick(s.edges.size())].point1idx = value;
        break;
    case 1:
        // A host reference is null or some triangle, possibly of another object.
        if (s.edges.size() > 1)
            s.edges[pick(s.edges.size())].face2 =
                static_cast<int>(pick(s.triangles.size() + 1)) - 1;
        break;
    case 2:
        if (!s.triangles.empty()) s.triangles[pick(s.triangles.size())].points[pick(3)] = value;
        break;
    case 3:
        if (!s.triangles.empty()) s.triangles[pick(s.triangles.size())].edges[pick(3)] = value;
        break;
    case 4:
        if (!s.triangles.empty())
            s.triangles[pick(s.triangles.size())].next = static_cast<int>(pick(s.triangles.size()));
        break;
    case 5:
        if (!s.objects.empty()) s.objects[pick(s.objects.size())].numTriangles = value;
        break;
    case 6:
        if (!s.objects.empty()) s.objects[pick(s.objects.size())].lowerEdgeIdx = value;
        break;
    default:
        if (!s.objects.empty()) s.objects[pick(s.objects.size())].upperEdgeIdx = value;
        break;
    }
}

} // namespace

std::string runFault(const fakejni::FakeHost& host, int status, const std::string& plugin) {
    // -1 would mean an exception escaped the run: never expected for a small scene. The classic
    // plug-in also ends with -1 by its own rules when an object, a corner in a ray cast, an edge
    // reference of a walked triangle or an edge record cannot be read.
    const bool ownFailure = status == -1 && plugin == "Edgewalk";
    if (status != 0 && status != -5 && status != -6 && !ownFailure)
        return "status " + std::to_string(status);
    if (status != 0 && !host.lines().empty()) return "lines after a failed run";
    if (!host.errors().empty()) return "JNI misuse: " + host.errors().front();
    if (host.liveGlobalRefs() != 0) return "global references left";
    return {};
}

Scene sceneFromBytes(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    std::vector<Mesh> meshes;
    const int objects = in.byte() % 5;
    for (int i = 0; i < objects; ++i)
        meshes.push_back(mesh(in));
    Scene s = fakejni::sceneFromMeshes(meshes);
    s.transformation = matrix(in);
    s.projection = matrix(in);
    const std::uint8_t flags = in.byte();
    s.flipNormals = flags & 1;
    s.checkPenetrations = flags & 2;
    s.cullBackfaces = flags & 4;
    s.smoothingAngle = in.option();
    s.minPolySize = in.option() / 100.0;
    s.minLineLength = in.option() / 100.0;
    const int breaks = in.byte() % 4;
    for (int i = 0; i < breaks && !in.done(); ++i)
        breakField(s, in);
    return s;
}
