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
    private static final float[] POWERS_OF_TEN = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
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
        for (; i < to && isDigit(text[i]); i++, digits++) {
            if (mantissa >= MANTISSA_LIMIT) return Float.NaN;
            mantissa = 10 * mantissa + (text[i] - '0');
        }
        if (i < to && text[i] == '.') {
            for (i++; i < to && isDigit(text[i]); i++, digits++, exponent--) {
                if (mantissa >= MANTISSA_LIMIT) return Float.NaN;
                mantissa = 10 * mantissa + (text[i] - '0');
            }
        }
        if (digits == 0) return Float.NaN;
        if (i < to && (text[i] == 'e' || text[i] == 'E')) {
            i++;
            boolean down = false;
            if (i < to && (text[i] == '-' || text[i] == '+')) down = text[i++] == '-';
            int start = i;
            int power = 0;
            for (; i < to && isDigit(text[i]); i++) {
                if (power >= EXPONENT_LIMIT) return Float.NaN;
                power = 10 * power + (text[i] - '0');
            }
            if (i == start) return Float.NaN;
            exponent += down ? -power : power;
        }
        if (i != to) return Float.NaN;
        if (mantissa == 0) return negative ? -0.0f : 0.0f;
        for (; mantissa % 10 == 0; mantissa /= 10) exponent++;
        if (mantissa >= EXACT_FLOAT_INTEGERS || Math.abs(exponent) >= POWERS_OF_TEN.length) return Float.NaN;
        float value = exponent < 0 ? mantissa / POWERS_OF_TEN[-exponent] : mantissa * POWERS_OF_TEN[exponent];
        return negative ? -value : value;
    }

    /** The int of up to nine digits with an optional '-', or {@link #NOT_PLAIN}. */
    static int toInt(byte[] text, int from, int to) {
        boolean negative = from < to && text[from] == '-';
        int i = negative ? from + 1 : from;
        if (to - i < 1 || to - i > 9) return NOT_PLAIN;
        int value = 0;
        for (; i < to; i++) {
            if (!isDigit(text[i])) return NOT_PLAIN;
            value = 10 * value + (text[i] - '0');
        }
        return negative ? -value : value;
    }

    private static boolean isDigit(byte b) {
        return b >= '0' && b <= '9';
    }
}
