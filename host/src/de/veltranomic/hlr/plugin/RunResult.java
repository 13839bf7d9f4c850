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

    /** The lines whose entry in {@code drop} is false; all lines when the lengths differ. */
    public RunResult without(boolean[] drop) {
        if (drop.length != lineCount()) return this;
        int kept = 0;
        for (boolean d : drop) kept += d ? 0 : 1;
        float[] c = new float[4 * kept];
        int[] k = new int[kept], o = new int[kept];
        int j = 0;
        for (int i = 0; i < drop.length; i++) {
            if (drop[i]) continue;
            System.arraycopy(coordinates, 4 * i, c, 4 * j, 4);
            k[j] = codes[i];
            o[j++] = objects[i];
        }
        return new RunResult(plugin, status, c, k, o, seconds);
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
