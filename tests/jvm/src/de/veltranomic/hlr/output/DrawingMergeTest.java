package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.plugin.RunResult;
import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Segments that lie on one another are drawn once: the first, or the heavier, keeps its length and
 * the other keeps the pieces beside it, ending where the first ends.
 */
class DrawingMergeTest {
    /** A 100-unit frame line keeps the tolerance at 0.01 in every case. */
    private static final float[] FRAME = {0, -50, 0, 50};

    /** The lines of an advanced plug-in run: code, then x1 y1 x2 y2, per line. */
    private static RunResult run(float[]... lines) {
        float[] c = new float[4 * lines.length];
        int[] codes = new int[lines.length];
        for (int i = 0; i < lines.length; i++) {
            codes[i] = (int) lines[i][0];
            System.arraycopy(lines[i], 1, c, 4 * i, 4);
        }
        return new RunResult("occludix", 0, c, codes, new int[lines.length], 0);
    }

    private static float[] line(int code, double x1, double y1, double x2, double y2) {
        return new float[] {code, (float) x1, (float) y1, (float) x2, (float) y2};
    }

    /** Every group as "LAYER: x1 y1 x2 y2; ...", the frame's own line left out. */
    private static List<String> drawn(Drawing d) {
        List<String> out = new ArrayList<>();
        for (Drawing.Group g : d.groups()) {
            StringBuilder s = new StringBuilder(g.kind().layer()).append(':');
            for (int i = 0; i < g.size(); i++) {
                float[] e = g.ends();
                if (e[4 * i] == FRAME[0] && e[4 * i + 1] == FRAME[1] && e[4 * i + 2] == FRAME[2]
                        && e[4 * i + 3] == FRAME[3])
                    continue;
                for (int k = 0; k < 4; k++) s.append(' ').append(text(e[4 * i + k]));
                s.append(';');
            }
            if (s.charAt(s.length() - 1) != ':') out.add(s.toString());
        }
        return out;
    }

    private static String text(float v) {
        return new BigDecimal(Float.toString(v)).stripTrailingZeros().toPlainString();
    }

    static Stream<Arguments> overlaps() {
        return Stream.of(Arguments.of("a repeated segment is drawn once",
                                 List.of(line(2, 0, 0, 2, 0), line(2, 0, 0, 2, 0)),
                                 List.of("CONTOUR: 0 0 2 0;")),
                Arguments.of("so is one repeated the other way round",
                        List.of(line(2, 0, 0, 2, 0), line(2, 2, 0, 0, 0)),
                        List.of("CONTOUR: 0 0 2 0;")),
                Arguments.of("a partial overlap keeps the piece beyond",
                        List.of(line(2, 0, 0, 2, 0), line(2, 1, 0, 3, 0)),
                        List.of("CONTOUR: 0 0 2 0; 2 0 3 0;")),
                Arguments.of("a shorter one inside a longer is dropped",
                        List.of(line(2, 0, 0, 3, 0), line(2, 1, 0, 2, 0)),
                        List.of("CONTOUR: 0 0 3 0;")),
                Arguments.of("a longer one over a shorter keeps both sides",
                        List.of(line(2, 1, 0, 2, 0), line(2, 3, 0, 0, 0)),
                        List.of("CONTOUR: 1 0 2 0; 3 0 2 0; 1 0 0 0;")),
                Arguments.of("two pieces leave the gap between them",
                        List.of(line(2, 1, 0, 2, 0), line(2, 3, 0, 4, 0), line(2, 0, 0, 5, 0)),
                        List.of("CONTOUR: 1 0 2 0; 3 0 4 0; 0 0 1 0; 2 0 3 0; 4 0 5 0;")),
                Arguments.of("crossing lines stay whole",
                        List.of(line(2, 0, 0, 2, 2), line(2, 0, 2, 2, 0)),
                        List.of("CONTOUR: 0 0 2 2; 0 2 2 0;")),
                Arguments.of("lines meeting end to end stay whole",
                        List.of(line(2, 0, 0, 2, 0), line(2, 2, 0, 4, 0)),
                        List.of("CONTOUR: 0 0 2 0; 2 0 4 0;")),
                Arguments.of("a line a tolerance's width off counts as the same",
                        List.of(line(2, 0, 0, 4, 0), line(2, 0, 0.009, 4, 0.009)),
                        List.of("CONTOUR: 0 0 4 0;")),
                Arguments.of("a line twice the tolerance off is another",
                        List.of(line(2, 0, 0, 4, 0), line(2, 0, 0.02, 4, 0.02)),
                        List.of("CONTOUR: 0 0 4 0; 0 0.02 4 0.02;")),
                Arguments.of("a slightly tilted copy within the tolerance counts",
                        List.of(line(2, 0, 0, 40, 0), line(2, 0, 0.008, 40, -0.008)),
                        List.of("CONTOUR: 0 0 40 0;")),
                Arguments.of("a short stub along a long line counts, whatever its own direction",
                        List.of(line(2, 0, 0, 40, 0), line(2, 10, 0.005, 10.04, -0.005)),
                        List.of("CONTOUR: 0 0 40 0;")),
                Arguments.of("what is left no longer than the tolerance goes",
                        List.of(line(2, 0, 0, 2, 0), line(2, 0, 0, 2.005, 0)),
                        List.of("CONTOUR: 0 0 2 0;")),
                Arguments.of("the heavier kind keeps its length, whatever came first",
                        List.of(line(4, 0, 0, 3, 0), line(2, 1, 0, 2, 0)),
                        List.of("MATERIAL: 0 0 1 0; 2 0 3 0;", "CONTOUR: 1 0 2 0;")),
                Arguments.of(
                        "what is left stays on its own line, not bent to the end of one barely on it",
                        List.of(line(2, 5.009, 1, 5.009, 3), line(4, 5, 0, 5, 2)),
                        List.of("MATERIAL: 5 0 5 1;", "CONTOUR: 5.009 1 5.009 3;")),
                Arguments.of("but joins the end of one on its line exactly",
                        List.of(line(2, 1, 0, 3, 0), line(4, 0, 0, 2, 0)),
                        List.of("MATERIAL: 0 0 1 0;", "CONTOUR: 1 0 3 0;")),
                Arguments.of("a kind left out takes no length from the others",
                        List.of(line(8, 0, 0, 3, 0), line(4, 0, 0, 3, 0)),
                        List.of("MATERIAL: 0 0 3 0;")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("overlaps")
    void segmentsLyingOnOneAnotherAreDrawnOnce(
            String name, List<float[]> lines, List<String> expected) {
        List<float[]> all = new ArrayList<>(lines);
        all.add(line(2, FRAME[0], FRAME[1], FRAME[2], FRAME[3]));
        assertEquals(expected, drawn(Drawing.of(run(all.toArray(new float[0][])), null, false)));
    }

    @Test
    void hiddenLinesKeepWhatNoDrawnLineCovers() {
        RunResult visible = run(line(2, 1, 0, 2, 0), line(4, 3, 0, 3.5, 0),
                line(2, FRAME[0], FRAME[1], FRAME[2], FRAME[3]));
        RunResult hidden = new RunResult("hidden", 0,
                new float[] {0, 0, 4, 0, 1, 0, 2, 0, 0, 0, 4, 0, 7, 7, 8, 8}, new int[4],
                new int[4], 0);
        assertEquals(List.of("HIDDEN: 0 0 1 0; 2 0 3 0; 3.5 0 4 0; 7 7 8 8;",
                             "MATERIAL: 3 0 3.5 0;", "CONTOUR: 1 0 2 0;"),
                drawn(Drawing.of(visible, hidden, false)));
    }

    @Test
    void aSquareDeliveredTwiceChainsIntoOneClosedLine() {
        float[][] square = {
                line(2, 0, 0, 1, 0), line(2, 1, 0, 1, 1), line(2, 1, 1, 0, 1), line(2, 0, 1, 0, 0)};
        List<float[]> twice = new ArrayList<>(List.of(square));
        for (float[] l : square) twice.add(line(2, l[3], l[4], l[1], l[2]));
        Drawing.Group g =
                Drawing.of(run(twice.toArray(new float[0][])), null, false).groups().get(0);
        Polylines.Chained c = Polylines.chain(g.ends(), g.size());
        assertEquals(1, c.lineCount());
        assertEquals(5, c.starts()[1], "four sides and back to the start");
    }
}
