package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import de.veltranomic.tarnwick.CallerOfHiddenLineRemovalRoutine;
import de.veltranomic.tarnwick.Edge;
import de.veltranomic.tarnwick.SceneBuilder;
import de.veltranomic.tarnwick.Triangle;
import de.veltranomic.tarnwick.VolumeObject;
import java.util.HashSet;
import java.util.Set;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The host scene built from a model follows the edge and triangle conventions the plug-ins rely
 * on.
 */
class SceneBuilderTest {
    /** A model of one or more objects over the points of a small fan around the origin. */
    private static Model model(int[][]... objects) {
        Model m = new Model();
        float[][] points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0},
                {2, 0, 0}, {0, 1, 1}};
        for (float[] p : points) m.addVertex(p[0], p[1], p[2]);
        for (int[][] triangles : objects) {
            ModelObject o = new ModelObject("o");
            for (int[] t : triangles) o.addTriangle(t[0], t[1], t[2]);
            m.addObject(o);
        }
        return m;
    }

    private static final int[][] TETRAHEDRON = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};

    /**
     * name, model, edges (without the placeholder), objects, degenerate, same direction,
     * non-manifold, dropped.
     */
    static Stream<Arguments> meshes() {
        return Stream.of(Arguments.of("closed tetrahedron", model(TETRAHEDRON), 6, 1, 0, 0, 0, 0),
                Arguments.of("single triangle: border edges", model(new int[][] {{0, 1, 2}}), 3, 1,
                        0, 0, 0, 0),
                Arguments.of("second use in the same direction",
                        model(new int[][] {{0, 1, 2}, {0, 1, 3}}), 5, 1, 0, 1, 0, 0),
                Arguments.of("edge with three faces",
                        model(new int[][] {{0, 1, 2}, {1, 0, 3}, {1, 0, 4}}), 7, 1, 0, 0, 1, 0),
                Arguments.of("edge with four faces",
                        model(new int[][] {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {1, 0, 7}}), 9, 1, 0, 0,
                        2, 0),
                Arguments.of("repeated corner and zero area dropped",
                        model(new int[][] {{0, 1, 2}, {0, 0, 3}, {0, 1, 6}, {2, 1, 3}}), 5, 1, 2, 0,
                        0, 0),
                Arguments.of("object without usable faces dropped",
                        model(new int[][] {{0, 1, 2}}, new int[][] {{0, 1, 6}}, TETRAHEDRON), 9, 2,
                        1, 0, 0, 1),
                Arguments.of("objects sharing vertices keep separate edges",
                        model(TETRAHEDRON, TETRAHEDRON), 12, 2, 0, 0, 0, 0));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("meshes")
    void followsTheConventions(String name, Model model, int edges, int objects, int degenerate,
            int sameDirection, int nonManifold, int dropped) {
        CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
        SceneReport report = SceneBuilder.build(model, caller);
        assertEquals(edges + 1, caller.sceneEdges.length);
        assertEquals(objects, caller.sceneObjects.length);
        assertEquals(degenerate, report.degenerateFaces());
        assertEquals(sameDirection, report.sameDirectionUses());
        assertEquals(nonManifold, report.nonManifoldUses());
        assertEquals(dropped, report.droppedObjects());
        assertEquals(model.vertexCount(), caller.sceneVertices.length);
        for (int v = 0; v < model.vertexCount(); v++)
            assertEquals(
                    model.coordinate(v, 1), caller.sceneVertices[v].y, "vertices in file order");
        checkConventions(caller);
    }

    /** Every rule the plug-ins rely on, checked on a built scene. */
    static void checkConventions(CallerOfHiddenLineRemovalRoutine caller) {
        Edge[] edges = caller.sceneEdges;
        Edge placeholder = edges[0];
        assertEquals(-1, placeholder.point1idx);
        assertEquals(-1, placeholder.point2idx);
        assertNull(placeholder.face1);
        assertNull(placeholder.face2);
        int expectedLower = 1;
        for (VolumeObject o : caller.sceneObjects) {
            assertEquals(expectedLower, o.getLowerEdgeIdx(),
                    "edge ranges are contiguous and start after edge 0");
            int nextNew = o.getLowerEdgeIdx();
            Set<Integer> ids = new HashSet<>();
            int count = 0;
            for (Triangle t = o.triangles; t != null; t = t.nextElementInObject) {
                count++;
                assertTrue(ids.add(t.id), "triangle ids are unique within an object");
                int[] corners = {t.point1idx, t.point2idx, t.point3idx};
                int[] refs = {t.edge1idx, t.edge2idx, t.edge3idx};
                for (int k = 0; k < 3; k++) {
                    int ref = refs[k], e = Math.abs(ref);
                    assertNotEquals(0, ref, "edge references are never 0");
                    assertTrue(e >= o.getLowerEdgeIdx() && e <= o.getUpperEdgeIdx(),
                            "reference inside the object's range");
                    if (e == nextNew) nextNew++;
                    assertTrue(e < nextNew, "edges are numbered in order of first use");
                    int a = corners[k], b = corners[(k + 1) % 3];
                    Edge edge = edges[e];
                    if (ref > 0) {
                        assertEquals(a, edge.point1idx);
                        assertEquals(b, edge.point2idx);
                    } else {
                        assertEquals(b, edge.point1idx);
                        assertEquals(a, edge.point2idx);
                    }
                    if (edge.face1 == t) assertTrue(ref > 0, "face1 uses its edge as +e");
                    if (edge.face2 == t) assertTrue(ref < 0, "face2 uses its edge as -e");
                }
            }
            assertEquals(o.getNumTriangles(), count, "the chain holds every triangle");
            assertEquals(o.getUpperEdgeIdx() + 1, nextNew, "every edge of the range is used");
            for (int e = o.getLowerEdgeIdx(); e <= o.getUpperEdgeIdx(); e++)
                assertNotNull(edges[e].face1);
            expectedLower = o.getUpperEdgeIdx() + 1;
        }
        assertEquals(edges.length, expectedLower, "the last range ends at the last edge");
    }

    @Test
    void aSecondUseInTheSameDirectionKeepsItsSignButIsNoFace() {
        CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
        SceneBuilder.build(model(new int[][] {{0, 1, 2}, {0, 1, 3}}), caller);
        Triangle first = caller.sceneObjects[0].triangles, second = first.nextElementInObject;
        assertEquals(1, first.edge1idx);
        assertEquals(1, second.edge1idx);
        assertSame(first, caller.sceneEdges[1].face1);
        assertNull(caller.sceneEdges[1].face2);
        assertEquals(0, first.id);
        assertEquals(1, second.id);
    }

    @Test
    void aThirdFaceOnAnEdgeLeavesTheFirstTwo() {
        CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
        SceneBuilder.build(model(new int[][] {{0, 1, 2}, {1, 0, 3}, {1, 0, 4}}), caller);
        Triangle first = caller.sceneObjects[0].triangles, second = first.nextElementInObject,
                 third = second.nextElementInObject;
        assertSame(first, caller.sceneEdges[1].face1);
        assertSame(second, caller.sceneEdges[1].face2);
        assertEquals(-1, third.edge1idx);
    }

    static Stream<PluginLibrary> plugins() {
        return Scenes.builtPlugins();
    }

    @ParameterizedTest
    @MethodSource("plugins")
    void irregularScenesStillRunOnEveryPlugin(PluginLibrary plugin) {
        Model irregular = model(new int[][] {{0, 1, 2}, {0, 1, 3}},
                new int[][] {{0, 1, 2}, {1, 0, 3}, {1, 0, 4}, {0, 1, 7}},
                new int[][] {{0, 0, 3}, {0, 1, 6}, {2, 1, 3}}, TETRAHEDRON);
        Session s = Scenes.sessionWith(plugin, irregular, Scenes.obliqueView());
        assertEquals(0, s.run());
        assertTrue(s.result().lineCount() > 0);
    }
}
