package de.veltranomic.hlr.plugin;

/**
 * The outcome of one plug-in run: its status and the lines it delivered, in delivery order.
 *
 * @param coordinates four floats per line: x1, y1, x2, y2
 */
public record RunResult(String plugin, int status, float[] coordinates, int[] codes, int[] objects,
        double seconds) {
    public int lineCount() {
        return codes.length;
    }

    /** The same lines moved into another plug-in's drawing frame. */
    public RunResult inFrame(DrawingFrame frame) {
        float[] moved = new float[coordinates.length];
        for (int i = 0; i < moved.length; i += 2) {
            moved[i] = frame.x(coordinates[i]);
            moved[i + 1] = frame.y(coordinates[i + 1]);
        }
        return new RunResult(plugin, status, moved, codes, objects, seconds);
    }
}
