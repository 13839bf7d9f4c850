/*
 * Checks the view matrices on points with known images, then runs the standard views over the
 * canonical scenes. The matrices from lookAt and standardViews map view to scene, so they are
 * inverted before scene points go through them. Projections are applied to points already in view
 * coordinates.
 */
#include "reference_scenes.h"
#include "standard_views.h"

#include <gtest/gtest.h>

using namespace reference;

namespace {

void expectNear(const Point3& a, const Point3& b, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9) << what << " [" << i << "]";
}

} // namespace

TEST(StandardViews, LookAtPutsTheEyeAtTheViewOriginLookingDownMinusZ) {
    // Here back is +z and right is +x, so the inverse only subtracts the eye: (4, 4, 0) becomes
    // (1, 0, -5).
    const fakejni::Matrix viewToScene = lookAt({3, 4, 5}, {3, 4, 0}, {0, 1, 0});
    const fakejni::Matrix sceneToView = inverse(viewToScene).value();
    expectNear(transformPoint(sceneToView, {3, 4, 5}), {0, 0, 0}, "eye");
    expectNear(transformPoint(sceneToView, {3, 4, 0}), {0, 0, -5}, "target");
    expectNear(transformPoint(sceneToView, {4, 4, 0}), {1, 0, -5}, "right of the target");
    expectNear(transformPoint(sceneToView, {3, 5, 0}), {0, 1, -5}, "above the target");
}

TEST(StandardViews, PerspectiveDividesByDistanceAndKeepsNearerLarger) {
    // Here a is 25/15 and b is 200/15, so z = -5 gives 10 * (-25/3 + 40/3) / 5 = 10, and z = -20
    // gives -10.
    const fakejni::Matrix p = perspectiveProjection(10, 5, 20);
    expectNear(transformPoint(p, {1, 2, -5}), {2, 4, 10}, "near plane");
    expectNear(transformPoint(p, {1, 2, -20}), {0.5, 1, -10}, "far plane");
    EXPECT_GT(transformPoint(p, {0, 0, -9})[2], transformPoint(p, {0, 0, -9.5})[2]);
}

TEST(StandardViews, KeepEveryVertexBetweenNearAndFarAndInvertible) {
    for (const auto& [name, scene] : canonicalScenes()) {
        const auto views = standardViews(scene);
        ASSERT_GE(views.size(), 4u);
        for (const View& view : views) {
            const auto toView = inverse(view.transformation);
            ASSERT_TRUE(toView.has_value()) << name << " " << view.name;
            for (const auto& v : scene.vertices) {
                const Point3 inView = transformPoint(*toView, {v[0], v[1], v[2]});
                EXPECT_LT(inView[2], 0) << name << " " << view.name << ": behind the viewer";
                const Point3 projected = transformPoint(view.projection, inView);
                // Between the near and the far plane, depth stays within ±focal.
                const double focal = view.projection[0];
                // The identity has 1 as its first entry, which is no depth limit, so orthographic
                // views skip this check.
                if (view.projection != fakejni::kIdentity) {
                    EXPECT_LT(std::abs(projected[2]), focal)
                        << name << " " << view.name << ": outside near and far";
                }
            }
        }
    }
}
