package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.tarnwick.CallerOfHiddenLineRemovalRoutine;
import de.veltranomic.tarnwick.Edge;
import de.veltranomic.tarnwick.SceneBuilder;
import de.veltranomic.tarnwick.Triangle;
import de.veltranomic.tarnwick.VolumeObject;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.SplittableRandom;
import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The scene builder's edge table gives the scene of the plain map-based builder, irregular meshes
 * included.
 */
class SceneBuilderRandomMeshTest {
    /** The plain builder: boxed vertex pairs in a hash map per object. */
    private static final class Reference {
        private final List<Edge> edges = new ArrayList<>();
        private int degenerate = 0, sameDirection = 0, nonManifold = 0;

        static SceneReport build(Model model, CallerOfHiddenLineRemovalRoutine caller) {
            Reference r = new Reference();
            r.edges.add(placeholder());
            List<VolumeObject> objects = new ArrayList<>();
            int triangles = 0, dropped = 0;
            for (ModelObject o : model.objects()) {
                VolumeObject object = r.object(o, model);
                if (object == null) {
                    dropped++;
                    continue;
                }
                objects.add(object);
                triangles += object.getNumTriangles();
            }
            caller.sceneEdges = r.edges.toArray(new Edge[0]);
            caller.sceneObjects = objects.toArray(new VolumeObject[0]);
            int borders = 0;
            for (Edge e : r.edges.subList(1, r.edges.size()))
                if (e.face2 == null) borders++;
            return new SceneReport(model.vertexCount(), r.edges.size(), objects.size(), triangles,
                    r.degenerate, r.sameDirection, r.nonManifold, dropped, borders);
        }

        private static Edge placeholder() {
            Edge e = new Edge();
            e.point1idx = -1;
            e.point2idx = -1;
            return e;
        }

        private VolumeObject object(ModelObject o, Model model) {
            final int lower = edges.size();
            Map<Long, Integer> edgeOf = new HashMap<>();
            Triangle first = null, previous = null;
            int count = 0;
            for (int t = 0; t < o.triangleCount(); t++) {
                int[] p = {o.corner(t, 0), o.corner(t, 1), o.corner(t, 2)};
                if (isDegenerate(p, model)) {
                    degenerate++;
                    continue;
                }
                Triangle tri = new Triangle();
                tri.id = count++;
                tri.point1idx = p[0];
                tri.point2idx = p[1];
                tri.point3idx = p[2];
                tri.edge1idx = edgeReference(p[0], p[1], tri, edgeOf);
                tri.edge2idx = edgeReference(p[1], p[2], tri, edgeOf);
                tri.edge3idx = edgeReference(p[2], p[0], tri, edgeOf);
                if (previous == null)
                    first = tri;
                else
                    previous.nextElementInObject = tri;
                previous = tri;
            }
            if (count == 0) return null;
            return new VolumeObject(first, lower, edges.size() - 1, count);
        }

        private int edgeReference(int a, int b, Triangle tri, Map<Long, Integer> edgeOf) {
            long key = ((long) Math.min(a, b) << 32) | Math.max(a, b);
            Integer found = edgeOf.get(key);
            if (found == null) {
                Edge edge = new Edge();
                edge.point1idx = a;
                edge.point2idx = b;
                edge.face1 = tri;
                edges.add(edge);
                edgeOf.put(key, edges.size() - 1);
                return edges.size() - 1;
            }
            final int e = found;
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

        private static boolean isDegenerate(int[] p, Model m) {
            if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) return true;
            double[] u = new double[3], v = new double[3];
            for (int k = 0; k < 3; k++) {
                u[k] = m.coordinate(p[1], k) - (double) m.coordinate(p[0], k);
                v[k] = m.coordinate(p[2], k) - (double) m.coordinate(p[0], k);
            }
            return u[1] * v[2] - u[2] * v[1] == 0 && u[2] * v[0] - u[0] * v[2] == 0
                    && u[0] * v[1] - u[1] * v[0] == 0;
        }
    }

    /**
     * How the random meshes are made: vertices on a line or in general position, and how corners
     * are picked.
     */
    private record Recipe(int vertices, boolean someCollinear, int objects, int maxTriangles,
            boolean fromStrip) {}

    private static Model model(Recipe recipe, SplittableRandom random) {
        Model m = new Model();
        for (int v = 0; v < recipe.vertices(); v++) {
            // Every third vertex on the x axis: triangles of three of them have zero area.
            if (recipe.someCollinear() && v % 3 == 0)
                m.addVertex(v, 0, 0);
            else
                m.addVertex((float) random.nextDouble(), (float) random.nextDouble(),
                        (float) random.nextDouble());
        }
        for (int o = 0; o < recipe.objects(); o++) {
            ModelObject object = new ModelObject("o" + o);
            for (int t = 0, n = random.nextInt(1, recipe.maxTriangles() + 1); t < n; t++) {
                if (recipe.fromStrip()) {
                    // Neighbouring corners of a strip, in either turning sense: shared edges in
                    // both directions, with fins where a strip position comes up again.
                    int a = random.nextInt(recipe.vertices() - 2);
                    if (random.nextBoolean())
                        object.addTriangle(a, a + 1, a + 2);
                    else
                        object.addTriangle(a + 1, a, a + 2);
                } else {
                    object.addTriangle(random.nextInt(recipe.vertices()),
                            random.nextInt(recipe.vertices()), random.nextInt(recipe.vertices()));
                }
            }
            m.addObject(object);
        }
        return m;
    }

    /** name, recipe, how many meshes */
    static Stream<Arguments> recipes() {
        return Stream.of(Arguments.of("few vertices: repeated edges, both directions, fins",
                                 new Recipe(5, false, 1, 30, false), 300),
                Arguments.of("strips with fins and same-direction uses",
                        new Recipe(12, false, 3, 40, true), 300),
                Arguments.of("collinear vertices and repeated corners",
                        new Recipe(9, true, 2, 25, false), 300),
                Arguments.of("several objects sharing vertices, some left empty",
                        new Recipe(6, true, 6, 4, false), 300),
                Arguments.of("larger meshes: the edge table grows",
                        new Recipe(3000, true, 3, 5000, false), 5));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("recipes")
    void buildsTheSceneOfThePlainBuilder(String name, Recipe recipe, int meshes) {
        SplittableRandom random = new SplittableRandom(name.hashCode());
        for (int round = 0; round < meshes; round++) {
            Model model = model(recipe, random);
            CallerOfHiddenLineRemovalRoutine built = new CallerOfHiddenLineRemovalRoutine(),
                                             expected = new CallerOfHiddenLineRemovalRoutine();
            SceneReport report = SceneBuilder.build(model, built);
            assertEquals(Reference.build(model, expected), report, "report of round " + round);
            assertEquals(describe(expected), describe(built), "scene of round " + round);
        }
    }

    /** The scene as text: each edge with its faces, each object with its range and triangles. */
    private static String describe(CallerOfHiddenLineRemovalRoutine caller) {
        StringBuilder s = new StringBuilder();
        for (Edge e : caller.sceneEdges)
            s.append("edge ")
                    .append(e.point1idx)
                    .append(' ')
                    .append(e.point2idx)
                    .append(" faces ")
                    .append(id(e.face1))
                    .append(' ')
                    .append(id(e.face2))
                    .append('\n');
        for (VolumeObject o : caller.sceneObjects) {
            s.append("object ")
                    .append(o.getLowerEdgeIdx())
                    .append("..")
                    .append(o.getUpperEdgeIdx())
                    .append(", ")
                    .append(o.getNumTriangles())
                    .append(" triangles\n");
            for (Triangle t = o.triangles; t != null; t = t.nextElementInObject)
                s.append("  ")
                        .append(t.id)
                        .append(": ")
                        .append(t.point1idx)
                        .append(' ')
                        .append(t.point2idx)
                        .append(' ')
                        .append(t.point3idx)
                        .append(" edges ")
                        .append(t.edge1idx)
                        .append(' ')
                        .append(t.edge2idx)
                        .append(' ')
                        .append(t.edge3idx)
                        .append('\n');
        }
        return s.toString();
    }

    private static String id(Triangle t) {
        return t == null ? "-" : Integer.toString(t.id);
    }
}
