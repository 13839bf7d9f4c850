package de.veltranomic.hlr.model;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/** Tokens and numbers of the text formats, with errors that name the file and line. */
final class Tokens {
    private Tokens() {}

    /**
     * The tokens between runs of ASCII white space, as {@code split("\\s+")} gives them, without a
     * regex per line.
     */
    static String[] split(String line) {
        String trimmed = line.strip();
        List<String> tokens = new ArrayList<>();
        int start = -1;
        for (int i = 0; i <= trimmed.length(); i++) {
            boolean gap = i == trimmed.length() || isAsciiSpace(trimmed.charAt(i));
            if (gap && start >= 0) {
                tokens.add(trimmed.substring(start, i));
                start = -1;
            } else if (!gap && start < 0) {
                start = i;
            }
        }
        return tokens.toArray(new String[0]);
    }

    private static boolean isAsciiSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\u000B' || c == '\f' || c == '\r';
    }

    /** How C libraries print the values that are not finite. */
    private static final Pattern NOT_FINITE =
            Pattern.compile("[+-]?(nan|inf|infinity)", Pattern.CASE_INSENSITIVE);

    static float coordinate(String token, String file, int line) throws ModelException {
        float value;
        try {
            value = Float.parseFloat(token);
        } catch (NumberFormatException e) {
            if (!NOT_FINITE.matcher(token).matches())
                throw ModelException.at(file, line, "'" + token + "' is not a number");
            value = Float.NaN;
        }
        // Float.parseFloat also takes "NaN", "Infinity" and values beyond the float range.
        if (!Float.isFinite(value))
            throw ModelException.at(file, line, "coordinate '" + token + "' is not a finite float");
        return value;
    }

    /**
     * The coordinate in UTF-8 bytes {@code from} to {@code to}, as {@link #coordinate(String,
     * String, int)} reads their text.
     */
    static float coordinate(byte[] text, int from, int to, String file, int line)
            throws ModelException {
        float value = DecimalBytes.toFloat(text, from, to);
        return Float.isNaN(value) ? coordinate(string(text, from, to), file, line) : value;
    }

    /**
     * The integer in UTF-8 bytes {@code from} to {@code to}, as {@link #integer(String, String,
     * String, int)} reads their text.
     */
    static int integer(byte[] text, int from, int to, String what, String file, int line)
            throws ModelException {
        int value = DecimalBytes.toInt(text, from, to);
        return value == DecimalBytes.NOT_PLAIN ? integer(string(text, from, to), what, file, line)
                                               : value;
    }

    private static String string(byte[] text, int from, int to) {
        return new String(text, from, to - from, StandardCharsets.UTF_8);
    }

    static int integer(String token, String what, String file, int line) throws ModelException {
        try {
            return Integer.parseInt(token);
        } catch (NumberFormatException e) {
            throw ModelException.at(file, line, what + " '" + token + "' is not an integer");
        }
    }
}
