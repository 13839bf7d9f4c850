package de.veltranomic.hlr.model;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** Numbers read from bytes against the String parsers they stand in for. */
class DecimalBytesTest {
    private static final String FILE = "m.obj";
    private static final int LINE = 7;

    /** The float's bits, or the message it is refused with. */
    private static String fromString(String token) {
        try {
            return Integer.toHexString(
                    Float.floatToRawIntBits(Tokens.coordinate(token, FILE, LINE)));
        } catch (ModelException e) {
            return e.getMessage();
        }
    }

    private static String fromBytes(String token) {
        // Padding around the token checks that only its own range is read.
        byte[] text = (" 9" + token + "9 ").getBytes(StandardCharsets.UTF_8);
        try {
            return Integer.toHexString(Float.floatToRawIntBits(
                    Tokens.coordinate(text, 2, text.length - 2, FILE, LINE)));
        } catch (ModelException e) {
            return e.getMessage();
        }
    }

    private static String integerFromString(String token) {
        try {
            return Integer.toString(Tokens.integer(token, "vertex index", FILE, LINE));
        } catch (ModelException e) {
            return e.getMessage();
        }
    }

    private static String integerFromBytes(String token) {
        byte[] text = ("7" + token + "7").getBytes(StandardCharsets.UTF_8);
        try {
            return Integer.toString(
                    Tokens.integer(text, 1, text.length - 1, "vertex index", FILE, LINE));
        } catch (ModelException e) {
            return e.getMessage();
        }
    }

    private static void assertSameFloat(String token) {
        assertEquals(fromString(token), fromBytes(token), token);
        byte[] bytes = token.getBytes(StandardCharsets.UTF_8);
        float fast = DecimalBytes.toFloat(bytes, 0, bytes.length);
        if (!Float.isNaN(fast))
            assertEquals(Float.floatToRawIntBits(Float.parseFloat(token)),
                    Float.floatToRawIntBits(fast), token);
    }

    /** Random floats printed the ways model writers print them. */
    private static List<String> printedFloats(SplittableRandom random) {
        List<String> tokens = new ArrayList<>();
        for (int i = 0; i < 40_000; i++) {
            float f = switch (i % 4) {
                case 0 -> Float.intBitsToFloat(random.nextInt());
                case 1 -> (float) random.nextDouble(-1, 1);
                case 2 ->
                    (float) (random.nextDouble(-1, 1) * Math.pow(10, random.nextInt(-12, 13)));
                default ->
                    random.nextInt(-20_000_000, 20_000_000)
                            / (float) Math.pow(10, random.nextInt(0, 12));
            };
            tokens.add(Float.toString(f));
            tokens.add(String.format(Locale.ROOT, "%.7g", f));
            tokens.add(String.format(Locale.ROOT, "%e", f));
            tokens.add(String.format(Locale.ROOT, "%." + random.nextInt(0, 12) + "f", f));
            tokens.add(String.format(Locale.ROOT, "%." + random.nextInt(0, 20) + "E", f));
        }
        return tokens;
    }

    /**
     * Integer mantissas and decimal exponents around the limits of the exact path, in odd
     * spellings.
     */
    private static List<String> nearTheLimits(SplittableRandom random) {
        List<String> tokens = new ArrayList<>();
        String[] signs = {"", "-", "+"};
        for (int i = 0; i < 40_000; i++) {
            long mantissa = switch (i % 3) {
                case 0 -> (1 << 24) + random.nextInt(-3, 4);
                case 1 -> random.nextLong(1, 1L << 26);
                default -> random.nextLong(1, 1000);
            };
            int exponent = random.nextInt(-13, 14);
            String digits =
                    "0".repeat(random.nextInt(0, 3)) + mantissa + "0".repeat(random.nextInt(0, 3));
            int point = random.nextInt(0, digits.length() + 1);
            String number = i % 5 == 0 ? digits
                                       : digits.substring(0, point) + "." + digits.substring(point);
            String sign = signs[random.nextInt(3)];
            tokens.add(sign + number + (i % 2 == 0 ? "e" + exponent : "E+" + exponent));
            tokens.add(sign + number);
        }
        return tokens;
    }

    /** Short strings of the characters numbers are made of, most of them malformed. */
    private static List<String> scrambled(SplittableRandom random) {
        String alphabet = "0123456789.-+eE";
        List<String> tokens = new ArrayList<>();
        for (int i = 0; i < 40_000; i++) {
            StringBuilder token = new StringBuilder();
            for (int n = random.nextInt(1, 10); n > 0; n--)
                token.append(alphabet.charAt(random.nextInt(alphabet.length())));
            tokens.add(token.toString());
        }
        return tokens;
    }

    @Test
    void randomTokensGiveTheSameFloatOrTheSameMessage() {
        SplittableRandom random = new SplittableRandom(20261231);
        for (String token : printedFloats(random)) assertSameFloat(token);
        for (String token : nearTheLimits(random)) assertSameFloat(token);
        for (String token : scrambled(random)) assertSameFloat(token);
    }

    @ParameterizedTest
    @ValueSource(
            strings = {"-0", "0", "+0", "-0.0", "0.0", "-.0e5", "0e999999999", "-0e-999999",
                    "000000000000000000000001", "1.00000000000000000000", "16777215", "16777216",
                    "16777217", "167772150000e-4", "1e10", "1e11", "1e-10", "1e-11", "9.999999e-11",
                    "3.4028235e38", "3.4028236e38", "1e39", "1.4e-45", "7e-46", "1e-50", "1.", ".5",
                    "-.5", ".", "-", "+", "e5", "1e", "1e+", "1e-", "1.5f", "2d", "0x1p3", "1_0",
                    "1e5.0", "1..2", "--1", "NaN", "-nan", "Infinity", "-INF", "infinity", "١٢",
                    "\u0001"
                            + "1",
                    "1\u0000", "99999999999999999999999", "0.1", "0.2", "0.3",
                    "1e0000000000000000000000001"})
    void oddTokensGiveTheSameFloatOrTheSameMessage(String token) {
        assertSameFloat(token);
    }

    @ParameterizedTest
    @ValueSource(strings = {"-0.037830", "0.127940", "1.5", "-12", "6.0e-3", "2.5E+2", "0.000123",
                         "1234567", "-0"})
    void plainCoordinatesAreReadWithoutTheStringParser(String token) {
        byte[] bytes = token.getBytes(StandardCharsets.US_ASCII);
        assertFalse(Float.isNaN(DecimalBytes.toFloat(bytes, 0, bytes.length)), token);
    }

    @ParameterizedTest
    @ValueSource(strings = {"0", "-0", "7", "-7", "+7", "007", "999999999", "-999999999",
                         "1000000000", "2147483647", "2147483648", "-2147483648", "-2147483649",
                         "99999999999", "", "-", "+", "1-", "1.0", "1e3", "١٢", " 1", "x"})
    void integersGiveTheSameValueOrTheSameMessage(String token) {
        assertEquals(integerFromString(token), integerFromBytes(token), token);
    }

    @Test
    void randomIntegersGiveTheSameValueOrTheSameMessage() {
        SplittableRandom random = new SplittableRandom(31);
        String alphabet = "0123456789-+";
        for (int i = 0; i < 40_000; i++) {
            StringBuilder token = new StringBuilder();
            for (int n = random.nextInt(1, 12); n > 0; n--)
                token.append(alphabet.charAt(random.nextInt(i % 2 == 0 ? 10 : alphabet.length())));
            assertEquals(integerFromString(token.toString()), integerFromBytes(token.toString()),
                    token.toString());
        }
    }
}
