#include "triangle_chain.h"

namespace hlr::edgewalk {

bool readTriangle(SceneBridge& bridge, jobject triangle, TriangleData& out) {
    out.triangle =
        bridge.getTriangle(triangle, &out.id, &out.corners[0], &out.corners[1], &out.corners[2],
                           &out.edges[0], &out.edges[1], &out.edges[2], &out.moreInfo);
    return out.triangle != nullptr;
}

bool readNextTriangle(SceneBridge& bridge, jobject current, TriangleData& out) {
    out.triangle =
        bridge.getNextTriangle(current, &out.id, &out.corners[0], &out.corners[1], &out.corners[2],
                               &out.edges[0], &out.edges[1], &out.edges[2], &out.moreInfo);
    return out.triangle != nullptr;
}

} // namespace hlr::edgewalk
