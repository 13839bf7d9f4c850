package de.veltranomic.hlr.model;

/**
 * The plain decimal forms of numbers, parsed straight from ASCII bytes where the result is known
 * to equal the JDK's parsers; everything else is left to them.
 */
final class DecimalBytes {
    private DecimalBytes() {}

    /** What {@link #toInt} gives for a token it leaves to {@link Integer#parseInt}. */
    static final int NOT_PLAIN = Integer.MIN_VALUE;

    // Every power up to 10^10 is an exact float (5^10 < 2^24), like every integer below 2^24, so
    // one float multiplication or division of the two rounds correctly, as Float.parseFloat does.
    private static final float[] POWERS_OF_TEN = {
            1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    private static final long EXACT_FLOAT_INTEGERS = 1L << 24;
    private static final long MANTISSA_LIMIT = 100_000_000_000_000_000L;
    private static final int EXPONENT_LIMIT = 100_000;

    /**
     * The float of a sign, digits with at most one point and an optional exponent, or NaN when
     * the token has another form or its value is not computed exactly here.
     */
    static float toFloat(byte[] text, int from, int to) {
        int i = from;
        boolean negative = false;
        if (i < to && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        long mantissa = 0;
        int exponent = 0;
        int digits = 0;
        int point = -1;
        for (; i < to; i++) {
            int d = text[i] - '0';
            if (d >= 0 && d <= 9) {
                if (mantissa >= MANTISSA_LIMIT) return Float.NaN;
                mantissa = 10 * mantissa + d;
                digits++;
            } else if (text[i] == '.' && point < 0) {
                point = digits;
            } else {
                break;
            }
        }
        if (digits == 0) return Float.NaN;
        if (point >= 0) exponent = point - digits;
        if (i < to && (text[i] == 'e' || text[i] == 'E')) {
            int power = exponentAt(text, i + 1, to);
            if (power == NOT_PLAIN) return Float.NaN;
            exponent += power;
        } else if (i != to) {
            return Float.NaN;
        }
        if (mantissa == 0) return negative ? -0.0f : 0.0f;
        // Trailing zeros only matter when the digits are too many for the exact path.
        for (; mantissa >= EXACT_FLOAT_INTEGERS && mantissa % 10 == 0; mantissa /= 10) exponent++;
        if (mantissa >= EXACT_FLOAT_INTEGERS || Math.abs(exponent) >= POWERS_OF_TEN.length)
            return Float.NaN;
        float value = exponent < 0 ? mantissa / POWERS_OF_TEN[-exponent]
                                   : mantissa * POWERS_OF_TEN[exponent];
        return negative ? -value : value;
    }

    /** The signed decimal exponent from {@code from} to the token's end, or {@link #NOT_PLAIN}. */
    private static int exponentAt(byte[] text, int from, int to) {
        int i = from;
        boolean down = false;
        if (i < to && (text[i] == '-' || text[i] == '+')) down = text[i++] == '-';
        if (i == to) return NOT_PLAIN;
        int power = 0;
        for (; i < to; i++) {
            int d = text[i] - '0';
            if (d < 0 || d > 9 || power >= EXPONENT_LIMIT) return NOT_PLAIN;
            power = 10 * power + d;
        }
        return down ? -power : power;
    }

    /** The int of up to nine digits with an optional '-', or {@link #NOT_PLAIN}. */
    static int toInt(byte[] text, int from, int to) {
        boolean negative = from < to && text[from] == '-';
        int i = negative ? from + 1 : from;
        if (to - i < 1 || to - i > 9) return NOT_PLAIN;
        int value = 0;
        for (; i < to; i++) {
            int d = text[i] - '0';
            if (d < 0 || d > 9) return NOT_PLAIN;
            value = 10 * value + d;
        }
        return negative ? -value : value;
    }
}
