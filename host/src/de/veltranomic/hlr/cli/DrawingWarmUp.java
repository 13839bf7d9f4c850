package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.output.Sheet;
import de.veltranomic.hlr.plugin.RunResult;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.util.Arrays;

/**
 * Draws a small made-up drawing, thrown away, on a thread of its own while the plug-in runs. A
 * fresh JVM first interprets every loop that making and writing a drawing goes through, and
 * compiles it only once it has run a while: after this, the drawing of a large run finds them
 * compiled. The made-up lines lie on one another in places, as a mesh's do, so that cutting them
 * runs too. It is one thread, so that the plug-in keeps the other cores.
 */
final class DrawingWarmUp {
    /**
     * Segments of the made-up drawing: enough to have every loop compiled, fewer than would make
     * the drawing use other threads, and little garbage: a collection during the run holds up the
     * plug-in's every call into the host.
     */
    static final int SEGMENTS = 2500;
    /** The grid of the made-up mesh: cells per side. */
    private static final int SIDE = 20;

    private DrawingWarmUp() {}

    /** Starts drawing the made-up lines in the plug-in's kinds and the format, as a daemon. */
    static void start(String plugin, int code, OutputFormat format, Layout layout) {
        Thread thread = new Thread(new Drawer(plugin, code, format, layout), "hlr-warm-up");
        thread.setDaemon(true);
        thread.start();
    }

    /** The thread's work; a class of its own, as a lambda's first use costs a cold JVM time. */
    private record Drawer(String plugin, int code, OutputFormat format, Layout layout)
            implements Runnable {
        @Override
        public void run() {
            try {
                draw(plugin, code, format, layout);
            } catch (RuntimeException | Error e) {
                // Only time is lost: the real drawing goes its own way and says what fails there.
            }
        }
    }

    /**
     * Makes the drawing of the made-up lines and writes it to nothing, in a format whose text is
     * this program's own: the libraries behind the others may have something to say on their
     * first use.
     */
    static void draw(String plugin, int code, OutputFormat format, Layout layout) {
        RunResult lines = lines(plugin, code);
        Drawing drawing = Drawing.of(lines, null, false);
        if (format != OutputFormat.SVG && format != OutputFormat.DXF && format != OutputFormat.HPGL)
            return;
        try {
            format.write(OutputStream.nullOutputStream(), drawing,
                    Sheet.of(drawing, layout, format), layout);
        } catch (IOException e) {
            throw new UncheckedIOException(e); // cannot happen: nothing is written
        }
    }

    /**
     * The edges of a square mesh of triangles, each inner one twice as the triangles on either side
     * give it, and a few long lines along the grid lines that lie on many of them.
     */
    static RunResult lines(String plugin, int code) {
        float[] ends = new float[4 * SEGMENTS];
        int n = 0;
        for (int y = 0; y < SIDE && n < SEGMENTS; y++)
            for (int x = 0; x < SIDE && n < SEGMENTS; x++) {
                final float[][] corners = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
                for (int[] t : new int[][] {{0, 1, 2}, {0, 2, 3}})
                    for (int e = 0; e < 3 && n < SEGMENTS; e++, n++) {
                        final float[] a = corners[t[e]], b = corners[t[(e + 1) % 3]];
                        ends[4 * n] = a[0];
                        ends[4 * n + 1] = a[1];
                        ends[4 * n + 2] = b[0];
                        ends[4 * n + 3] = b[1];
                    }
            }
        for (int k = 0; n < SEGMENTS; k++, n++) {
            final float at = 0.5f + k % SIDE, from = -0.25f + k % 3;
            final boolean across = (k / SIDE) % 2 == 0;
            ends[4 * n] = across ? from : at;
            ends[4 * n + 1] = across ? at - 0.5f : from;
            ends[4 * n + 2] = across ? from + SIDE / 2f : at;
            ends[4 * n + 3] = across ? at - 0.5f : from + SIDE / 2f;
        }
        final int[] codes = new int[SEGMENTS];
        Arrays.fill(codes, code);
        return new RunResult(plugin, 0, ends, codes, new int[SEGMENTS], 0);
    }
}
