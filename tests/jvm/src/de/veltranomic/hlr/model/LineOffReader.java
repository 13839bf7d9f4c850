package de.veltranomic.hlr.model;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * The OFF reader as it was with a String per line and per token: the reference the byte reader
 * must agree with, results and messages alike.
 */
final class LineOffReader {
    private final String file;
    private final BufferedReader in;
    private int line = 0;

    private LineOffReader(BufferedReader in, String file) {
        this.in = in;
        this.file = file;
    }

    static Model read(byte[] data, String file) throws IOException, ModelException {
        BufferedReader in = new BufferedReader(
                new InputStreamReader(new ByteArrayInputStream(data), StandardCharsets.UTF_8));
        return new LineOffReader(in, file).parse();
    }

    private Model parse() throws IOException, ModelException {
        String[] header = nextLine("the 'OFF' keyword");
        if (!header[0].equals("OFF"))
            throw ModelException.at(file, line, "expected 'OFF', found '" + header[0] + "'");
        String[] counts = header.length > 1 ? Arrays.copyOfRange(header, 1, header.length)
                                            : nextLine("the vertex, face and edge counts");
        if (counts.length < 2)
            throw ModelException.at(file, line, "expected the vertex, face and edge counts");
        int vertexCount = count(counts[0], "vertex count");
        int faceCount = count(counts[1], "face count");

        Model model = new Model();
        for (int v = 0; v < vertexCount; v++) {
            String[] t = nextLine("vertex " + (v + 1) + " of " + vertexCount);
            if (t.length < 3)
                throw ModelException.at(
                        file, line, "vertex needs 3 coordinates, found " + t.length);
            model.addVertex(Tokens.coordinate(t[0], file, line),
                    Tokens.coordinate(t[1], file, line), Tokens.coordinate(t[2], file, line));
        }
        ModelObject object = new ModelObject("object");
        FaceSplitter faces = new FaceSplitter(model);
        for (int f = 0; f < faceCount; f++)
            faces.split(
                    object, face(nextLine("face " + (f + 1) + " of " + faceCount), vertexCount));
        model.addObject(object);
        return model;
    }

    private int[] face(String[] t, int vertexCount) throws ModelException {
        int n = count(t[0], "corner count");
        if (n < 3)
            throw ModelException.at(
                    file, line, "face has " + n + " corners, at least 3 are needed");
        if (t.length < n + 1)
            throw ModelException.at(
                    file, line, "face announces " + n + " corners but lists " + (t.length - 1));
        int[] corners = new int[n];
        for (int k = 0; k < n; k++) {
            corners[k] = Tokens.integer(t[k + 1], "vertex index", file, line);
            if (corners[k] < 0 || corners[k] >= vertexCount)
                throw ModelException.at(file, line,
                        "vertex index " + corners[k] + " is out of range 0.." + (vertexCount - 1));
        }
        return corners;
    }

    private int count(String token, String what) throws ModelException {
        int n = Tokens.integer(token, what, file, line);
        if (n < 0) throw ModelException.at(file, line, what + " " + n + " is negative");
        return n;
    }

    /** The tokens of the next line that is not blank or a comment. */
    private String[] nextLine(String what) throws IOException, ModelException {
        String text;
        while ((text = in.readLine()) != null) {
            line++;
            int hash = text.indexOf('#');
            String[] t = Tokens.split(hash < 0 ? text : text.substring(0, hash));
            if (t.length > 0) return t;
        }
        throw ModelException.at(file, line, "file ends where " + what + " was expected");
    }
}
