package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.SplittableRandom;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The polylines formatted in parts on several threads make the text of the plain single pass, in
 * SVG, DXF and HP-GL; SVG's bytes are the text of one String per number.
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

    /**
     * The polyline elements as they were written before the bytes: each number a String of the
     * plain formatter, each point's text kept once, all in one StringBuilder.
     */
    private static String plainPolylines(Polylines.Chained lines, Sheet sheet) {
        float[] xy = lines.xy();
        int[] path = lines.path(), starts = lines.starts();
        String[] pointTexts = new String[xy.length];
        StringBuilder text = new StringBuilder();
        for (int line = 0; line < lines.lineCount(); line++) {
            text.append("<polyline points=\"");
            for (int i = starts[line]; i < starts[line + 1]; i++) {
                if (i > starts[line]) text.append(' ');
                final int p = path[i];
                if (pointTexts[2 * p] == null) {
                    pointTexts[2 * p] = PlainSvgNumber.of(sheet.x(xy[2 * p]));
                    pointTexts[2 * p + 1] =
                            PlainSvgNumber.of(sheet.height() - sheet.y(xy[2 * p + 1]));
                }
                text.append(pointTexts[2 * p]).append(',').append(pointTexts[2 * p + 1]);
            }
            text.append("\"/>\n");
        }
        return text.toString();
    }

    /** All the lines in one pass, written in chunks to a stream. */
    private static String streamed(Polylines.Chained lines, Sheet sheet) throws IOException {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        SvgWriter.polylines(lines, 0, lines.lineCount(), sheet, new AsciiText(16), out);
        return out.toString(StandardCharsets.US_ASCII);
    }

    /**
     * On sheets that put the points at every magnitude of number form (whole, fractions, tiny,
     * exponential, negative), and past several chunks of the stream.
     */
    @ParameterizedTest
    @CsvSource({"1, 2.5, 12.25", "500, 2.5, 12.25", "5000, 2.5, 12.25", "3000, 1e-7, 0",
            "3000, 3e5, -7e5", "3000, 1e9, 1e-3", "3000, -1.5, 0.0001", "20000, 0.37, 1e-5"})
    void bytesAreThePlainText(int segments, double scale, double offset) throws IOException {
        Polylines.Chained lines = Polylines.chain(gridSegments(segments, segments), segments);
        Sheet sheet = new Sheet(210, 297, true, scale, offset, -offset, 0.5);
        assertEquals(plainPolylines(lines, sheet), streamed(lines, sheet));
    }

    @ParameterizedTest
    @CsvSource({"1, 2", "2, 2", "3, 4", "500, 3", "5000, 4", "5000, 7"})
    void partsJoinToThePlainText(int segments, int parts) throws IOException {
        Polylines.Chained lines = Polylines.chain(gridSegments(segments, segments), segments);
        Sheet sheet = new Sheet(210, 297, true, 2.5, 12.25, 30.5, 0.5);
        StringBuilder joined = new StringBuilder();
        for (AsciiText part : SvgWriter.inParts(lines, sheet, parts)) joined.append(part);
        assertEquals(streamed(lines, sheet), joined.toString());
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
