package de.veltranomic.tarnwick;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneEdges;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import java.util.ArrayList;
import java.util.List;
import javax.vecmath.Matrix4d;
import javax.vecmath.Point3f;

/**
 * A caller object bound to one plug-in library. The library is loaded from this class, so that a
 * class loader of its own can give every plug-in its own copy of the host classes.
 */
public final class PluginSession implements Session {
    private final String name;
    private final CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
    private List<String> objectNames = List.of();
    private int status = 0;
    private double seconds = 0;

    private PluginSession(String name) {
        this.name = name;
    }

    /**
     * Loads the library (once per class loader) and opens a session on it.
     *
     * @param name the plug-in's command-line name, which its results carry
     */
    public static Session open(String library, String name) {
        System.loadLibrary(library);
        return new PluginSession(name);
    }

    @Override
    public String plugin() {
        return name;
    }

    @Override
    public SceneReport setScene(
            Model model, double[] transformation, double[] projection, SceneOptions options) {
        List<String> names = new ArrayList<>();
        SceneReport report = SceneBuilder.build(model, caller, names);
        objectNames = List.copyOf(names);
        caller.sceneTransformation = new Matrix4d(transformation);
        caller.sceneProjection = new Matrix4d(projection);
        caller.flipNormals = options.flipNormals();
        caller.checkPenetrations = options.checkPenetrations();
        caller.cullBackfaces = options.cullBackfaces();
        caller.smoothingAngle = options.smoothingAngle();
        caller.minPolySize = options.minPolySize();
        caller.minLineLength = options.minLineLength();
        return report;
    }

    @Override
    public float[] edgeEnds() {
        Edge[] edges = caller.sceneEdges;
        float[] ends = new float[edges.length < 2 ? 0 : 6 * (edges.length - 1)];
        int k = 0;
        for (int e = 1; e < edges.length; e++) {
            Point3f a = caller.sceneVertices[edges[e].point1idx],
                    b = caller.sceneVertices[edges[e].point2idx];
            ends[k++] = a.x;
            ends[k++] = a.y;
            ends[k++] = a.z;
            ends[k++] = b.x;
            ends[k++] = b.y;
            ends[k++] = b.z;
        }
        return ends;
    }

    @Override
    public float[] edgeEndBox() {
        Edge[] edges = caller.sceneEdges;
        if (edges.length < 2) return null;
        float[] box = {Float.MAX_VALUE, Float.MAX_VALUE, Float.MAX_VALUE, -Float.MAX_VALUE,
                -Float.MAX_VALUE, -Float.MAX_VALUE};
        for (int e = 1; e < edges.length; e++) {
            include(box, caller.sceneVertices[edges[e].point1idx]);
            include(box, caller.sceneVertices[edges[e].point2idx]);
        }
        return box;
    }

    private static void include(float[] box, Point3f p) {
        box[0] = Math.min(box[0], p.x);
        box[1] = Math.min(box[1], p.y);
        box[2] = Math.min(box[2], p.z);
        box[3] = Math.max(box[3], p.x);
        box[4] = Math.max(box[4], p.y);
        box[5] = Math.max(box[5], p.z);
    }

    @Override
    public SceneEdges sceneEdges() {
        Point3f[] points = caller.sceneVertices;
        float[] vertices = new float[3 * points.length];
        for (int v = 0; v < points.length; v++) {
            vertices[3 * v] = points[v].x;
            vertices[3 * v + 1] = points[v].y;
            vertices[3 * v + 2] = points[v].z;
        }
        final int count = Math.max(0, caller.sceneEdges.length - 1);
        int[] ends = new int[2 * count], faces = new int[6 * count], objects = new int[count];
        for (int e = 1; e <= count; e++) {
            Edge edge = caller.sceneEdges[e];
            ends[2 * e - 2] = edge.point1idx;
            ends[2 * e - 1] = edge.point2idx;
            corners(edge.face1, faces, 6 * (e - 1));
            corners(edge.face2, faces, 6 * (e - 1) + 3);
        }
        for (int k = 0; k < caller.sceneObjects.length; k++) {
            VolumeObject o = caller.sceneObjects[k];
            for (int e = Math.max(1, o.getLowerEdgeIdx());
                    e <= Math.min(count, o.getUpperEdgeIdx()); e++)
                objects[e - 1] = k;
        }
        return new SceneEdges(vertices, ends, faces, objects, objectNames);
    }

    private static void corners(Triangle t, int[] faces, int at) {
        faces[at] = t == null ? -1 : t.point1idx;
        faces[at + 1] = t == null ? -1 : t.point2idx;
        faces[at + 2] = t == null ? -1 : t.point3idx;
    }

    @Override
    public int attachedElements() {
        int attached = 0;
        for (Edge e : caller.sceneEdges)
            if (e != null && e.moreInfoPtr != 0) attached++;
        for (VolumeObject o : caller.sceneObjects) {
            if (o.moreInfoPtr != 0) attached++;
            for (Triangle t = o.triangles; t != null; t = t.nextElementInObject)
                if (t.moreInfoPtr != 0) attached++;
        }
        return attached;
    }

    @Override
    public void setProgressListener(ProgressListener listener) {
        caller.setProgressListener(listener);
    }

    @Override
    public void init() {
        caller.initHiddenLineRemoval();
    }

    @Override
    public int run() {
        caller.visibleLines.clear();
        long start = System.nanoTime();
        status = caller.runHiddenLineRemoval();
        seconds = (System.nanoTime() - start) / 1e9;
        Throwable failure = caller.takeListenerFailure();
        if (failure instanceof RuntimeException e) throw e;
        if (failure instanceof Error e) throw e;
        return status;
    }

    @Override
    public void cancel() {
        caller.cancelHiddenLineRemoval();
    }

    @Override
    public void releaseScene() {
        caller.sceneVertices = new Point3f[0];
        caller.sceneEdges = new Edge[0];
        caller.sceneObjects = new VolumeObject[0];
        caller.visibleLines = new VisibleLine2DArray();
        objectNames = List.of();
    }

    @Override
    public RunResult result() {
        return resultOf(caller.visibleLines);
    }

    @Override
    public RunResult takeResult() {
        VisibleLine2DArray lines = caller.visibleLines;
        releaseScene();
        return resultOf(lines);
    }

    private RunResult resultOf(VisibleLine2DArray lines) {
        return new RunResult(name, status, lines.coordinates(), lines.lineCodes(),
                lines.objectIndices(), seconds);
    }
}
