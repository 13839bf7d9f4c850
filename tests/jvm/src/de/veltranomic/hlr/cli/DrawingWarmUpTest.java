package de.veltranomic.hlr.cli;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.Layout;
import de.veltranomic.hlr.output.OutputFormat;
import de.veltranomic.hlr.output.Sheet;
import de.veltranomic.hlr.plugin.RunResult;
import de.veltranomic.hlr.util.Alongside;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.EnumSource;

/**
 * The made-up drawing that compiles the drawing's loops while a plug-in runs goes through them all,
 * and a real drawing made while it runs is the one made without it.
 */
class DrawingWarmUpTest {
    @Test
    void madeUpLinesAreCutAndChained() {
        RunResult lines = DrawingWarmUp.lines("flatproj", 2);
        Drawing drawing = Drawing.of(lines, null, false);
        int drawn = 0;
        for (Drawing.Group g : drawing.groups()) drawn += g.size();
        // Some lines are dropped or cut, and most are kept: both ways through the cover run.
        assertTrue(drawn > DrawingWarmUp.SEGMENTS / 4 && drawn < DrawingWarmUp.SEGMENTS,
                drawn + " of " + DrawingWarmUp.SEGMENTS + " segments drawn");
    }

    @ParameterizedTest
    @EnumSource(value = OutputFormat.class, names = {"SVG", "DXF", "HPGL", "PNG", "PDF"})
    void drawingWhileWarmingUpIsTheSame(OutputFormat format) throws Exception {
        // Large enough that the drawing uses its other threads as well.
        RunResult lines = mesh(new SplittableRandom(8), 60);
        byte[] alone = written(lines, format);
        byte[][] during = new byte[1][];
        Alongside.run("test-warm-up", 4, part -> {
            if (part == 0)
                during[0] = written(lines, format);
            else
                DrawingWarmUp.draw(lines.plugin(), 2, format, Layout.DEFAULT);
        });
        if (format == OutputFormat.PDF) {
            // The document's ID differs from run to run.
            assertEquals(withoutId(alone), withoutId(during[0]));
        } else {
            assertArrayEquals(alone, during[0]);
        }
    }

    private static byte[] written(RunResult lines, OutputFormat format) {
        Drawing drawing = Drawing.of(lines, null, false);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try {
            format.write(out, drawing, Sheet.of(drawing, Layout.DEFAULT, format), Layout.DEFAULT);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        return out.toByteArray();
    }

    private static String withoutId(byte[] pdf) {
        return new String(pdf, StandardCharsets.ISO_8859_1)
                .replaceAll("/ID \\[<[0-9A-Fa-f]*> <[0-9A-Fa-f]*>\\]", "");
    }

    /** The edges of a jittered triangle grid, inner ones twice, in two kinds. */
    private static RunResult mesh(SplittableRandom r, int side) {
        float[] p = new float[2 * (side + 1) * (side + 1)];
        for (int k = 0; k < p.length; k++)
            p[k] = (float) ((k % 2 == 0 ? (k / 2) % (side + 1) : (k / 2) / (side + 1))
                    + 0.3 * r.nextDouble());
        final int count = 6 * side * side;
        float[] ends = new float[4 * count];
        int[] codes = new int[count], objects = new int[count];
        int n = 0;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                int a = y * (side + 1) + x, b = a + 1, c = a + side + 1, d = c + 1;
                for (int[] t : new int[][] {{a, b, d}, {a, d, c}})
                    for (int e = 0; e < 3; e++, n++) {
                        int u = t[e], v = t[(e + 1) % 3];
                        ends[4 * n] = p[2 * u];
                        ends[4 * n + 1] = p[2 * u + 1];
                        ends[4 * n + 2] = p[2 * v];
                        ends[4 * n + 3] = p[2 * v + 1];
                        codes[n] = e == 2 ? 2 : 4;
                    }
            }
        return new RunResult("edgewalk", 0, ends, codes, objects, 0);
    }
}
