package de.veltranomic.tarnwick;

import javax.vecmath.Matrix4d;
import javax.vecmath.Point3f;

/** The scene and options handed to a hidden-line plug-in, and the progress bar it drives. */
public class CallerOfHiddenLineRemovalRoutine {
    public Matrix4d sceneTransformation = new Matrix4d(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    public Matrix4d sceneProjection = new Matrix4d(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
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

    public native void initHiddenLineRemoval();

    public native int runHiddenLineRemoval();

    public native void cancelHiddenLineRemoval();

    public void setProgressBarMessage(String message) {}

    public void setMaxValueOfProgressBar(int max) {}

    public void setProgressBarValue(int value) {}
}
