// Draws an OBJ mesh with OpenCASCADE's polyhedral hidden-line algorithm, the peer the benchmark
// table compares with: the visible outline and sharp edges, seen orthographically from the same
// direction as `hlr render MODEL --view AZ,EL` (z up; azimuth 0 looks from -y, positive azimuths
// move round towards +x). Prints the number of visible edges; with -o also writes them as SVG.
//
//     occt_hlr MODEL.obj [--view AZ,EL] [--crease DEG] [-o OUT.svg]
//
// The algorithm works on faces that carry a triangulation: it hides their boundary edges and the
// outlines it finds inside them, reading the normals and the outline's points from the faces'
// surfaces. A mesh has no surface, so it is cut into patches along its creases (edges whose
// triangles turn by more than the crease angle, default 30 degrees), its open and non-manifold
// edges, and its outline for this view (edges between a triangle facing the viewer and one
// turned away). Each patch becomes one face with its triangulation on a plane facing the same
// way, so the algorithm finds no outline inside a face; each cut a boundary edge shared by the
// faces on either side. All the hiding is the algorithm's.

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Plane.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Mesh {
    std::vector<gp_Pnt> points;
    std::vector<std::array<int, 3>> triangles;
};

// Vertices and faces only; polygons become fans, negative indices count from the end.
bool readObj(const char* path, Mesh& mesh) {
    std::FILE* in = std::fopen(path, "r");
    if (!in) return false;
    char line[4096];
    std::vector<int> corners;
    while (std::fgets(line, sizeof line, in)) {
        if (line[0] == 'v' && line[1] == ' ') {
            double x = 0, y = 0, z = 0;
            std::sscanf(line + 2, "%lf %lf %lf", &x, &y, &z);
            mesh.points.emplace_back(x, y, z);
        } else if (line[0] == 'f' && line[1] == ' ') {
            corners.clear();
            char* p = line + 2;
            for (;;) {
                char* end;
                const long i = std::strtol(p, &end, 10);
                if (end == p) break;
                corners.push_back(i < 0 ? static_cast<int>(mesh.points.size() + i)
                                        : static_cast<int>(i - 1));
                p = end;
                while (*p && *p != ' ' && *p != '\t' && *p != '\n')
                    ++p; // skip /vt/vn
            }
            for (std::size_t k = 2; k < corners.size(); ++k)
                mesh.triangles.push_back({corners[0], corners[k - 1], corners[k]});
        }
    }
    std::fclose(in);
    return true;
}

gp_Vec normal(const Mesh& mesh, const std::array<int, 3>& t) {
    const gp_Vec n = gp_Vec(mesh.points[t[0]], mesh.points[t[1]])
                         .Crossed(gp_Vec(mesh.points[t[0]], mesh.points[t[2]]));
    const double length = n.Magnitude();
    return length > 0 ? n / length : gp_Vec(0, 0, 0);
}

std::uint64_t edgeKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
}

struct EdgeUse {
    int triangles[2] = {-1, -1};
    int count = 0;
};

int root(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// The mesh as a shell of patches, each facing the viewer or turned away from it as a whole, cut
// along the creases, the open and non-manifold edges (sharp edges) and the outline (smooth ones).
TopoDS_Shell patchedShell(const Mesh& mesh, double creaseDeg, const gp_Dir& towardsViewer) {
    const int nt = static_cast<int>(mesh.triangles.size());
    std::vector<gp_Vec> normals(nt);
    std::vector<bool> front(nt);
    for (int t = 0; t < nt; ++t) {
        normals[t] = normal(mesh, mesh.triangles[t]);
        front[t] = normals[t].Dot(gp_Vec(towardsViewer)) > 0;
    }
    std::unordered_map<std::uint64_t, EdgeUse> edges;
    edges.reserve(3 * static_cast<std::size_t>(nt) / 2);
    for (int t = 0; t < nt; ++t)
        for (int k = 0; k < 3; ++k) {
            EdgeUse& use = edges[edgeKey(mesh.triangles[t][k], mesh.triangles[t][(k + 1) % 3])];
            if (use.count < 2) use.triangles[use.count] = t;
            ++use.count;
        }
    const double cosCrease = std::cos(creaseDeg * M_PI / 180);
    auto sharp = [&](const EdgeUse& use) {
        return use.count != 2 ||
               normals[use.triangles[0]].Dot(normals[use.triangles[1]]) < cosCrease;
    };
    auto cut = [&](const EdgeUse& use) {
        return sharp(use) || front[use.triangles[0]] != front[use.triangles[1]];
    };
    std::vector<int> parent(nt);
    std::iota(parent.begin(), parent.end(), 0);
    for (const auto& [key, use] : edges)
        if (!cut(use)) parent[root(parent, use.triangles[0])] = root(parent, use.triangles[1]);

    std::vector<int> patchOf(nt, -1);
    int patches = 0;
    std::vector<int> patchIndex(nt, -1);
    for (int t = 0; t < nt; ++t) {
        int& p = patchIndex[root(parent, t)];
        if (p < 0) p = patches++;
        patchOf[t] = p;
    }
    std::vector<std::vector<int>> patchTriangles(patches);
    for (int t = 0; t < nt; ++t)
        patchTriangles[patchOf[t]].push_back(t);

    // The algorithm reads the nodes' normals from the face's surface and puts the outline where
    // they turn from the viewer, evaluating the surface there. A plane facing the viewer (or
    // turned away, like the patch) gives every node of a patch the same side, so no outline
    // falls inside a face: it lies on the patches' borders, where the mesh has it.
    const gp_Pnt origin = gp::Origin();
    const Handle(Geom_Plane) planes[2] = {new Geom_Plane(origin, towardsViewer.Reversed()),
                                          new Geom_Plane(origin, towardsViewer)};
    auto uv = [&](int p, const gp_Pnt& q) {
        double u, v;
        ElSLib::Parameters(planes[front[patchTriangles[p][0]]]->Pln(), q, u, v);
        return gp_Pnt2d(u, v);
    };
    std::vector<std::unordered_map<int, int>> localNode(patches);
    std::vector<Handle(Poly_Triangulation)> triangulations(patches);
    std::vector<TopoDS_Face> faces(patches);
    std::vector<TopoDS_Wire> wires(patches);
    BRep_Builder b;
    for (int p = 0; p < patches; ++p) {
        std::vector<int> nodes;
        auto& local = localNode[p];
        for (int t : patchTriangles[p])
            for (int v : mesh.triangles[t])
                if (local.emplace(v, static_cast<int>(nodes.size()) + 1).second) nodes.push_back(v);
        Handle(Poly_Triangulation) tr = new Poly_Triangulation(
            static_cast<int>(nodes.size()), static_cast<int>(patchTriangles[p].size()), true);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            tr->SetNode(static_cast<int>(i) + 1, mesh.points[nodes[i]]);
            tr->SetUVNode(static_cast<int>(i) + 1, uv(p, mesh.points[nodes[i]]));
        }
        for (std::size_t i = 0; i < patchTriangles[p].size(); ++i) {
            const auto& t = mesh.triangles[patchTriangles[p][i]];
            tr->SetTriangle(static_cast<int>(i) + 1,
                            Poly_Triangle(local[t[0]], local[t[1]], local[t[2]]));
        }
        triangulations[p] = tr;
        b.MakeFace(faces[p], planes[front[patchTriangles[p][0]]], 1e-7);
        b.UpdateFace(faces[p], tr);
        b.MakeWire(wires[p]);
    }

    std::unordered_map<int, TopoDS_Vertex> vertices;
    auto vertex = [&](int v) {
        auto [it, fresh] = vertices.try_emplace(v);
        if (fresh) b.MakeVertex(it->second, mesh.points[v], 1e-7);
        return it->second;
    };
    for (const auto& [key, use] : edges) {
        if (!cut(use)) continue;
        const int v0 = static_cast<int>(key >> 32), v1 = static_cast<int>(key & 0xffffffffu);
        TColgp_Array1OfPnt ends3(1, 2);
        ends3(1) = mesh.points[v0];
        ends3(2) = mesh.points[v1];
        TopoDS_Edge e;
        b.MakeEdge(e, new Geom_BezierCurve(ends3), 1e-7);
        b.Range(e, 0, 1);
        b.Add(e, vertex(v0).Oriented(TopAbs_FORWARD));
        b.Add(e, vertex(v1).Oriented(TopAbs_REVERSED));
        const int sides = std::min(use.count, 2);
        for (int s = 0; s < sides; ++s) {
            const int p = patchOf[use.triangles[s]];
            TColStd_Array1OfInteger ends(1, 2);
            ends(1) = localNode[p][v0];
            ends(2) = localNode[p][v1];
            TColStd_Array1OfReal along(1, 2);
            along(1) = 0;
            along(2) = 1;
            TColgp_Array1OfPnt2d ends2(1, 2);
            ends2(1) = uv(p, mesh.points[v0]);
            ends2(2) = uv(p, mesh.points[v1]);
            b.UpdateEdge(e, new Geom2d_BezierCurve(ends2), faces[p], 1e-7);
            b.UpdateEdge(e, new Poly_PolygonOnTriangulation(ends, along), triangulations[p]);
            b.Add(wires[p], e);
        }
    }
    TopoDS_Shell shell;
    b.MakeShell(shell);
    for (int p = 0; p < patches; ++p) {
        b.Add(faces[p], wires[p]);
        b.Add(shell, faces[p]);
    }
    return shell;
}

void writeSvg(const char* path, const std::vector<std::array<double, 4>>& segments) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& s : segments) {
        x0 = std::min({x0, s[0], s[2]});
        x1 = std::max({x1, s[0], s[2]});
        y0 = std::min({y0, s[1], s[3]});
        y1 = std::max({y1, s[1], s[3]});
    }
    const double scale = 800 / std::max({x1 - x0, y1 - y0, 1e-300});
    std::FILE* out = std::fopen(path, "w");
    if (!out) return;
    std::fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\">\n",
                 (x1 - x0) * scale + 20, (y1 - y0) * scale + 20);
    std::fprintf(out, "<g stroke=\"black\" stroke-width=\"0.5\" fill=\"none\">\n");
    for (const auto& s : segments)
        std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n",
                     10 + (s[0] - x0) * scale, 10 + (y1 - s[1]) * scale, 10 + (s[2] - x0) * scale,
                     10 + (y1 - s[3]) * scale);
    std::fprintf(out, "</g>\n</svg>\n");
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    double az = 30, el = 20, crease = 30;
    const char* model = nullptr;
    const char* svg = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--view") && i + 1 < argc)
            std::sscanf(argv[++i], "%lf,%lf", &az, &el);
        else if (!std::strcmp(argv[i], "--crease") && i + 1 < argc)
            crease = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "-o") && i + 1 < argc)
            svg = argv[++i];
        else
            model = argv[i];
    }
    Mesh mesh;
    if (!model || !readObj(model, mesh) || mesh.triangles.empty()) {
        std::fprintf(stderr,
                     "usage: occt_hlr MODEL.obj [--view AZ,EL] [--crease DEG] [-o OUT.svg]\n");
        return 2;
    }
    // The viewer's direction and the paper's x axis, as the hlr command's orbit view has them.
    const double a = az * M_PI / 180, e = el * M_PI / 180;
    const gp_Dir back(std::cos(e) * std::sin(a), -std::cos(e) * std::cos(a), std::sin(e));
    const gp_Dir right(std::cos(a), std::sin(a), 0);

    Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo(patchedShell(mesh, crease, back));
    algo->Projector(HLRAlgo_Projector(gp_Ax2(gp::Origin(), back, right)));
    algo->Update();
    HLRBRep_PolyHLRToShape hlr;
    hlr.Update(algo);

    std::vector<std::array<double, 4>> segments;
    // The outline comes out among the sharp edges: it is the patches' borders.
    int count = 0;
    for (TopExp_Explorer x(hlr.VCompound(), TopAbs_EDGE); x.More(); x.Next()) {
        ++count;
        if (svg) {
            TopoDS_Vertex v0, v1;
            TopExp::Vertices(TopoDS::Edge(x.Current()), v0, v1);
            const gp_Pnt p0 = BRep_Tool::Pnt(v0), p1 = BRep_Tool::Pnt(v1);
            segments.push_back({p0.X(), p0.Y(), p1.X(), p1.Y()});
        }
    }
    std::printf("visible edges %d\n", count);
    if (svg) writeSvg(svg, segments);
    return 0;
}
