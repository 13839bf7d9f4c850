package de.veltranomic.tarnwick;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.plugin.ProgressListener;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.plugin.SceneOptions;
import de.veltranomic.hlr.plugin.SceneReport;
import de.veltranomic.hlr.plugin.Session;
import javax.vecmath.Matrix4d;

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
