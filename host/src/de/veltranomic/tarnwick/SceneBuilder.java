package de.veltranomic.tarnwick;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.util.LongIntTable;
import java.util.ArrayList;
import java.util.List;
import javax.vecmath.Point3f;

/**
 * Turns a model into the caller's scene arrays.
 *
 * <ul>
 *   <li>Vertices keep the model's order. Each object becomes one {@link VolumeObject}.
 *   <li>{@code sceneEdges[0]} is a placeholder of no object (both point indices -1), so an edge
 *       reference is never 0. The edges of an object are contiguous, one per unordered vertex pair
 *       its triangles use, in order of first use.
 *   <li>An edge runs {@code point1idx -> point2idx} as in its first triangle ({@code face1});
 *       {@code face2} is the first triangle that uses it the other way.
 *   <li>Edge k of a triangle joins corner k to corner k+1; its reference is +e when the edge's
 *       point1 is corner k, else -e. Triangle ids count from 0 within each object; the chain
 *       follows the model's order.
 * </ul>
 *
 * Irregular input keeps every reference valid for all plug-ins: a face with two equal corners or
 * with zero area is dropped; a second use of an edge in the same direction as face1, and any use
 * of an edge that already has both faces, gets the signed reference its direction calls for but
 * is not entered as a face of the edge (the edge keeps the faces it had). An object left with no
 * face is dropped. The report counts each of these cases, and the edges left with one face.
 */
public final class SceneBuilder {
    private final List<Edge> edges = new ArrayList<>();
    private int degenerate = 0;
    private int sameDirection = 0;
    private int nonManifold = 0;

    private SceneBuilder() {
        Edge placeholder = new Edge();
        placeholder.point1idx = -1;
        placeholder.point2idx = -1;
        edges.add(placeholder);
    }

    public static SceneReport build(Model model, CallerOfHiddenLineRemovalRoutine caller) {
        return build(model, caller, new ArrayList<>());
    }

    /** Also collects the names of the objects that became volume objects, in their order. */
    static SceneReport build(
            Model model, CallerOfHiddenLineRemovalRoutine caller, List<String> objectNames) {
        SceneBuilder builder = new SceneBuilder();
        Point3f[] vertices = new Point3f[model.vertexCount()];
        for (int v = 0; v < vertices.length; v++)
            vertices[v] = new Point3f(
                    model.coordinate(v, 0), model.coordinate(v, 1), model.coordinate(v, 2));
        List<VolumeObject> objects = new ArrayList<>();
        int triangles = 0;
        int dropped = 0;
        for (ModelObject o : model.objects()) {
            VolumeObject object = builder.object(o, vertices);
            if (object == null) {
                dropped++;
                continue;
            }
            objects.add(object);
            objectNames.add(o.name());
            triangles += object.numTriangles;
        }
        caller.sceneVertices = vertices;
        caller.sceneEdges = builder.edges.toArray(new Edge[0]);
        caller.sceneObjects = objects.toArray(new VolumeObject[0]);
        int borders = 0;
        for (int e = 1; e < builder.edges.size(); e++)
            if (builder.edges.get(e).face2 == null) borders++;
        return new SceneReport(vertices.length, builder.edges.size(), objects.size(), triangles,
                builder.degenerate, builder.sameDirection, builder.nonManifold, dropped, borders);
    }

    /** The volume object of one model object, or null when none of its faces is usable. */
    private VolumeObject object(ModelObject o, Point3f[] vertices) {
        final int lower = edges.size();
        // A closed mesh has about 1.5 edges per triangle.
        LongIntTable edgeOf = new LongIntTable(3 * o.triangleCount());
        Triangle first = null, previous = null;
        int count = 0;
        for (int t = 0; t < o.triangleCount(); t++) {
            final int a = o.corner(t, 0), b = o.corner(t, 1), c = o.corner(t, 2);
            if (isDegenerate(a, b, c, vertices)) {
                degenerate++;
                continue;
            }
            Triangle tri = new Triangle();
            tri.id = count++;
            tri.point1idx = a;
            tri.point2idx = b;
            tri.point3idx = c;
            tri.edge1idx = edgeReference(a, b, tri, edgeOf);
            tri.edge2idx = edgeReference(b, c, tri, edgeOf);
            tri.edge3idx = edgeReference(c, a, tri, edgeOf);
            if (previous == null)
                first = tri;
            else
                previous.nextElementInObject = tri;
            previous = tri;
        }
        if (count == 0) return null;
        return new VolumeObject(first, lower, edges.size() - 1, count);
    }

    private int edgeReference(int a, int b, Triangle tri, LongIntTable edgeOf) {
        final int e =
                edgeOf.putIfAbsent((long) Math.min(a, b) << 32 | Math.max(a, b), edges.size());
        if (e < 0) {
            Edge edge = new Edge();
            edge.point1idx = a;
            edge.point2idx = b;
            edge.face1 = tri;
            edges.add(edge);
            return edges.size() - 1;
        }
        Edge edge = edges.get(e);
        final boolean forward = edge.point1idx == a;
        if (edge.face2 != null)
            nonManifold++;
        else if (forward)
            sameDirection++;
        else
            edge.face2 = tri;
        return forward ? e : -e;
    }

    private static boolean isDegenerate(int p, int q, int r, Point3f[] vertices) {
        if (p == q || q == r || r == p) return true;
        Point3f a = vertices[p], b = vertices[q], c = vertices[r];
        double ux = b.x - (double) a.x, uy = b.y - (double) a.y, uz = b.z - (double) a.z;
        double vx = c.x - (double) a.x, vy = c.y - (double) a.y, vz = c.z - (double) a.z;
        return uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0;
    }
}
