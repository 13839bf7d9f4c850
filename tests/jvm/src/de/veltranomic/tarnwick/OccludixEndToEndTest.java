package de.veltranomic.tarnwick;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.HashMap;
import java.util.Map;
import javax.vecmath.Matrix4d;
import javax.vecmath.Point3f;
import org.junit.jupiter.api.Test;

/**
 * Loads the advanced plug-in into a real JVM and draws one turned box through the host's caller
 * class itself, with no session or class loader of the host in between.
 */
class OccludixEndToEndTest {
    private static int[][] boxTriangles = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5},
            {0, 5, 4}, {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};

    static CallerOfHiddenLineRemovalRoutine boxScene() {
        CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
        caller.sceneVertices = new Point3f[8];
        for (int i = 0; i < 8; ++i)
            caller.sceneVertices[i] = new Point3f((i & 1) * 2, (i >> 1) & 1, (i >> 2) & 1);
        Triangle[] triangles = new Triangle[12];
        Map<Long, Integer> edgeOf = new HashMap<>();
        java.util.List<Edge> edges = new java.util.ArrayList<>();
        edges.add(new Edge()); // edge 0 is never an edge
        for (int t = 0; t < 12; ++t) {
            Triangle tri = new Triangle();
            tri.id = t;
            int[] p = boxTriangles[t];
            tri.point1idx = p[0];
            tri.point2idx = p[1];
            tri.point3idx = p[2];
            int[] refs = new int[3];
            for (int k = 0; k < 3; ++k) {
                int a = p[k], b = p[(k + 1) % 3];
                long key = Math.min(a, b) * 100L + Math.max(a, b);
                Integer e = edgeOf.get(key);
                if (e == null) {
                    Edge edge = new Edge();
                    edge.point1idx = a;
                    edge.point2idx = b;
                    edge.face1 = tri;
                    edges.add(edge);
                    e = edges.size() - 1;
                    edgeOf.put(key, e);
                    refs[k] = e;
                } else {
                    edges.get(e).face2 = tri;
                    refs[k] = -e;
                }
            }
            tri.edge1idx = refs[0];
            tri.edge2idx = refs[1];
            tri.edge3idx = refs[2];
            triangles[t] = tri;
            if (t > 0) triangles[t - 1].nextElementInObject = tri;
        }
        caller.sceneEdges = edges.toArray(new Edge[0]);
        VolumeObject box = new VolumeObject();
        box.triangles = triangles[0];
        box.lowerEdgeIdx = 1;
        box.upperEdgeIdx = edges.size() - 1;
        box.numTriangles = 12;
        caller.sceneObjects = new VolumeObject[] {box};
        double c = Math.cos(0.6), n = Math.sin(0.6);
        caller.sceneTransformation =
                new Matrix4d(c, 0, n, 0, n * n, c, -n * c, 0, -n * c, n, c * c, 0, 0, 0, 0, 1);
        caller.smoothingAngle = 30;
        return caller;
    }

    @Test
    void drawsATurnedBox() {
        System.loadLibrary("Occludix");
        CallerOfHiddenLineRemovalRoutine caller = boxScene();
        caller.initHiddenLineRemoval();
        int status = caller.runHiddenLineRemoval();
        int lines = caller.visibleLines.getNumLines();
        assertEquals(0, status);
        // Three material and six contour lines, and the inner lines of three faces.
        assertTrue(lines >= 9, lines + " lines");
        caller.cancelHiddenLineRemoval(); // no run is active: nothing happens
    }
}
