package de.veltranomic.tarnwick;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import javax.vecmath.Matrix4d;
import javax.vecmath.Point3f;

/**
 * A caller object bound to one plug-in library. The library is loaded from this class, so that a
 * class loader of its own can give every plug-in its own copy of the host classes.
 */
public final class PluginSession implements Session {
    private final String name;
    private final CallerOfHiddenLineRemovalRoutine caller = new CallerOfHiddenLineRemovalRoutine();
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
    public SceneReport setScene(Model model, double[] transformation, double[] projection, SceneOptions options) {
        SceneReport report = SceneBuilder.build(model, caller);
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
        for (int e = 1; e < edges.length; e++)
            for (int p : new int[] {edges[e].point1idx, edges[e].point2idx}) {
                Point3f v = caller.sceneVertices[p];
                ends[k++] = v.x;
                ends[k++] = v.y;
                ends[k++] = v.z;
            }
        return ends;
    }

    @Override
    public boolean[] flatEdgesInObjectOrder() {
        int count = 0;
        for (VolumeObject o : caller.sceneObjects) count += Math.max(0, o.getUpperEdgeIdx() - o.getLowerEdgeIdx() + 1);
        boolean[] flat = new boolean[count];
        int k = 0;
        for (VolumeObject o : caller.sceneObjects)
            for (int e = o.getLowerEdgeIdx(); e <= o.getUpperEdgeIdx(); e++) flat[k++] = isFlat(caller.sceneEdges[e]);
        return flat;
    }

    private boolean isFlat(Edge edge) {
        if (edge.face1 == null || edge.face2 == null) return false;
        double[] a = normal(edge.face1), b = normal(edge.face2);
        double cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2], cz = a[0] * b[1] - a[1] * b[0];
        double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        // Parallel within float rounding and facing the same way.
        return dot > 0 && Math.sqrt(cx * cx + cy * cy + cz * cz) <= 1e-6 * dot;
    }

    private double[] normal(Triangle t) {
        Point3f p = caller.sceneVertices[t.point1idx], q = caller.sceneVertices[t.point2idx],
                r = caller.sceneVertices[t.point3idx];
        double ux = q.x - (double) p.x, uy = q.y - (double) p.y, uz = q.z - (double) p.z;
        double vx = r.x - (double) p.x, vy = r.y - (double) p.y, vz = r.z - (double) p.z;
        return new double[] {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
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
    public RunResult result() {
        VisibleLine2DArray lines = caller.visibleLines;
        return new RunResult(name, status, lines.coordinates(), lines.lineCodes(), lines.objectIndices(), seconds);
    }
}
