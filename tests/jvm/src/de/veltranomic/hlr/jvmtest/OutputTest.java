package de.veltranomic.hlr.jvmtest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import de.veltranomic.hlr.output.Drawing;
import de.veltranomic.hlr.output.LineKind;
import de.veltranomic.hlr.output.Polylines;
import de.veltranomic.hlr.plugin.RunResult;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/** How delivered lines become drawings: kinds, filtering, painting order and chaining. */
class OutputTest {
    private static RunResult result(String plugin, int... codes) {
        float[] c = new float[4 * codes.length];
        for (int i = 0; i < codes.length; i++) {
            c[4 * i + 2] = i + 1;
            c[4 * i + 3] = 1;
        }
        return new RunResult(plugin, 0, c, codes, new int[codes.length], 0);
    }

    private static List<String> layers(Drawing d) {
        return d.groups().stream().map(g -> g.kind().layer() + ":" + g.size()).toList();
    }

    static Stream<Arguments> drawings() {
        return Stream.of(Arguments.of("occludix", false, new int[] {8, 2, 4, 8, 5},
                                 List.of("BOUNDARY:1", "MATERIAL:1", "CONTOUR:1")),
                Arguments.of("occludix", true, new int[] {8, 2, 4, 8},
                        List.of("INNER:2", "MATERIAL:1", "CONTOUR:1")),
                Arguments.of("edgewalk", false, new int[] {4, 8, 2, 10},
                        List.of("NEGATIVE:1", "EDGE:1", "CONTOUR:1")),
                Arguments.of("edgewalk", true, new int[] {8}, List.of("FLAT:1")),
                Arguments.of("flatproj", false, new int[] {1, 12, 8, 1},
                        List.of("COLOUR_1:2", "COLOUR_12:1", "COLOUR_8:1")));
    }

    @ParameterizedTest(name = "{0} all={1}")
    @MethodSource("drawings")
    void groupsByKindDropsAuxiliaryLinesAndPaintsContoursLast(
            String plugin, boolean all, int[] codes, List<String> layers) {
        assertEquals(layers, layers(Drawing.of(result(plugin, codes), null, all)));
    }

    @Test
    void hiddenLinesComeFirstAndDashedAndKeepOnlyWhatNoVisibleLineCovers() {
        // The first hidden line is the visible one; the second runs elsewhere.
        Drawing d = Drawing.of(result("occludix", 2), result("flatproj", 1, 12), false);
        assertEquals(List.of("HIDDEN:1", "CONTOUR:1"), layers(d));
        assertEquals(LineKind.HIDDEN, d.groups().get(0).kind());
        assertEquals(true, d.groups().get(0).kind().dashed());
    }

    /** The polylines of segments given as x1, y1, x2, y2 each. */
    private static List<float[]> chain(float... ends) {
        Polylines.Chained c = Polylines.chain(ends, ends.length / 4);
        List<float[]> lines = new ArrayList<>();
        for (int k = 0; k < c.lineCount(); k++) {
            float[] line = new float[2 * (c.starts()[k + 1] - c.starts()[k])];
            for (int i = 0; i < line.length / 2; i++) {
                int p = c.path()[c.starts()[k] + i];
                line[2 * i] = c.xy()[2 * p];
                line[2 * i + 1] = c.xy()[2 * p + 1];
            }
            lines.add(line);
        }
        return lines;
    }

    @Test
    void chainsSegmentsThatMeetEndToEndInEitherDirection() {
        List<float[]> lines = chain(1, 0, 2, 0, 0, 0, 1, 0, 2, 0, 2, 1, 5, 5, 6, 6, 3, 1, 2, 1);
        assertEquals(2, lines.size());
        assertArrayEquals(new float[] {0, 0, 1, 0, 2, 0, 2, 1, 3, 1}, lines.get(0));
        assertArrayEquals(new float[] {5, 5, 6, 6}, lines.get(1));
    }

    @Test
    void aJunctionOfThreeUsesEverySegmentOnce() {
        float[] s = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, -0.0f, 1, 5, 5};
        int points = 0;
        for (float[] line : chain(s)) points += line.length / 2 - 1;
        assertEquals(4, points, "each segment appears in exactly one polyline");
        assertEquals(2, chain(s).size());
    }
}
