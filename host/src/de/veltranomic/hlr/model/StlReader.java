package de.veltranomic.hlr.model;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * STL, binary or ASCII. A file whose size is exactly what its binary header announces is binary;
 * otherwise it must be ASCII and start with {@code solid}. Each ASCII {@code solid} becomes an
 * object; corners are welded by exact coordinates.
 */
final class StlReader {
    private static final int HEADER = 80;
    private static final int RECORD = 50;

    private StlReader() {}

    static Model read(byte[] data, String file) throws IOException, ModelException {
        if (isBinary(data)) return readBinary(data, file);
        if (!startsWithSolid(data)) {
            if (data.length >= HEADER + 4)
                throw new ModelException(file + ": binary STL announces " + announced(data)
                        + " triangles (" + (HEADER + 4 + RECORD * announced(data))
                        + " bytes) but the file has " + data.length + " bytes");
            throw new ModelException(
                    file + ": not an STL file (no 'solid' header and too short for binary)");
        }
        return new AsciiParser(data, file).parse();
    }

    private static long announced(byte[] data) {
        return ByteBuffer.wrap(data, HEADER, 4).order(ByteOrder.LITTLE_ENDIAN).getInt()
                & 0xffffffffL;
    }

    private static boolean isBinary(byte[] data) {
        return data.length >= HEADER + 4 && HEADER + 4 + RECORD * announced(data) == data.length;
    }

    private static boolean startsWithSolid(byte[] data) {
        String head = new String(data, 0, Math.min(data.length, 512), StandardCharsets.US_ASCII)
                              .stripLeading();
        return head.startsWith("solid");
    }

    private static Model readBinary(byte[] data, String file) throws ModelException {
        Model model = new Model();
        VertexWelder welder = new VertexWelder(model);
        ModelObject object = new ModelObject("solid");
        ByteBuffer in = ByteBuffer.wrap(data).order(ByteOrder.LITTLE_ENDIAN);
        final long count = announced(data);
        for (long t = 0; t < count; t++) {
            int base = (int) (HEADER + 4 + RECORD * t)
                    + 12; // the facet normal is recomputed by the plug-ins
            int[] corners = new int[3];
            for (int k = 0; k < 3; k++) {
                float x = in.getFloat(base + 12 * k), y = in.getFloat(base + 12 * k + 4),
                      z = in.getFloat(base + 12 * k + 8);
                if (!Float.isFinite(x) || !Float.isFinite(y) || !Float.isFinite(z))
                    throw new ModelException(file + ": triangle " + (t + 1)
                            + " has a coordinate that is not a finite float");
                corners[k] = welder.vertex(x, y, z);
            }
            object.addTriangle(corners[0], corners[1], corners[2]);
        }
        model.addObject(object);
        return model;
    }

    /** The ASCII grammar, read token by token with line numbers. */
    private static final class AsciiParser {
        private final String file;
        private final BufferedReader in;
        private String[] tokens = new String[0];
        private int position = 0;
        private int line = 0;
        private final Model model = new Model();
        private final VertexWelder welder = new VertexWelder(model);
        private final FaceSplitter faces = new FaceSplitter(model);

        AsciiParser(byte[] data, String file) {
            this.file = file;
            this.in = new BufferedReader(new InputStreamReader(
                    new ByteArrayInputStream(data), StandardCharsets.US_ASCII));
        }

        Model parse() throws IOException, ModelException {
            String word;
            while ((word = next()) != null) {
                if (!word.equals("solid")) throw error("expected 'solid', found '" + word + "'");
                solid();
            }
            return model;
        }

        private void solid() throws IOException, ModelException {
            String name = restOfLine();
            ModelObject object = new ModelObject(name.isEmpty() ? "solid" : name);
            String word;
            while (!(word = expectWord("'facet' or 'endsolid'")).equals("endsolid")) {
                if (!word.equals("facet"))
                    throw error("expected 'facet' or 'endsolid', found '" + word + "'");
                facet(object);
            }
            restOfLine();
            model.addObject(object);
        }

        private void facet(ModelObject object) throws IOException, ModelException {
            expect("normal");
            for (int k = 0; k < 3; k++)
                Tokens.coordinate(expectWord("a normal component"), file, line);
            expect("outer");
            expect("loop");
            List<Integer> corners = new ArrayList<>();
            String word;
            while ((word = expectWord("'vertex' or 'endloop'")).equals("vertex")) {
                float x = Tokens.coordinate(expectWord("a coordinate"), file, line);
                float y = Tokens.coordinate(expectWord("a coordinate"), file, line);
                float z = Tokens.coordinate(expectWord("a coordinate"), file, line);
                corners.add(welder.vertex(x, y, z));
            }
            if (!word.equals("endloop"))
                throw error("expected 'vertex' or 'endloop', found '" + word + "'");
            if (corners.size() < 3)
                throw error("facet has " + corners.size() + " vertices, at least 3 are needed");
            expect("endfacet");
            faces.split(object, corners.stream().mapToInt(Integer::intValue).toArray());
        }

        private void expect(String wanted) throws IOException, ModelException {
            String word = expectWord("'" + wanted + "'");
            if (!word.equals(wanted))
                throw error("expected '" + wanted + "', found '" + word + "'");
        }

        private String expectWord(String what) throws IOException, ModelException {
            String word = next();
            if (word == null) throw error("file ends where " + what + " was expected");
            return word;
        }

        private String next() throws IOException {
            while (position == tokens.length) {
                String text = in.readLine();
                if (text == null) return null;
                line++;
                tokens = Tokens.split(text);
                position = 0;
            }
            return tokens[position++];
        }

        /** The remaining tokens of the current line (a solid's name). */
        private String restOfLine() {
            String rest = String.join(" ", Arrays.copyOfRange(tokens, position, tokens.length));
            position = tokens.length;
            return rest;
        }

        private ModelException error(String what) {
            return ModelException.at(file, line, what);
        }
    }
}
