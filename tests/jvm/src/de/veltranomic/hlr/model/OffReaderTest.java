package de.veltranomic.hlr.model;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;

/** The byte-reading OFF reader against the String-per-line reader it replaced. */
class OffReaderTest {
    private static final String[] GAPS = {" ", " ", "\t", "  ", "\u000B", "\f"};
    private static final String[] ENDS = {"\n", "\r\n", "\r"};
    private static final String[] ODD = {
            "-1", "x", "1.5", "nan", "1e39", "\u00A01", "7\u2003", "+2", "99999999999", "#"};

    private final SplittableRandom random = new SplittableRandom(1231);

    private boolean rarely() {
        return random.nextInt(150) == 0;
    }

    private String gap() {
        return GAPS[random.nextInt(GAPS.length)];
    }

    private String odd(String usual) {
        return rarely() ? ODD[random.nextInt(ODD.length)] : usual;
    }

    private String coordinate() {
        float f = (float) random.nextDouble(-10, 10);
        return odd(switch (random.nextInt(3)) {
            case 0 -> Float.toString(f);
            case 1 -> String.format(Locale.ROOT, "%.6f", f);
            default -> String.format(Locale.ROOT, "%e", f);
        });
    }

    /**
     * A file with the counts on the keyword's line or the next, comments, blank lines and some
     * mistakes.
     */
    private byte[] file() {
        String end = ENDS[random.nextInt(ENDS.length)];
        int vertices = random.nextInt(3, 9);
        int faces = random.nextInt(1, 6);
        StringBuilder s = new StringBuilder();
        if (random.nextInt(4) == 0) s.append("# made by hand").append(end).append(end);
        s.append(odd("OFF"));
        String counts = odd(Integer.toString(vertices))
                + (random.nextInt(40) == 0 ? "" : gap() + odd(Integer.toString(faces)))
                + (random.nextBoolean() ? gap() + "0" : "");
        s.append(random.nextBoolean() ? gap() + counts : end + counts).append(end);
        for (int v = 0; v < vertices; v++) {
            if (random.nextInt(10) == 0) s.append(gap()).append(end);
            s.append(coordinate()).append(gap()).append(coordinate());
            if (!rarely()) s.append(gap()).append(coordinate());
            s.append(random.nextInt(8) == 0 ? " # v" + v : "").append(end);
        }
        for (int f = 0; f < faces; f++) {
            int n = random.nextInt(3, 6);
            s.append(odd(Integer.toString(n)));
            for (int k = rarely() ? 1 : 0; k < n; k++)
                s.append(gap()).append(
                        odd(Integer.toString(random.nextInt(vertices + (rarely() ? 2 : 0)))));
            s.append(random.nextInt(6) == 0 ? " 0.5 0.5 0.5" : "").append(end);
        }
        String text = s.toString();
        return (rarely() ? text.substring(0, random.nextInt(text.length())) : text)
                .getBytes(StandardCharsets.UTF_8);
    }

    @Test
    void generatedFilesReadAsBefore() throws Exception {
        int read = 0;
        int refused = 0;
        for (int i = 0; i < 3000; i++) {
            byte[] data = file();
            String before = ReadOutcome.of(LineOffReader::read, data);
            assertEquals(before, ReadOutcome.of(OffReader::read, data),
                    new String(data, StandardCharsets.UTF_8));
            if (before.startsWith("refused: "))
                refused++;
            else
                read++;
        }
        // Both kinds must be common, or the comparison says little.
        assertTrue(read > 600 && refused > 600, read + " read, " + refused + " refused");
    }
}
