package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** The fast SVG number form against the formatter it replaces. */
class SvgNumberTest {
    /** What the SVG writer wrote before: {@code %.6g} with trailing zeros removed. */
    private static String reference(double v) {
        String s = String.format(Locale.ROOT, "%.6g", v);
        if (s.contains("e")) return s;
        if (s.contains(".")) s = s.replaceAll("0+$", "").replaceAll("\\.$", "");
        return s.equals("-0") ? "0" : s;
    }

    private static void check(double v) {
        assertEquals(
                reference(v), SvgNumber.of(v), () -> "for " + v + " (" + Double.toString(v) + ")");
    }

    @ParameterizedTest
    @ValueSource(doubles = {0.0, -0.0, 1, -1, 10, 100, 0.5, 0.1, 123456, 1234567, 999999, 999999.5,
                         999999.4, 9.999995, 9.999994, 0.0001, 0.00009999995, 0.000099999994, 0.001,
                         1e-5, 1e6, 1e7, 1e100, 1e-100, 1.234565, 1.2345650000000001, 0.1234565,
                         12345.65, 123456.5, 0.30000001192092896, 1.5e-300, Double.MIN_VALUE,
                         Double.MAX_VALUE, Float.MAX_VALUE, Float.MIN_VALUE, Double.NaN,
                         Double.POSITIVE_INFINITY, Double.NEGATIVE_INFINITY, 2.5e-4, 100000.05,
                         0.000123456789})
    void chosenValuesMatch(double v) {
        check(v);
        check(-v);
    }

    @Test
    void widenedFloatsMatch() {
        SplittableRandom random = new SplittableRandom(7);
        for (int i = 0; i < 200_000; i++) {
            float f = Float.intBitsToFloat(random.nextInt());
            if (Float.isFinite(f)) check(f);
            check((float) ((random.nextDouble() - 0.5) * Math.pow(10, random.nextInt(-8, 9))));
        }
    }

    @Test
    void doublesAndDecimalTiesMatch() {
        SplittableRandom random = new SplittableRandom(11);
        for (int i = 0; i < 200_000; i++) {
            check(Double.longBitsToDouble(random.nextLong()));
            check((random.nextDouble() - 0.5) * Math.pow(10, random.nextInt(-8, 9)));
            // Seven significant digits ending in 5 or 9s: halfway and carrying cases.
            long digits = random.nextLong(1_000_000, 10_000_000) / 10 * 10
                    + (random.nextBoolean() ? 5 : 9);
            check(digits * Math.pow(10, random.nextInt(-12, 6)));
            check(Double.parseDouble(digits + "e" + random.nextInt(-12, 6)));
        }
    }

    /**
     * Where rounding in double arithmetic can part from rounding the shortest decimal form: next to
     * halfway points between six-digit values and next to powers of ten, as doubles and as floats.
     */
    @Test
    void neighboursOfHalfwayPointsAndPowersOfTenMatch() {
        SplittableRandom random = new SplittableRandom(13);
        List<Double> centres = new ArrayList<>();
        for (int e = -26; e <= 30; e++) centres.add(Double.parseDouble("1e" + e));
        for (int i = 0; i < 20_000; i++)
            centres.add(Double.parseDouble(
                    random.nextLong(100_000, 1_000_000) + "5e" + random.nextInt(-26, 26)));
        for (double c : centres) {
            double below = c, above = c;
            float belowF = (float) c, aboveF = (float) c;
            for (int k = 0; k < 4; k++) {
                for (double v : new double[] {below, above, belowF, aboveF}) {
                    check(v);
                    check(-v);
                }
                below = Math.nextDown(below);
                above = Math.nextUp(above);
                belowF = Math.nextDown(belowF);
                aboveF = Math.nextUp(aboveF);
            }
        }
    }
}
