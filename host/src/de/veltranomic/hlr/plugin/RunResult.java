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
}
