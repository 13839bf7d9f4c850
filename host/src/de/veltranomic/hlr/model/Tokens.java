package de.veltranomic.hlr.model;

import java.util.regex.Pattern;

/** Number parsing shared by the text formats, with errors that name the file and line. */
final class Tokens {
    private Tokens() {}

    static String[] split(String line) {
        String trimmed = line.strip();
        return trimmed.isEmpty() ? new String[0] : trimmed.split("\\s+");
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
            value = NOT_FINITE.matcher(token).matches() ? Float.NaN : Float.parseFloat(token);
        } catch (NumberFormatException e) {
            throw ModelException.at(file, line, "'" + token + "' is not a number");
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
