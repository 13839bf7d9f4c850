package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The fast SVG number form against {@code %.6g}, and the bytes written in place against the plain
 * formatter of one String per number.
 */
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

    /** Where the bytes go: after a filler, so that a write that starts or ends wrong shows. */
    private static final int AT = 5;
    private static final byte FILLER = '#';

    /**
     * {@link SvgNumber#write} of {@code v} and of {@code -v} in the middle of a buffer: the plain
     * formatter's text, within the longest length, and not one byte around it touched.
     */
    private static void checkBytes(double v, byte[] buffer) {
        for (double w : new double[] {v, -v}) {
            Arrays.fill(buffer, FILLER);
            final int end = SvgNumber.write(w, buffer, AT);
            final String expected = PlainSvgNumber.of(w);
            assertEquals(expected,
                    new String(buffer, AT, Math.max(0, end - AT), StandardCharsets.US_ASCII),
                    () -> "for " + w + " (" + Double.toString(w) + ")");
            assertTrue(end - AT <= SvgNumber.MAX_LENGTH, expected);
            for (int i = 0; i < buffer.length; i++) {
                final int at = i;
                if (i < AT || i >= end)
                    assertEquals(FILLER, buffer[i], () -> "byte " + at + " for " + w);
            }
        }
    }

    private static byte[] buffer() {
        return new byte[AT + SvgNumber.MAX_LENGTH + 3];
    }

    @Test
    void bytesOfChosenValuesAreThePlainTexts() {
        byte[] buffer = buffer();
        for (double v : new double[] {0.0, 1, 0.5, 999999.5, 9.999995, 0.00009999995, 1e-5, 1e6,
                     1e100, 1e-100, 1.5e-300, Double.MIN_VALUE, Double.MIN_NORMAL, Double.MAX_VALUE,
                     Float.MAX_VALUE, Float.MIN_VALUE, Double.NaN, Double.POSITIVE_INFINITY,
                     -1.23456e-308, 1e-308, 9.999995e-100, 9.999995e99, 123456.5, 1234565,
                     0.000123456, 0.1, 10, 100000, 100000.5, 1e5, 0.0001, 0.00010000005})
            checkBytes(v, buffer);
    }

    /**
     * Every float that differs from a power of ten, from a halfway point between six-digit values
     * or from a carry into a new digit by a few thousand units in the last place, at every
     * magnitude floats have, and the same neighbourhoods of the doubles next to them.
     */
    @Test
    void bytesOfFloatsAroundPowersOfTenAndHalfwayPointsAreThePlainTexts() {
        byte[] buffer = buffer();
        SplittableRandom random = new SplittableRandom(17);
        List<Double> centres = new ArrayList<>();
        for (int e = -46; e <= 39; e++) {
            centres.add(Double.parseDouble("1e" + e));
            centres.add(Double.parseDouble("9.999995e" + e));
            centres.add(Double.parseDouble(random.nextLong(100_000, 1_000_000) + "5e" + (e - 6)));
        }
        for (double c : centres) {
            float below = (float) c, above = below;
            double belowD = c, aboveD = c;
            for (int k = 0; k < 2_000; k++) {
                checkBytes(below, buffer);
                checkBytes(above, buffer);
                checkBytes(belowD, buffer);
                checkBytes(aboveD, buffer);
                below = Math.nextDown(below);
                above = Math.nextUp(above);
                belowD = Math.nextDown(belowD);
                aboveD = Math.nextUp(aboveD);
            }
        }
    }

    /** Floats of every bit pattern at a stride, and random doubles and drawing coordinates. */
    @Test
    void bytesOfFloatsAcrossAllPatternsAreThePlainTexts() {
        byte[] buffer = buffer();
        for (long bits = 0; bits <= 0xffffffffL; bits += 2_053)
            checkBytes(Float.intBitsToFloat((int) bits), buffer);
        SplittableRandom random = new SplittableRandom(19);
        for (int i = 0; i < 400_000; i++) {
            checkBytes(Double.longBitsToDouble(random.nextLong()), buffer);
            // A paper coordinate: a float scaled and moved in double arithmetic.
            float f = (float) ((random.nextDouble() - 0.5) * Math.pow(10, random.nextInt(-6, 7)));
            checkBytes(2.834645669291339 * f + 105.000001, buffer);
        }
    }
}
