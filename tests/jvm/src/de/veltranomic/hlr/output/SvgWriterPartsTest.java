package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.IOException;
import java.util.SplittableRandom;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The polylines formatted in parts on several threads make the text of the plain single pass, in
 * SVG, DXF and HP-GL.
 */
class SvgWriterPartsTest {
    /**
     * Segments on a small grid, so that lines share points across the parts and chain into
     * polylines of several points; some lines are whole polylines, some single segments.
     */
    private static float[] gridSegments(int count, long seed) {
        SplittableRandom random = new SplittableRandom(seed);
        float[] ends = new float[4 * count];
        for (int i = 0; i < count; i++) {
            int x = random.nextInt(40), y = random.nextInt(40);
            boolean across = random.nextBoolean();
            ends[4 * i] = x * 0.37f;
            ends[4 * i + 1] = y * 0.41f;
            ends[4 * i + 2] = (across ? x + 1 : x) * 0.37f;
            ends[4 * i + 3] = (across ? y : y + 1) * 0.41f;
        }
        return ends;
    }

    @ParameterizedTest
    @CsvSource({"1, 2", "2, 2", "3, 4", "500, 3", "5000, 4", "5000, 7"})
    void partsJoinToThePlainText(int segments, int parts) throws IOException {
        Polylines.Chained lines = Polylines.chain(gridSegments(segments, segments), segments);
        Sheet sheet = new Sheet(210, 297, true, 2.5, 12.25, 30.5, 0.5);
        StringBuilder plain = new StringBuilder();
        SvgWriter.polylines(lines, 0, lines.lineCount(), sheet, plain, null);
        assertEquals(plain.toString(), String.join("", SvgWriter.inParts(lines, sheet, parts)));
    }

    @ParameterizedTest
    @CsvSource({"1, 2", "2, 2", "3, 4", "500, 3", "5000, 4", "5000, 7"})
    void dxfPartsJoinToThePlainText(int segments, int parts) {
        Polylines.Chained lines = Polylines.chain(gridSegments(segments, segments), segments);
        Sheet sheet = new Sheet(210, 297, true, 2.5, 12.25, 30.5, 0.5);
        for (boolean dashed : new boolean[] {false, true}) {
            String plain =
                    String.join("", DxfWriter.inParts(lines, sheet, 0.1, "HIDDEN", dashed, 1));
            assertEquals(plain,
                    String.join("", DxfWriter.inParts(lines, sheet, 0.1, "HIDDEN", dashed, parts)));
        }
    }

    /**
     * Chains in an order, some backwards. Points closer than a plotter unit merge: at the smaller
     * scales short chains draw nothing, at the smallest none draws, and the pen stays where the
     * last drawn chain ended, or where it was.
     */
    @ParameterizedTest
    @CsvSource({"1, 2", "2, 2", "3, 4", "500, 3", "5000, 4", "5000, 7"})
    void hpglPartsJoinToThePlainTextAndPen(int segments, int parts) {
        Polylines.Chained lines = Polylines.chain(gridSegments(segments, segments), segments);
        SplittableRandom random = new SplittableRandom(segments);
        int[] order = new int[lines.lineCount()];
        for (int c = 0; c < order.length; c++) order[c] = random.nextBoolean() ? c : -c - 1;
        for (double scale : new double[] {2.5, 0.02, 1e-4}) {
            Sheet sheet = new Sheet(210, 297, true, scale, 12.25, 30.5, 0.5);
            assertEquals(HpglWriter.inParts(lines, order, sheet, 1).toString(),
                    HpglWriter.inParts(lines, order, sheet, parts).toString());
        }
    }
}
