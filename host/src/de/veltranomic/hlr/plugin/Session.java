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
    SceneReport setScene(Model model, double[] transformation, double[] projection, SceneOptions options);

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
}
