package de.veltranomic.hlr.plugin;

/** The six options a plug-in reads from its caller, with the caller's defaults. */
public record SceneOptions(boolean flipNormals, boolean checkPenetrations, boolean cullBackfaces,
        double smoothingAngle, double minPolySize, double minLineLength) {
    public static final SceneOptions DEFAULTS = new SceneOptions(false, false, true, 0.0, 0.0, 0.0);
}
