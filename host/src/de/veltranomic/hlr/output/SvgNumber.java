package de.veltranomic.hlr.output;

import java.nio.charset.StandardCharsets;

/**
 * Numbers in SVG files: six significant digits without trailing zeros, as {@code %.6g} rounds
 * them (half up on the shortest decimal form of the double), exponential form below 1e-4 and from
 * 1e6 on. A drawing has millions of numbers, so they are written as ASCII straight into the
 * file's bytes, with nothing allocated on the way.
 *
 * <p>Most values are rounded in double arithmetic: the shortest decimal form and the value itself
 * agree far beyond the seventh digit, so they round alike unless the value lies next to a
 * halfway point. Those, and values of extreme magnitude, go through the shortest decimal form.
 */
final class SvgNumber {
    /** The longest text of a number: "-1.23456e-308". */
    static final int MAX_LENGTH = 13;
    private static final int DIGITS = 6;
    /** The kept digits of a value as one number of six digits: 100000 to 999999. */
    private static final int SIX_DIGITS = 100_000;
    /** Powers of ten that doubles hold exactly. */
    private static final double[] POWERS = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
            1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    /**
     * How close to a halfway point the arithmetic stays trusted, in units of the last kept digit.
     */
    private static final double MARGIN = 1e-6;

    private SvgNumber() {}

    static String of(double v) {
        byte[] text = new byte[MAX_LENGTH];
        return new String(text, 0, write(v, text, 0), StandardCharsets.US_ASCII);
    }

    /**
     * Writes the text of {@code v} at {@code at}, which has room for {@link #MAX_LENGTH} bytes;
     * returns where it ends.
     */
    static int write(double v, byte[] to, int at) {
        if (v == 0) {
            to[at] = '0';
            return at + 1;
        }
        if (!Double.isFinite(v)) return ascii(Double.toString(v), to, at);
        final double a = Math.abs(v);
        // a = 0.d1d2d3... times ten to the power of decimalExponent, with d1 not 0.
        final int decimalExponent = (int) Math.floor(Math.log10(a)) + 1;
        final int shift = DIGITS - decimalExponent;
        if (shift >= -16 && shift <= 22) {
            // d1...d6.d7d8..., rounded once
            final double scaled = shift >= 0 ? a * POWERS[shift] : a / POWERS[-shift];
            final double whole = Math.floor(scaled), fraction = scaled - whole;
            if (whole >= 100_000 && whole < 1_000_000 && Math.abs(fraction - 0.5) > MARGIN) {
                int kept = (int) whole + (fraction > 0.5 ? 1 : 0);
                int exponent = decimalExponent;
                if (kept == 1_000_000) {
                    kept = 100_000;
                    exponent++;
                }
                return format(v < 0, kept, exponent, to, at);
            }
        }
        return fromShortest(v, to, at);
    }

    /** Rounds the shortest decimal form of {@code v}. */
    private static int fromShortest(double v, byte[] to, int at) {
        String shortest = Double.toString(Math.abs(v));
        int kept = 0, count = 0, pointAt = -1, exponent = 0;
        boolean up = false;
        for (int i = 0; i < shortest.length(); i++) {
            char c = shortest.charAt(i);
            if (c == '.') {
                pointAt = count;
            } else if (c == 'E') {
                exponent = Integer.parseInt(shortest, i + 1, shortest.length(), 10);
                break;
            } else if (c != '0' || count > 0) {
                if (count < DIGITS)
                    kept = 10 * kept + (c - '0');
                else if (count == DIGITS)
                    up = c >= '5';
                count++;
            } else if (pointAt >= 0) {
                exponent--; // a leading zero after the point
            }
        }
        // The value is 0.d1d2d3... times ten to the power of decimalExponent.
        int decimalExponent = (pointAt < 0 ? count : pointAt) + exponent;
        for (int k = count; k < DIGITS; k++) kept *= 10;
        if (up && ++kept == 10 * SIX_DIGITS) {
            kept = SIX_DIGITS;
            decimalExponent++;
        }
        return format(v < 0, kept, decimalExponent, to, at);
    }

    /**
     * Writes 0.d1...d6 times ten to the power of decimalExponent, where {@code kept} holds d1 to
     * d6; trailing zeros go except in the exponential form, which keeps all six digits, as
     * {@code %.6g} writes it.
     */
    private static int format(boolean negative, int kept, int decimalExponent, byte[] to, int at) {
        if (negative) to[at++] = '-';
        final int scientific = decimalExponent - 1;
        if (scientific < -4 || scientific >= DIGITS) {
            to[at] = (byte) ('0' + kept / SIX_DIGITS);
            to[at + 1] = '.';
            digits(kept % SIX_DIGITS, DIGITS - 1, to, at + 2);
            at += DIGITS + 1;
            to[at++] = 'e';
            to[at++] = (byte) (scientific < 0 ? '-' : '+');
            int e = Math.abs(scientific);
            if (e >= 100) {
                to[at++] = (byte) ('0' + e / 100);
                e %= 100;
            }
            to[at] = (byte) ('0' + e / 10);
            to[at + 1] = (byte) ('0' + e % 10);
            return at + 2;
        }
        int count = DIGITS;
        while (count > 1 && kept % 10 == 0) {
            kept /= 10;
            count--;
        }
        if (decimalExponent <= 0) {
            to[at++] = '0';
            to[at++] = '.';
            for (int i = decimalExponent; i < 0; i++) to[at++] = '0';
            digits(kept, count, to, at);
            return at + count;
        }
        if (count <= decimalExponent) {
            // A whole number: the digits, then zeros up to the point.
            digits(kept, count, to, at);
            at += count;
            for (int i = count; i < decimalExponent; i++) to[at++] = '0';
            return at;
        }
        // The whole digits, the point, the fraction's digits.
        digits(kept, count, to, at + 1);
        for (int i = 0; i < decimalExponent; i++) to[at + i] = to[at + i + 1];
        to[at + decimalExponent] = '.';
        return at + count + 1;
    }

    /** Writes the {@code count} last decimal digits of {@code n}, zeros included, at {@code at}. */
    private static void digits(int n, int count, byte[] to, int at) {
        for (int i = at + count - 1; i >= at; i--, n /= 10) to[i] = (byte) ('0' + n % 10);
    }

    private static int ascii(String s, byte[] to, int at) {
        for (int i = 0; i < s.length(); i++) to[at++] = (byte) s.charAt(i);
        return at;
    }
}
