/*
 * Checks what constructing and destroying the engine does to a scene. Construction picks a scale
 * that the bridge then applies to the vertices it returns, while the host's own scene keeps its
 * coordinates. Destruction must clear the attachments left on edges, objects and triangles, which
 * is read back through the bridge that outlives the engine.
 */
#include "engine_fixture.h"
#include "scenes.h"

#include <gtest/gtest.h>

using namespace hlr::edgewalk;
using fakejni::sceneFromMeshes;

TEST(EngineSetup, SmallScenesAreEnlargedToTheDrawingSize) {
    // The scale is 2000 divided by the largest absolute coordinate, so 500 gives 4 and -250 gives
    // 8. From 2000 upwards it stays 1, and so does an all-zero scene, where there is nothing to
    // divide by.
    struct Case {
        float largest; // the largest absolute host coordinate
        double scale;
    } cases[] = {{500, 4.0},  {-250, 8.0}, {1999, 2000.0 / 1999},
                 {2000, 1.0}, {3000, 1.0}, {0, 1.0}};
    for (const Case& c : cases) {
        // Only one z value reaches the largest size, so depth must count as well as x and y.
        const float h = c.largest / 2;
        EngineFixture f(
            sceneFromMeshes({scenes::triangle({0, 0, h}, {h, 0, c.largest}, {0, h, 0})}));
        EXPECT_DOUBLE_EQ(f.engine->scale(), c.scale) << c.largest;
        for (int v = 0; v < 3; ++v) {
            hlr::Vec3 p;
            ASSERT_TRUE(f.bridge->getVertex(v, true, &p));
            const auto& host = f.host.scene().vertices[v];
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(host[0] * c.scale)) << c.largest;
            EXPECT_FLOAT_EQ(p.y, static_cast<float>(host[1] * c.scale)) << c.largest;
            EXPECT_FLOAT_EQ(p.z, static_cast<float>(host[2] * c.scale)) << c.largest;
        }
    }
}

TEST(EngineSetup, SceneWithoutEdgesIsNotScaled) {
    fakejni::Scene scene;
    scene.vertices = {{1, 2, 3}};
    // Edges are numbered from 1, so a lone slot 0 means no edges.
    scene.edges.resize(1);
    EngineFixture f(scene);
    EXPECT_DOUBLE_EQ(f.engine->scale(), 1.0);
    EXPECT_EQ(f.engine->run(), 0);
}

TEST(EngineSetup, DestructionDetachesEveryRecord) {
    EngineFixture f(sceneFromMeshes({scenes::obliqueBox({3000, 3000, 0}, 1000),
                                     scenes::obliqueBox({3500, 3500, -3000}, 1000)}));
    ASSERT_EQ(f.engine->run(), 0);
    // Without live records the checks below would pass on an engine that attached nothing.
    EXPECT_GT(f.engine->liveRecords(), 0u);
    f.engine.reset();
    for (int e = 0; e < f.bridge->getEdgeCount(); ++e) {
        std::int32_t attachment = -1;
        // Slot 0 may be refused, but its attachment must still come back as 0 instead of the -1
        // set above.
        ASSERT_TRUE(f.bridge->getEdgeMoreInfo(e, true, &attachment) || e == 0);
        EXPECT_EQ(attachment, 0) << e;
    }
    for (int i = 0; i < f.bridge->getObjectCount(); ++i) {
        std::int32_t attachment = -1;
        ASSERT_TRUE(f.bridge->getVolumeObject(i, true, nullptr, nullptr, nullptr, nullptr,
                                              &attachment, false));
        EXPECT_EQ(attachment, 0) << i;
    }
    for (const auto& t : f.host.scene().triangles)
        EXPECT_EQ(t.moreInfoPtr, 0);
}
