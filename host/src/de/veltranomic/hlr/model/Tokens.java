package de.veltranomic.hlr.model;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/** Number parsing shared by the text formats, with errors that name the file and line. */
final class Tokens {
    private Tokens() {}

    /** The tokens between runs of ASCII white space, as {@code split("\\s+")} gives them, without a regex per line. */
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

    /** Removes a trailing comment that starts with {@code #}. */
    static String withoutComment(String line) {
        int hash = line.indexOf('#');
        return hash < 0 ? line : line.substring(0, hash);
    }

    /** How C libraries print the values that are not finite. */
    private static final Pattern NOT_FINITE = Pattern.compile("[+-]?(nan|inf|infinity)", Pattern.CASE_INSENSITIVE);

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

    static int integer(String token, String what, String file, int line) throws ModelException {
        try {
            return Integer.parseInt(token);
        } catch (NumberFormatException e) {
            throw ModelException.at(file, line, what + " '" + token + "' is not an integer");
        }
    }
}
