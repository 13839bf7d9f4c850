package de.veltranomic.tarnwick;

import de.veltranomic.hlr.plugin.ProgressListener;
import javax.vecmath.Matrix4d;
import javax.vecmath.Point3f;

/** The scene and options handed to a hidden-line plug-in, and the progress bar it drives. */
public class CallerOfHiddenLineRemovalRoutine {
    public Matrix4d sceneTransformation = identity();
    public Matrix4d sceneProjection = identity();
    public Point3f[] sceneVertices = new Point3f[0];
    public Edge[] sceneEdges = new Edge[0];
    public VolumeObject[] sceneObjects = new VolumeObject[0];
    public VisibleLine2DArray visibleLines = new VisibleLine2DArray();

    public boolean flipNormals = false;
    public boolean checkPenetrations = false;
    public boolean cullBackfaces = true;
    public double smoothingAngle = 0.0;
    public double minPolySize = 0.0;
    public double minLineLength = 0.0;

    private volatile ProgressListener progress = ProgressListener.NONE;
    // The plug-ins make no exception checks, so nothing may be thrown back into them.
    private Throwable listenerFailure;

    public native void initHiddenLineRemoval();

    public native int runHiddenLineRemoval();

    public native void cancelHiddenLineRemoval();

    public void setProgressListener(ProgressListener listener) {
        progress = listener == null ? ProgressListener.NONE : listener;
    }

    public void setProgressBarMessage(String message) {
        try {
            progress.message(message);
        } catch (RuntimeException | Error e) {
            listenerFailed(e);
        }
    }

    public void setMaxValueOfProgressBar(int max) {
        try {
            progress.maximum(max);
        } catch (RuntimeException | Error e) {
            listenerFailed(e);
        }
    }

    public void setProgressBarValue(int value) {
        try {
            progress.value(value);
        } catch (RuntimeException | Error e) {
            listenerFailed(e);
        }
    }

    /**
     * The first exception the progress listener threw since the last call, or null. A listener
     * that throws is detached for the rest of the run; the run itself goes on.
     */
    public synchronized Throwable takeListenerFailure() {
        Throwable failure = listenerFailure;
        listenerFailure = null;
        return failure;
    }

    private synchronized void listenerFailed(Throwable e) {
        if (listenerFailure == null) listenerFailure = e;
        progress = ProgressListener.NONE;
    }

    private static Matrix4d identity() {
        Matrix4d m = new Matrix4d();
        m.setIdentity();
        return m;
    }
}
