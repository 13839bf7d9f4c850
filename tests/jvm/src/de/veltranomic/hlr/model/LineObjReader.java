package de.veltranomic.hlr.model;

import java.io.BufferedReader;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The OBJ reader as it was with a String per line and per token: the reference the byte reader
 * must agree with, results and messages alike.
 */
final class LineObjReader {
    private final String file;
    private final Model model = new Model();
    // Every face waits for the end, so that splitting faces before and after their corners are read
    // agree.
    private final FaceSplitter faces = new FaceSplitter(model);
    private int textureCount = 0;
    private int normalCount = 0;
    private ModelObject current;
    // Positive indices may point forward, so faces are checked once all vertices are known.
    private final List<PendingFace> pending = new ArrayList<>();

    /**
     * A face's vertex indices and its largest texture and normal indices (0-based, -1 for none).
     */
    private record PendingFace(int line, int[] corners, int texture, int normal) {}

    private int faceTexture;
    private int faceNormal;

    private LineObjReader(String file) {
        this.file = file;
        this.current = new ModelObject("object");
    }

    static Model read(byte[] data, String file) throws IOException, ModelException {
        LineObjReader reader = new LineObjReader(file);
        BufferedReader in = new BufferedReader(
                new InputStreamReader(new ByteArrayInputStream(data), StandardCharsets.UTF_8));
        String text;
        int line = 0;
        while ((text = in.readLine()) != null)
            reader.statement(Tokens.split(withoutComment(text)), ++line);
        return reader.finish();
    }

    private static String withoutComment(String line) {
        int hash = line.indexOf('#');
        return hash < 0 ? line : line.substring(0, hash);
    }

    private void statement(String[] t, int line) throws ModelException {
        if (t.length == 0) return;
        switch (t[0]) {
            case "v" -> vertex(t, line);
            case "vt" -> textureCount++;
            case "vn" -> normalCount++;
            case "f" -> face(t, line);
            case "o", "g" ->
                startObject(
                        t.length > 1 ? String.join(" ", Arrays.copyOfRange(t, 1, t.length)) : t[0]);
            default -> {
            }
        }
    }

    private void vertex(String[] t, int line) throws ModelException {
        if (t.length < 4)
            throw ModelException.at(
                    file, line, "vertex needs 3 coordinates, found " + (t.length - 1));
        model.addVertex(Tokens.coordinate(t[1], file, line), Tokens.coordinate(t[2], file, line),
                Tokens.coordinate(t[3], file, line));
    }

    private void startObject(String name) {
        flushObject();
        current = new ModelObject(name);
    }

    private void flushObject() {
        model.addObject(current);
    }

    private void face(String[] t, int line) throws ModelException {
        if (t.length < 4)
            throw ModelException.at(
                    file, line, "face needs at least 3 corners, found " + (t.length - 1));
        int[] corners = new int[t.length - 1];
        faceTexture = -1;
        faceNormal = -1;
        for (int k = 1; k < t.length; k++) corners[k - 1] = corner(t[k], line);
        pending.add(new PendingFace(line, corners, faceTexture, faceNormal));
        faces.splitLater(current, corners);
    }

    /** The 0-based vertex index of one corner; texture and normal references are only checked. */
    private int corner(String token, int line) throws ModelException {
        String[] parts = token.split("/", -1);
        if (parts.length > 3 || parts[0].isEmpty() || (parts.length == 2 && parts[1].isEmpty()))
            throw ModelException.at(file, line, "malformed face corner '" + token + "'");
        int vertex = resolve(parts[0], model.vertexCount(), "vertex", line);
        if (parts.length > 1 && !parts[1].isEmpty())
            faceTexture = Math.max(
                    faceTexture, resolve(parts[1], textureCount, "texture coordinate", line));
        if (parts.length > 2) {
            if (parts[2].isEmpty())
                throw ModelException.at(file, line, "malformed face corner '" + token + "'");
            faceNormal = Math.max(faceNormal, resolve(parts[2], normalCount, "normal", line));
        }
        return vertex;
    }

    private int resolve(String token, int countSoFar, String what, int line) throws ModelException {
        int index = Tokens.integer(token, what + " index", file, line);
        if (index == 0)
            throw ModelException.at(
                    file, line, what + " index 0 is not allowed (indices start at 1)");
        if (index > 0) return index - 1;
        int resolved = countSoFar + index;
        if (resolved < 0)
            throw ModelException.at(file, line,
                    what + " index " + index + " reaches before the first " + what + " ("
                            + countSoFar + " defined so far)");
        return resolved;
    }

    private Model finish() throws ModelException {
        flushObject();
        for (PendingFace face : pending) {
            for (int v : face.corners()) inRange(v, model.vertexCount(), "vertex", face.line());
            inRange(face.texture(), textureCount, "texture coordinate", face.line());
            inRange(face.normal(), normalCount, "normal", face.line());
        }
        faces.finish();
        return model;
    }

    private void inRange(int index, int count, String what, int line) throws ModelException {
        if (index < count) return;
        String noun = count == 1 ? what : what.equals("vertex") ? "vertices" : what + "s";
        throw ModelException.at(file, line,
                what + " index " + (index + 1) + " is out of range (the file has " + count + " "
                        + noun + ")");
    }
}
