#pragma once

#include "bounding_box.h"
#include "matrix4.h"
#include "scene_shape.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hlr::occludix {

// How a shape's points reach normalised drawing coordinates: second × (first × p).
struct ShapeTransform {
    Matrix4 first;  // model to view: inverse of the scene transformation
    Matrix4 second; // view to normalised: normalisation × projection
    bool flipNormals = false;

    Vec3 apply(const Vec3& p) const { return second * (first * p); }
};

// One readable volume object of the run with its shape and transform. The run driver disposes
// the shape and the transform before the entry itself. Every object of a run is drawn through
// the same transform, so the run's entries share one: a copy each would cost 280 bytes per
// object.
class ShapeEntry {
public:
    ShapeEntry(std::unique_ptr<SceneShape> shape, std::shared_ptr<const ShapeTransform> transform,
               std::int32_t moreInfo, int objectIndex, int position)
        : shape_(std::move(shape)), transform_(std::move(transform)), moreInfo_(moreInfo),
          objectIndex_(objectIndex), position_(position) {}
    virtual ~ShapeEntry() = default;
    ShapeEntry(const ShapeEntry&) = delete;
    ShapeEntry& operator=(const ShapeEntry&) = delete;

    virtual BoundingBox& getBoundingBox(BoundingBox& out) const {
        out = shape_->getBoundingBox();
        return out;
    }

    const SceneShape& shape() const { return *shape_; }
    const ShapeTransform& transform() const { return *transform_; }
    std::int32_t moreInfo() const { return moreInfo_; }
    // The host's index of the volume object, which lines are reported with.
    int objectIndex() const { return objectIndex_; }
    // Position in the shape list: the key of every per-shape map, so that runs are
    // reproducible whatever the addresses.
    int position() const { return position_; }

    void disposeShape() { shape_.reset(); }
    void disposeTransform() { transform_.reset(); }

private:
    std::unique_ptr<SceneShape> shape_;
    std::shared_ptr<const ShapeTransform> transform_;
    std::int32_t moreInfo_;
    int objectIndex_;
    int position_;
};

// The run's entries in volume-object order.
using ShapeList = std::vector<std::unique_ptr<ShapeEntry>>;

} // namespace hlr::occludix
