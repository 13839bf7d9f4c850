package de.veltranomic.hlr.output;

/**
 * Numbers in SVG files: six significant digits without trailing zeros, as {@code %.6g} rounds
 * them (half up on the shortest decimal form of the double), exponential form below 1e-4 and from
 * 1e6 on. A drawing has millions of numbers, and the formatter spends microseconds on each.
 */
final class SvgNumber {
    private static final int DIGITS = 6;

    private SvgNumber() {}

    static String of(double v) {
        if (v == 0) return "0";
        if (!Double.isFinite(v)) return Double.toString(v);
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
        while (count > 1 && digits[count - 1] == '0') count--;
        StringBuilder out = new StringBuilder(16);
        if (v < 0) out.append('-');
        int scientific = decimalExponent - 1;
        if (scientific < -4 || scientific >= DIGITS) return exponential(out, digits, count, scientific);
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

    /** Adds one in the last of {@code count} digits; returns the digits left, 0 when all carried. */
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
