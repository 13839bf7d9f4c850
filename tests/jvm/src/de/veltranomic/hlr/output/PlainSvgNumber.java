package de.veltranomic.hlr.output;

/**
 * The SVG number form as it was written before numbers went straight into bytes: each through its
 * own char array and String. The plain reference of {@link SvgNumber}, where {@code %.6g} is too
 * slow for millions of cases.
 */
final class PlainSvgNumber {
    private static final int DIGITS = 6;
    /** Powers of ten that doubles hold exactly. */
    private static final double[] POWERS = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
            1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    /**
     * How close to a halfway point the arithmetic stays trusted, in units of the last kept digit.
     */
    private static final double MARGIN = 1e-6;

    private PlainSvgNumber() {}

    static String of(double v) {
        if (v == 0) return "0";
        if (!Double.isFinite(v)) return Double.toString(v);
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
                char[] digits = new char[DIGITS];
                for (int i = DIGITS - 1; i >= 0; i--, kept /= 10)
                    digits[i] = (char) ('0' + kept % 10);
                return format(v < 0, digits, DIGITS, exponent);
            }
        }
        return fromShortest(v);
    }

    /** Rounds the shortest decimal form of {@code v}. */
    private static String fromShortest(double v) {
        String shortest = Double.toString(Math.abs(v));
        char[] digits = new char[shortest.length()];
        int count = 0, pointAt = -1, exponent = 0;
        for (int i = 0; i < shortest.length(); i++) {
            char c = shortest.charAt(i);
            if (c == '.') {
                pointAt = count;
            } else if (c == 'E') {
                exponent = Integer.parseInt(shortest, i + 1, shortest.length(), 10);
                break;
            } else if (c != '0' || count > 0) {
                digits[count++] = c;
            } else if (pointAt >= 0) {
                exponent--; // a leading zero after the point
            }
        }
        // The value is 0.d1d2d3... times ten to the power of decimalExponent.
        int decimalExponent = (pointAt < 0 ? count : pointAt) + exponent;
        if (count > DIGITS) {
            boolean up = digits[DIGITS] >= '5';
            count = DIGITS;
            if (up) count = roundUp(digits, count);
            if (count == 0) {
                digits[0] = '1';
                count = 1;
                decimalExponent++;
            }
        }
        return format(v < 0, digits, count, decimalExponent);
    }

    /** The text of 0.digits times ten to the power of decimalExponent, with at most six digits. */
    private static String format(boolean negative, char[] digits, int count, int decimalExponent) {
        while (count > 1 && digits[count - 1] == '0') count--;
        StringBuilder out = new StringBuilder(16);
        if (negative) out.append('-');
        int scientific = decimalExponent - 1;
        if (scientific < -4 || scientific >= DIGITS)
            return exponential(out, digits, count, scientific);
        if (decimalExponent <= 0) {
            out.append("0.");
            for (int i = decimalExponent; i < 0; i++) out.append('0');
            return out.append(digits, 0, count).toString();
        }
        for (int i = 0; i < Math.max(count, decimalExponent); i++) {
            if (i == decimalExponent) out.append('.');
            out.append(i < count ? digits[i] : '0');
        }
        return out.toString();
    }

    /**
     * Adds one in the last of {@code count} digits; returns the digits left, 0 when all carried.
     */
    private static int roundUp(char[] digits, int count) {
        for (int i = count - 1; i >= 0; i--) {
            if (digits[i] != '9') {
                digits[i]++;
                return count;
            }
            digits[i] = '0';
        }
        return 0;
    }

    /** The exponential form keeps all six digits, as {@code %.6g} writes it. */
    private static String exponential(StringBuilder out, char[] digits, int count, int exponent) {
        out.append(digits[0]).append('.');
        for (int i = 1; i < DIGITS; i++) out.append(i < count ? digits[i] : '0');
        out.append(exponent < 0 ? "e-" : "e+");
        int e = Math.abs(exponent);
        if (e < 10) out.append('0');
        return out.append(e).toString();
    }
}
