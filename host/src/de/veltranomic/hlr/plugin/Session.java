package de.veltranomic.hlr.plugin;

import de.veltranomic.hlr.model.Model;

/** One loaded plug-in and the caller object it runs on. */
public interface Session {
    String plugin();

    /**
     * Replaces the caller's scene.
     *
     * @param transformation the view transformation, row-major (view to scene)
     * @param projection the projection applied after it, row-major
     */
    SceneReport setScene(
            Model model, double[] transformation, double[] projection, SceneOptions options);

    /** The host coordinates of the end points of edges 1 and up, x y z after each other. */
    float[] edgeEnds();

    /**
     * {@link DrawingFrame#box} of {@link #edgeEnds}, found without listing them: the lowest x, y
     * and z, then the highest; null for no edge.
     */
    float[] edgeEndBox();

    /** The scene's edges and the faces beside them, as the last {@link #setScene} built them. */
    SceneEdges sceneEdges();

    /** How many edges, triangles and volume objects hold a non-zero {@code moreInfoPtr}. */
    int attachedElements();

    void setProgressListener(ProgressListener listener);

    void init();

    /**
     * Runs the plug-in on the calling thread; the delivered lines are kept for {@link #result}. An
     * exception of the progress listener is rethrown here once the plug-in has returned.
     */
    int run();

    /** Asks the running plug-in to stop; safe from any thread. */
    void cancel();

    RunResult result();

    /**
     * Lets go of the scene and of the delivered lines (the caller holds them by {@link #result}
     * by now); the session then holds an empty scene.
     */
    void releaseScene();

    /**
     * The run's result, after letting go of the scene and of the delivered lines as {@link
     * #releaseScene} does: the scene's memory is free before the lines are copied out of the
     * session.
     */
    RunResult takeResult();
}
