/*
 * Describes the Java members as constant pairs of name and JNI type signature, grouped by the
 * class that declares them. A signature with parentheses belongs to a method and the others to
 * fields, so each must be looked up with the matching JNI call. JNI matches both strings exactly
 * and at run time, so a change on the Java side that is not repeated here still compiles, but the
 * lookup fails.
 */
#pragma once

// Names and JNI signatures of every host member the native side touches. The host
// application must provide exactly these.

namespace hlr::host {

// Both pointers refer to string literals, which live as long as the program and are never freed.
struct Member {
    const char* name;
    const char* signature;
};

// Shared by the fields that refer to a Triangle, so that their signatures cannot drift apart.
inline constexpr const char* kTriangleSig = "Lde/veltranomic/tarnwick/Triangle;";

// CallerOfHiddenLineRemovalRoutine: scene fields, in the order they are looked up.
inline constexpr Member sceneTransformation{"sceneTransformation", "Ljavax/vecmath/Matrix4d;"};
inline constexpr Member sceneProjection{"sceneProjection", "Ljavax/vecmath/Matrix4d;"};
// The leading [ marks a Java array; its elements are object references, not packed floats.
inline constexpr Member sceneVertices{"sceneVertices", "[Ljavax/vecmath/Point3f;"};
inline constexpr Member sceneEdges{"sceneEdges", "[Lde/veltranomic/tarnwick/Edge;"};
inline constexpr Member sceneObjects{"sceneObjects", "[Lde/veltranomic/tarnwick/VolumeObject;"};
inline constexpr Member visibleLines{"visibleLines",
                                     "Lde/veltranomic/tarnwick/VisibleLine2DArray;"};

// CallerOfHiddenLineRemovalRoutine: options.
inline constexpr Member flipNormals{"flipNormals", "Z"};
// Z is JNI's code for boolean, since B already means byte.
inline constexpr Member checkPenetrations{"checkPenetrations", "Z"};
inline constexpr Member cullBackfaces{"cullBackfaces", "Z"};
inline constexpr Member smoothingAngle{"smoothingAngle", "D"};
inline constexpr Member minPolySize{"minPolySize", "D"};
inline constexpr Member minLineLength{"minLineLength", "D"};

// CallerOfHiddenLineRemovalRoutine: progress bar.
inline constexpr Member setProgressBarMessage{"setProgressBarMessage", "(Ljava/lang/String;)V"};
inline constexpr Member setMaxValueOfProgressBar{"setMaxValueOfProgressBar", "(I)V"};
inline constexpr Member setProgressBarValue{"setProgressBarValue", "(I)V"};

// VisibleLine2DArray.
inline constexpr Member addLine{"addLine", "(FFFFII)V"};
inline constexpr Member getNumLines{"getNumLines", "()I"};

// javax.vecmath.Matrix4d elements are "m00" ... "m33"; javax.vecmath.Point3f coordinates.
inline constexpr const char* kMatrixElementSig = "D";
// Point3f stores single-precision floats, hence F, where the matrix elements are doubles.
inline constexpr Member pointX{"x", "F"};
inline constexpr Member pointY{"y", "F"};
inline constexpr Member pointZ{"z", "F"};

// Edge.
inline constexpr Member edgePoint1{"point1idx", "I"};
inline constexpr Member edgePoint2{"point2idx", "I"};
// The faces are references to Triangle objects, unlike the end points, which are int indices.
inline constexpr Member edgeFace1{"face1", kTriangleSig};
inline constexpr Member edgeFace2{"face2", kTriangleSig};

// VolumeObject.
inline constexpr Member objectTriangles{"triangles", kTriangleSig};
// These three are methods without arguments that return an int, so they need a call rather than a
// field read.
inline constexpr Member getLowerEdgeIdx{"getLowerEdgeIdx", "()I"};
inline constexpr Member getUpperEdgeIdx{"getUpperEdgeIdx", "()I"};
inline constexpr Member getNumTriangles{"getNumTriangles", "()I"};

// Triangle.
inline constexpr Member triangleId{"id", "I"};
inline constexpr Member trianglePoint1{"point1idx", "I"};
inline constexpr Member trianglePoint2{"point2idx", "I"};
inline constexpr Member trianglePoint3{"point3idx", "I"};
inline constexpr Member triangleEdge1{"edge1idx", "I"};
inline constexpr Member triangleEdge2{"edge2idx", "I"};
inline constexpr Member triangleEdge3{"edge3idx", "I"};
inline constexpr Member nextElementInObject{"nextElementInObject", kTriangleSig};

// Edge, VolumeObject and Triangle: the native attachment slot.
inline constexpr Member moreInfoPtr{"moreInfoPtr", "J"};

} // namespace hlr::host
