#include "driver.h"

#include "active_run.h"
#include "log_file.h"
#include "profiler.h"
#include "scene_bridge.h"
#include "shape_list.h"
#include "visibility_engine.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hlr::occludix {
namespace {

constexpr double kTolerance = 1e-5;

LogFile logFile("Occludix.log", false);
Profiler profiler(0);
ActiveRun activeRun;

// The log receives no text: it is switched off at every entry, and nothing switches it on.
void logOff() {
    logFile.setEnabled(false);
}

struct Options {
    bool flipNormals = false;
    bool checkPenetrations = false;
    bool cullBackfaces = false;
    double smoothingAngle = 0.0;
    double minPolySize = 0.0;
    double minLineLength = 0.0;
};

Options readOptions(SceneBridge& bridge) {
    Options o;
    bridge.readFlipNormals(&o.flipNormals);
    bridge.readCheckPenetrations(&o.checkPenetrations);
    bridge.readCullBackfaces(&o.cullBackfaces);
    bridge.readSmoothingAngle(&o.smoothingAngle);
    bridge.readMinPolySize(&o.minPolySize);
    bridge.readMinLineLength(&o.minLineLength);
    return o;
}

Matrix4 inverseOf(const Matrix4& m) {
    Matrix4 out;
    m.invert(out); // a singular matrix leaves the identity
    return out;
}

ShapeList buildShapes(SceneBridge& bridge, const Matrix4& t, const Matrix4& toNormalised,
                      bool flipNormals) {
    ShapeList list;
    const int count = bridge.getObjectCount();
    bridge.prefetchObjects(true);
    bridge.dropKeptEdgeEnds(); // the boxes are all taken
    bridge.setProgressMessage("Getting volume objects...");
    bridge.setProgressMax(count);
    const auto transform = std::make_shared<const ShapeTransform>(
        ShapeTransform{inverseOf(t), toNormalised, flipNormals});
    for (int i = 0; i < count; ++i) {
        BoundingBox box;
        jobject first;
        int lower, upper;
        std::int32_t moreInfo;
        Handle h = bridge.getVolumeObject(i, true, &first, &lower, &upper, &box, &moreInfo, false);
        if (!h) continue;
        auto shape = std::make_unique<SceneShape>(bridge, h, first, lower, upper, box, moreInfo,
                                                  &logFile, kTolerance);
        list.push_back(std::make_unique<ShapeEntry>(std::move(shape), transform, moreInfo, i,
                                                    static_cast<int>(list.size())));
        bridge.setProgressValue(i);
        if (bridge.isCancelled()) break;
    }
    return list;
}

void collect(SceneBridge& bridge, const ShapeList& list, const VisibilityEngine& engine,
             EdgeKind kind) {
    const int code = lineCodeOf(hostNumber(kind));
    const std::string message =
        std::string("Collecting visible ") + kindNameOf(hostNumber(kind)) + " lines...";
    bridge.setProgressMessage(message.c_str());
    bridge.setProgressMax(static_cast<int>(list.size()));
    for (std::size_t j = 0; j < list.size(); ++j) {
        const ShapeEntry& entry = *list[j];
        if (auto it = engine.visibleLines(entry, kind)) {
            while (it->hasMore()) {
                const Vec3 a = it->current();
                it->advance();
                if (!it->hasMore()) break; // a start point without an end draws nothing
                const Vec3 b = it->current();
                it->advance();
                bridge.addLine(static_cast<float>(a.x), static_cast<float>(a.y),
                               static_cast<float>(b.x), static_cast<float>(b.y), code,
                               entry.objectIndex());
            }
        }
        bridge.setProgressValue(static_cast<int>(j));
    }
}

// Occludix attaches nothing to the host's objects, so a non-zero attachment value was never
// stored by this run and is left alone.
void disposeShapes(SceneBridge& bridge, ShapeList& list) {
    bridge.setProgressMessage("Disposing scene shapes...");
    bridge.setProgressMax(static_cast<int>(list.size()));
    for (std::size_t j = 0; j < list.size(); ++j) {
        list[j]->disposeShape();
        list[j]->disposeTransform();
        list[j].reset();
        bridge.setProgressValue(static_cast<int>(j));
    }
    list.clear();
}

double largestSide(const BoundingBox& box) {
    const Vec3 e = box.extent();
    return std::max({e.x, e.y, e.z});
}

// Whether a box has a size to scale by: valid, with a largest side above 0 and finite.
bool sized(const BoundingBox& box) {
    const double m = largestSide(box);
    return box.valid() && m > 0.0 && std::isfinite(m);
}

} // namespace

Normalisation normaliseSceneBox(const BoundingBox& projectedBox) {
    Normalisation n;
    n.matrix = Matrix4::identity();
    n.box = projectedBox;
    n.unit = 0.02;
    if (!sized(projectedBox)) return n;
    // A side below about 1e-308 makes the scale overflow; the scaled box then has no size
    // either, and the scene is kept as it is.
    const double s = 2.0 / largestSide(projectedBox);
    const Vec3 c = projectedBox.center();
    const Matrix4 matrix =
        Matrix4::scaling(Vec3(s, s, s)) * Matrix4::translation(Vec3(-c.x, -c.y, -c.z));
    BoundingBox box = projectedBox;
    box.transform(matrix);
    if (!std::isfinite(s) || !sized(box)) return n;
    n.matrix = matrix;
    n.box = box;
    n.unit = 0.01 * largestSide(box);
    return n;
}

int lineCodeOf(int kind) {
    static constexpr int codes[kEdgeKindCount] = {8, 5, 1, 7, 2, 4};
    return kind >= 0 && kind < kEdgeKindCount ? codes[kind] : -1;
}

const char* kindNameOf(int kind) {
    static constexpr const char* names[kEdgeKindCount] = {"inner", "boundary", "silhouette",
                                                          "cut",   "contour",  "material"};
    return kind >= 0 && kind < kEdgeKindCount ? names[kind] : "?";
}

void init() {
    logOff();
}

void cancel() {
    logOff();
    activeRun.cancel();
}

RunStatus run(JNIEnv* env, jobject host) {
    logOff();
    RunScope scope(activeRun);
    if (!scope.acquired()) return RunStatus::Busy;
    profiler.start("Occludix");
    SceneBridge& bridge = scope.openBridge(env, host);
    RunStatus status = RunStatus::Finished;

    Matrix4 t, p;
    bridge.readTransformation(t);
    bridge.readProjection(p);
    bridge.getVertexCount();
    bridge.transformVertices(&Matrix4::identity(), &Matrix4::identity());
    bridge.getEdgeCount();
    const Options options = readOptions(bridge);

    // The scene box and the objects' boxes (in buildShapes) read the same edges' end points.
    bridge.keepEdgeEnds();
    BoundingBox box;
    bridge.getSceneBox(true, &box);
    box.transform(p * inverseOf(t));
    const Normalisation n = normaliseSceneBox(box);

    ShapeList list = buildShapes(bridge, t, n.matrix * p, options.flipNormals);
    {
        VisibilityEngine engine(bridge, list, &logFile, kTolerance, options.smoothingAngle,
                                n.unit * options.minPolySize, n.unit * options.minLineLength,
                                options.checkPenetrations, options.cullBackfaces);
        if (bridge.isCancelled()) {
            status = RunStatus::Cancelled;
        } else {
            engine.keepOnlyLines();
            for (EdgeKind kind : {Inner, Material, Contour, Cut})
                collect(bridge, list, engine, kind);
        }
        disposeShapes(bridge, list);
    }
    // The run's structures were freed to the allocator, which keeps them: handed back, the host
    // can use them while it writes the drawing.
    malloc_trim(0);
    scope.closeBridge();
    profiler.stop();
    logFile.flush();
    return status;
}

} // namespace hlr::occludix
