/*
 * Reads facets through the bridge into a TriangleData, either from a given reference or by
 * stepping on from the current one. Both functions first build a set of out-pointers for the
 * wanted fields, pass it to the bridge, and take a null result as failure.
 */
#include "triangle_chain.h"

namespace hlr::edgewalk {

namespace {

// The out-parameters of a triangle read: null for the fields left unread.
struct TriangleOuts {
    TriangleOuts(TriangleData& out, TriangleFields fields) : id(&out.id), moreInfo(&out.moreInfo) {
        if (fields == TriangleFields::Attachment) {
            // The corner and edge pointers stay null in this mode, so nothing would overwrite
            // values left by an earlier read into the same TriangleData.
            out.corners.fill(-1);
            out.edges.fill(-1);
            return;
        }
        for (int k = 0; k < 3; ++k) {
            corners[k] = &out.corners[k];
            edges[k] = &out.edges[k];
        }
    }
    int* id;
    std::array<int*, 3> corners{};
    std::array<int*, 3> edges{};
    std::int32_t* moreInfo;
};

} // namespace

bool readTriangle(SceneBridge& bridge, jobject triangle, TriangleData& out, TriangleFields fields) {
    const TriangleOuts o(out, fields);
    out.triangle = bridge.getTriangle(triangle, o.id, o.corners[0], o.corners[1], o.corners[2],
                                      o.edges[0], o.edges[1], o.edges[2], o.moreInfo);
    // A failed read has stored null in out.triangle, replacing an older reference.
    return out.triangle != nullptr;
}

bool readNextTriangle(SceneBridge& bridge, jobject current, TriangleData& out,
                      TriangleFields fields) {
    const TriangleOuts o(out, fields);
    out.triangle = bridge.getNextTriangle(current, o.id, o.corners[0], o.corners[1], o.corners[2],
                                          o.edges[0], o.edges[1], o.edges[2], o.moreInfo);
    return out.triangle != nullptr;
}

} // namespace hlr::edgewalk
