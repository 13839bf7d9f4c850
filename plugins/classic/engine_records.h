#pragma once

#include "classic_vectors.h"
#include "intersection_list.h"

#include <jni.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hlr::edgewalk {

// Edge convexity.
inline constexpr std::uint8_t kConcave = 0;
inline constexpr std::uint8_t kConvex = 1;
inline constexpr std::uint8_t kFlat = 2; // coplanar faces, or a border edge
inline constexpr std::uint8_t kUnclassified = 255;

// Line codes sent with an edge's visible pieces.
inline constexpr std::int8_t kContourLine = 2;
inline constexpr std::int8_t kOrdinaryLine = 4;
inline constexpr std::int8_t kFlatLine = 8;
inline constexpr std::int8_t kNegativeCountLine = 10;

// An edge on back faces only: never crossed, never drawn.
inline constexpr std::uint8_t kHiddenForGood = 2;

inline constexpr std::uint8_t kFrontFacing = 1;
inline constexpr std::uint8_t kBackFacing = 2;

// Each record also remembers what it is attached to: a host slot holding an index that
// this run handed to something else is then recognised as not ours.

struct EdgeInfo {
    std::int32_t edge = 0; // owner
    std::int16_t qiStart = -1;
    std::int16_t qiEnd = -1;
    std::uint8_t convexity = kUnclassified;
    std::uint8_t hidden = 0;
    std::int8_t lineCode = kOrdinaryLine;
    std::int8_t classCode = kOrdinaryLine; // lineCode as classified, before any negative count
    std::uint8_t negative = 0;
    std::unique_ptr<IntersectionList> intersections;
    // The records classification found for face1 and face2 (0: none), as faces of the object
    // the edge is registered with.
    std::array<std::int32_t, 2> faceRecords{};
};

struct FaceInfo {
    std::int32_t object = 0; // owner: the object's index and the triangle's id within it
    std::int32_t id = 0;
    std::uint16_t cornerCount = 3;
    std::array<std::int16_t, 3> cornerCorrections{}; // one per corner: point1, point2, point3
    Vec4 plane;                                      // unit normal
    std::uint8_t facing = kFrontFacing;
    // The facet's corners and edge references as the host holds them, for the passes that
    // find the facet again by its attachment.
    std::array<int, 3> corners{-1, -1, -1};
    std::array<int, 3> edges{-1, -1, -1};
};

struct ObjectInfo {
    std::int32_t object = 0; // owner
    std::int32_t frontFaceCount = 0;
    jobject firstFrontFace = nullptr;
    int firstFrontPosition = 0; // its place in the object's chain, 0 for the first triangle
};

} // namespace hlr::edgewalk
