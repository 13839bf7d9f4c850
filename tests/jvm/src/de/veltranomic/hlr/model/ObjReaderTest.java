package de.veltranomic.hlr.model;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.SplittableRandom;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The byte-reading OBJ reader against the String-per-line reader it replaced, reading the whole
 * file itself and with parts of it read ahead on other threads.
 */
class ObjReaderTest {
    private static String read(byte[] data) throws Exception {
        return ReadOutcome.of(ObjReader::read, data);
    }

    /** Parts that cut the small files of these tests at lines all over them. */
    private static final int[] PARTS = {1, 2, 3, 5};

    private static void assertReadInPartsAsBefore(byte[] data, String before) throws Exception {
        for (int parts : PARTS)
            assertEquals(before, ReadOutcome.of((d, file) -> ObjReader.read(d, file, parts), data),
                    parts + " parts: " + new String(data, StandardCharsets.UTF_8));
    }

    private static String readAsBefore(byte[] data) throws Exception {
        return ReadOutcome.of(LineObjReader::read, data);
    }

    private static final String QUAD = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

    @ParameterizedTest
    @ValueSource(
            strings =
                    {
                            QUAD + "f 1 2 3 4\r\n",
                            "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n",
                            "v 0 0 0\rv 1 0 0\rv 0 1 0\rf 1 2 3\rf 1 2 4\r",
                            "v\t0\t0\t0\nv  1 \u000B0\f0 \t\nv 0 1 0\n\tf 1\t2   3",
                            "# head\nv 0 0 0 # tail\nv 1 0 0#\nv 0 1 0\n#f 1 2 3\nf 1 2 3 # f 4 5 6\n",
                            QUAD + "f -4 -3 -2 -1\nf -1 -2 -5\n",
                            QUAD + "vt 0 0\nvn 0 0 1\nf 1/1/1 2/-1/-1 3//1 4/1\nf 1/2 2/1 3/1\n",
                            QUAD + "f 1 2 5\nv 2 2 2\nf 1 2 6\n",
                            QUAD + "f 1/ 2 3\n",
                            QUAD + "f /1 2 3\n",
                            QUAD + "f 1/1/1/1 2 3\n",
                            QUAD + "vt 0 0\nf 1/1/ 2 3\n",
                            QUAD + "f 1/x/ 2 3\n",
                            QUAD + "f 1 2 0\n",
                            QUAD + "f 1 2 3.0\n",
                            QUAD + "f 1 2 99999999999\n",
                            QUAD + "f 1 2\n",
                            "v 1 2\n",
                            "v 1 2 x\n",
                            "v 1 2 1e39\n",
                            "v 1 2 nan\n",
                            "v 1 2 +Inf\n",
                            "v 1 -0 0x1p3\n",
                            QUAD + "o Würfel 中文 😀\nf 1 2 3\ng\tspaced\t\tname \nf 1 3 4\no\nf 2 3 4\ng\nf 1 2 4\n",
                            QUAD + "o \u2003em space\u2003\nf 1 2 3\no \u3000\nf 1 3 4\no \u001Cx\u001F\nf 2 3 4\n",
                            "\uFEFFv 0 0 0\n" + QUAD + "f 2 3 4\n",
                            QUAD + "o a\u2028b\nf 1 2 3\n\u00A0f 1 2 3\nf\u00A01 2 3\n",
                    })
    void trickyFilesReadAsBefore(String text) throws Exception {
        byte[] data = text.getBytes(StandardCharsets.UTF_8);
        assertEquals(readAsBefore(data), read(data), text);
        assertReadInPartsAsBefore(data, readAsBefore(data));
    }

    @Test
    void malformedUtf8ReadsAsBefore() throws Exception {
        byte[][] bad = {{(byte) 0xFF}, {(byte) 0xC3}, {(byte) 0xE2, (byte) 0x82},
                {(byte) 0xED, (byte) 0xA0, (byte) 0x80}, {(byte) 0xF0, (byte) 0x9F, (byte) 0x98},
                {(byte) 0x80, (byte) 0x80}};
        for (byte[] b : bad) {
            for (String[] around : new String[][] {{"o ", "\n"}, {"o x", " y\r\n"},
                         {"v 1 2 ", "\n"}, {"f 1 2 ", "\n"}, {"", "v 1 2 3\n"}}) {
                ByteArrayOutputStream out = new ByteArrayOutputStream();
                out.writeBytes((QUAD + around[0]).getBytes(StandardCharsets.UTF_8));
                out.writeBytes(b);
                out.writeBytes((around[1] + "f 1 2 3\n").getBytes(StandardCharsets.UTF_8));
                byte[] data = out.toByteArray();
                assertEquals(readAsBefore(data), read(data),
                        new String(data, StandardCharsets.ISO_8859_1));
                assertReadInPartsAsBefore(data, readAsBefore(data));
            }
        }
    }

    /** Random files of the statements, spellings and mistakes OBJ files have. */
    private static final class Generator {
        private static final String[] GAPS = {" ", " ", " ", "\t", "  ", " \t ", "\u000B", "\f"};
        private static final String[] ENDS = {"\n", "\r\n", "\r"};
        private static final String[] NAMES = {"box", "Würfel", "中文", "😀", "a b", "x\ty",
                "\u2003em\u2003", "\u3000", "\u001Cx\u001F", "\u00A0nb", "tab\t", "#hash",
                "z\u0000", "\uFEFF"};
        private static final String[] OTHER = {
                "", "usemtl stone", "s off", "l 1 2", "vp 0.5", "# only a comment", "\u000B\f"};
        private static final byte[][] BAD_UTF8 = {{(byte) 0xFF}, {(byte) 0xC3},
                {(byte) 0xE2, (byte) 0x82}, {(byte) 0xED, (byte) 0xA0, (byte) 0x80}};
        private final SplittableRandom random;
        private final ByteArrayOutputStream out = new ByteArrayOutputStream();
        private final String end;
        private int vertices = 0;

        Generator(SplittableRandom random) {
            this.random = random;
            this.end = ENDS[random.nextInt(ENDS.length)];
        }

        private boolean rarely() {
            return random.nextInt(250) == 0;
        }

        private String gap() {
            return GAPS[random.nextInt(GAPS.length)];
        }

        private void text(String s) {
            out.writeBytes(s.getBytes(StandardCharsets.UTF_8));
        }

        private String coordinate() {
            if (rarely())
                return new String[] {"nan", "1e39", "x", "-inf", "1.5f", "0x1p-3", ".", "1e",
                        "+.5"}[random.nextInt(9)];
            float f = (float) (random.nextDouble(-2, 2) * Math.pow(10, random.nextInt(-3, 4)));
            return switch (random.nextInt(6)) {
                case 0 -> Float.toString(f);
                case 1 -> String.format(Locale.ROOT, "%.6f", f);
                case 2 -> String.format(Locale.ROOT, "%e", f);
                case 3 -> String.format(Locale.ROOT, "%.7g", f);
                case 4 -> Integer.toString(random.nextInt(-20, 20));
                default ->
                    new String[] {"-0", "0.0", "-0.0", "+1", "0001.2500", "1E+3", "-2.5e-11",
                            "16777217"}[random.nextInt(8)];
            };
        }

        private String index(int count) {
            if (rarely())
                return new String[] {
                        "0", "x", "", "1.0", "+1", "99999999999", "-2147483648"}[random.nextInt(7)];
            if (count > 0 && random.nextBoolean())
                return Integer.toString(-1 - random.nextInt(count + (rarely() ? 2 : 0)));
            return Integer.toString(1 + random.nextInt(Math.max(1, count) + (rarely() ? 3 : 0)));
        }

        private String corner(int form, int textures, int normals) {
            if (rarely())
                return new String[] {
                        "1/", "/1", "1/1/1/1", "1//", "//", "1/x/", "/"}[random.nextInt(7)];
            String v = index(vertices);
            return switch (form) {
                case 0 -> v;
                case 1 -> v + "/" + index(textures);
                case 2 -> v + "/" + index(textures) + "/" + index(normals);
                default -> v + "//" + index(normals);
            };
        }

        byte[] file() {
            if (random.nextInt(20) == 0) text("\uFEFF");
            int textures = 0;
            int normals = 0;
            for (int k = random.nextInt(4); k > 0; k--, vertices++) text("v 0 " + k + " 0" + end);
            for (int lines = random.nextInt(1, 40); lines > 0; lines--) {
                if (random.nextInt(10) == 0) text(gap());
                switch (random.nextInt(12)) {
                    case 0, 1, 2, 3 -> {
                        text("v");
                        for (int k = rarely() ? 2 : 3; k > 0; k--) text(gap() + coordinate());
                        vertices++;
                    }
                    case 4 -> {
                        text("vt" + gap() + coordinate() + gap() + coordinate());
                        textures++;
                    }
                    case 5 -> {
                        text("vn" + gap() + coordinate() + gap() + coordinate() + gap()
                                + coordinate());
                        normals++;
                    }
                    case 6, 7, 8 -> {
                        text("f");
                        int form = random.nextInt(4);
                        if (!rarely() && (form > 0 && textures == 0 || form > 1 && normals == 0))
                            form = 0;
                        for (int k = rarely() ? 2 : random.nextInt(3, 7); k > 0; k--)
                            text(gap() + corner(form, textures, normals));
                    }
                    case 9 -> {
                        text(random.nextBoolean() ? "o" : "g");
                        for (int k = random.nextInt(0, 3); k > 0; k--)
                            text(gap() + NAMES[random.nextInt(NAMES.length)]);
                        if (random.nextInt(8) == 0)
                            out.writeBytes(BAD_UTF8[random.nextInt(BAD_UTF8.length)]);
                    }
                    case 10 -> text(OTHER[random.nextInt(OTHER.length)]);
                    default -> text("#" + NAMES[random.nextInt(NAMES.length)]);
                }
                if (random.nextInt(8) == 0)
                    text(gap() + "# tail " + NAMES[random.nextInt(NAMES.length)]);
                if (lines > 1 || random.nextBoolean())
                    text(random.nextInt(30) == 0 ? ENDS[random.nextInt(ENDS.length)] : end);
            }
            return out.toByteArray();
        }
    }

    @Test
    void generatedFilesReadAsBefore() throws Exception {
        SplittableRandom random = new SplittableRandom(1231);
        int read = 0;
        int refused = 0;
        for (int i = 0; i < 4000; i++) {
            byte[] data = new Generator(random).file();
            String before = readAsBefore(data);
            assertEquals(before, read(data), new String(data, StandardCharsets.UTF_8));
            assertReadInPartsAsBefore(data, before);
            if (before.startsWith("refused: "))
                refused++;
            else
                read++;
        }
        // Both kinds must be common, or the comparison says little.
        assertTrue(read > 800 && refused > 800, read + " read, " + refused + " refused");
    }
}
