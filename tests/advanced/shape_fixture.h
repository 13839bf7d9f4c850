/*
 * Loads a fake scene through the bridge into a list of shapes, all in the constructor: vertices
 * are counted and transformed first, then objects are counted and prefetched, then each is fetched
 * and wrapped with its transform.
 */
#pragma once

#include "fake_host.h"
#include "scene_bridge.h"
#include "shape_list.h"

#include <memory>
#include <utility>

namespace hlr::occludix {

// A fake host with its bridge and one shape per readable volume object, read the way the run
// driver reads them; `second` takes the host's coordinates to normalised space.
struct ShapeFixture {
    explicit ShapeFixture(fakejni::Scene scene, const Matrix4& second = Matrix4::identity(),
                          bool flipNormals = false)
        : host(std::move(scene)), bridge(host.env(), host.caller()) {
        bridge.getVertexCount();
        bridge.transformVertices(&Matrix4::identity(), &Matrix4::identity());
        const int count = bridge.getObjectCount();
        bridge.prefetchObjects(true);
        for (int i = 0; i < count; ++i) {
            BoundingBox box;
            jobject first;
            int lower, upper;
            std::int32_t moreInfo;
            Handle h =
                bridge.getVolumeObject(i, true, &first, &lower, &upper, &box, &moreInfo, false);
            // Skipped objects leave no gap in shapes: if object 0 is unreadable, object 1 becomes
            // shapes[0] while its entry still receives i = 1.
            if (!h) continue;
            auto shape = std::make_unique<SceneShape>(bridge, h, first, lower, upper, box, moreInfo,
                                                      nullptr, 1e-5);
            auto transform = std::make_unique<ShapeTransform>(
                ShapeTransform{Matrix4::identity(), second, flipNormals});
            shapes.push_back(std::make_unique<ShapeEntry>(std::move(shape), std::move(transform),
                                                          moreInfo, i,
                                                          static_cast<int>(shapes.size())));
        }
    }

    const SceneShape& shape(int i) const { return shapes[i]->shape(); }

    // Keep this order: members are initialised as declared and destroyed in reverse, so the host
    // exists before the bridge that uses it and outlives it.
    fakejni::FakeHost host;
    SceneBridge bridge;
    ShapeList shapes;
};

} // namespace hlr::occludix
