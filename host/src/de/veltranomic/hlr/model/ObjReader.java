package de.veltranomic.hlr.model;

import de.veltranomic.hlr.util.Alongside;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Wavefront OBJ: {@code v} vertices, {@code f} polygons (split by {@link FaceSplitter}) with the
 * corner forms
 * {@code 7}, {@code 7/1}, {@code 7/1/3} and {@code 7//3}, negative indices counting back from the
 * latest vertex. Each {@code o} or {@code g} starts a new object. Other statements are ignored.
 */
final class ObjReader {
    /** Files from which parts of the text are read ahead on other threads. */
    private static final int READ_AHEAD = 1 << 20;
    /** The machines have few real cores, whatever the JVM counts. */
    private static final int MAX_THREADS = 4;

    private final String file;
    private final Model model = new Model();
    private final FaceSplitter faces = new FaceSplitter(model);
    private int textureCount = 0;
    private int normalCount = 0;
    private ModelObject current;
    // Positive indices may point forward: faces that do are checked once all vertices are known.
    private final List<PendingFace> pending = new ArrayList<>();

    /**
     * A face's vertex indices and its largest texture and normal indices (0-based, -1 for none).
     */
    private record PendingFace(int line, int[] corners, int texture, int normal) {}

    private int faceTexture;
    private int faceNormal;

    /** What a face corner refers to, in the words of the messages. */
    private enum Reference {
        VERTEX("vertex", "vertices"),
        TEXTURE("texture coordinate", "texture coordinates"),
        NORMAL("normal", "normals");

        final String noun;
        final String plural;
        final String index;

        Reference(String noun, String plural) {
            this.noun = noun;
            this.plural = plural;
            this.index = noun + " index";
        }
    }

    private ObjReader(String file) {
        this.file = file;
        this.current = new ModelObject("object");
    }

    static Model read(byte[] data, String file) throws ModelException {
        final int cores = Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors());
        return read(data, file, data.length < READ_AHEAD ? 1 : cores);
    }

    /**
     * Reads the file, its text cut into {@code parts} stretches of whole lines that are read ahead
     * on as many threads, this one among them; 1 reads it all here.
     */
    static Model read(byte[] data, String file, int parts) throws ModelException {
        ObjReader reader = new ObjReader(file);
        if (parts <= 1) {
            LineTokens lines = new LineTokens(data);
            while (lines.next()) reader.statement(lines);
        } else {
            final int[] bounds = lineBounds(data, parts);
            final ObjStatements[] ahead = new ObjStatements[parts];
            Alongside.run("hlr-obj", parts,
                    part -> ahead[part] = ObjStatements.of(data, bounds[part], bounds[part + 1]));
            int linesBefore = 0;
            for (ObjStatements statements : ahead) {
                reader.replay(statements, data, linesBefore);
                linesBefore += statements.lineCount();
            }
        }
        return reader.finish();
    }

    /** Where each of {@code parts} stretches of about equal size begins: after an LF, or at 0. */
    private static int[] lineBounds(byte[] data, int parts) {
        int[] bounds = new int[parts + 1];
        for (int part = 1; part <= parts; part++) {
            int at = Math.max(bounds[part - 1], (int) ((long) data.length * part / parts));
            while (at < data.length && at > 0 && data[at - 1] != '\n') at++;
            bounds[part] = part == parts ? data.length : at;
        }
        return bounds;
    }

    /** Takes the statements read ahead, in order, as if they were read here. */
    private void replay(ObjStatements s, byte[] data, int linesBefore) throws ModelException {
        final int[] values = s.values();
        int at = 0, text = 0;
        for (int k = 0; k < s.count(); k++) {
            switch (s.kind(k)) {
                case ObjStatements.VERTEX -> {
                    model.addVertex(Float.intBitsToFloat(values[at]),
                            Float.intBitsToFloat(values[at + 1]),
                            Float.intBitsToFloat(values[at + 2]));
                    at += 3;
                }
                case ObjStatements.TEXTURE -> textureCount++;
                case ObjStatements.NORMAL -> normalCount++;
                case ObjStatements.FACE -> {
                    final int n = values[at];
                    faceTexture = values[at + 1];
                    faceNormal = values[at + 2];
                    at += 3;
                    if (n == 3 && !pointsForward(values, at, 3)) {
                        // What the face's split comes to, without a list of its corners.
                        current.addTriangle(values[at], values[at + 1], values[at + 2]);
                    } else {
                        addFace(linesBefore + s.line(k), Arrays.copyOfRange(values, at, at + n));
                    }
                    at += n;
                }
                default -> {
                    LineTokens line = new LineTokens(
                            data, s.textStart(text++), data.length, linesBefore + s.line(k) - 1);
                    line.next();
                    statement(line);
                }
            }
        }
    }

    private void statement(LineTokens t) throws ModelException {
        if (t.count() == 0) return;
        if (t.is(0, "v"))
            vertex(t);
        else if (t.is(0, "vt"))
            textureCount++;
        else if (t.is(0, "vn"))
            normalCount++;
        else if (t.is(0, "f"))
            face(t);
        else if (t.is(0, "o") || t.is(0, "g"))
            startObject(t.count() > 1 ? t.joined(1) : t.string(0));
    }

    private void vertex(LineTokens t) throws ModelException {
        if (t.count() < 4)
            throw ModelException.at(
                    file, t.line(), "vertex needs 3 coordinates, found " + (t.count() - 1));
        model.addVertex(t.coordinate(1, file), t.coordinate(2, file), t.coordinate(3, file));
    }

    private void startObject(String name) {
        flushObject();
        current = new ModelObject(name);
    }

    private void flushObject() {
        model.addObject(current);
    }

    private void face(LineTokens t) throws ModelException {
        if (t.count() < 4)
            throw ModelException.at(
                    file, t.line(), "face needs at least 3 corners, found " + (t.count() - 1));
        int[] corners = new int[t.count() - 1];
        faceTexture = -1;
        faceNormal = -1;
        for (int k = 1; k < t.count(); k++) corners[k - 1] = corner(t, k);
        addFace(t.line(), corners);
    }

    /** Adds the face of line {@code line}, with {@link #faceTexture} and {@link #faceNormal}. */
    private void addFace(int line, int[] corners) {
        if (pointsForward(corners)) {
            pending.add(new PendingFace(line, corners, faceTexture, faceNormal));
            faces.splitLater(current, corners);
        } else {
            faces.split(current, corners);
        }
    }

    /**
     * Whether the face refers to something not yet defined; the counts only grow, so others stay
     * in range.
     */
    private boolean pointsForward(int[] corners) {
        return pointsForward(corners, 0, corners.length);
    }

    /** {@link #pointsForward(int[])} of the {@code n} corners from {@code corners[from]}. */
    private boolean pointsForward(int[] corners, int from, int n) {
        if (faceTexture >= textureCount || faceNormal >= normalCount) return true;
        for (int k = from; k < from + n; k++)
            if (corners[k] >= model.vertexCount()) return true;
        return false;
    }

    /**
     * The 0-based vertex index of corner token {@code k}; texture and normal references are only
     * checked. Its parts are the texts between slashes, as {@code split("/", -1)} gives them.
     */
    private int corner(LineTokens t, int k) throws ModelException {
        byte[] text = t.text();
        int from = t.start(k);
        int to = t.end(k);
        int first = slash(text, from, to);
        int second = first == to ? to : slash(text, first + 1, to);
        int parts = first == to ? 1 : second == to ? 2 : 3;
        if ((parts == 3 && slash(text, second + 1, to) < to) || first == from
                || (parts == 2 && first + 1 == to))
            throw malformedCorner(t, k);
        int vertex = resolve(t, from, first, model.vertexCount(), Reference.VERTEX);
        if (parts > 1 && first + 1 < second)
            faceTexture = Math.max(
                    faceTexture, resolve(t, first + 1, second, textureCount, Reference.TEXTURE));
        if (parts > 2) {
            if (second + 1 == to) throw malformedCorner(t, k);
            faceNormal =
                    Math.max(faceNormal, resolve(t, second + 1, to, normalCount, Reference.NORMAL));
        }
        return vertex;
    }

    /** The position of the first '/' from {@code from} on, or {@code to} if there is none. */
    private static int slash(byte[] text, int from, int to) {
        int i = from;
        while (i < to && text[i] != '/') i++;
        return i;
    }

    private ModelException malformedCorner(LineTokens t, int k) {
        return ModelException.at(file, t.line(), "malformed face corner '" + t.string(k) + "'");
    }

    private int resolve(LineTokens t, int from, int to, int countSoFar, Reference what)
            throws ModelException {
        int index = t.integer(from, to, what.index, file);
        if (index == 0)
            throw ModelException.at(
                    file, t.line(), what.index + " 0 is not allowed (indices start at 1)");
        if (index > 0) return index - 1;
        int resolved = countSoFar + index;
        if (resolved < 0)
            throw ModelException.at(file, t.line(),
                    what.index + " " + index + " reaches before the first " + what.noun + " ("
                            + countSoFar + " defined so far)");
        return resolved;
    }

    private Model finish() throws ModelException {
        flushObject();
        for (PendingFace face : pending) {
            for (int v : face.corners())
                inRange(v, model.vertexCount(), Reference.VERTEX, face.line());
            inRange(face.texture(), textureCount, Reference.TEXTURE, face.line());
            inRange(face.normal(), normalCount, Reference.NORMAL, face.line());
        }
        faces.finish();
        return model;
    }

    private void inRange(int index, int count, Reference what, int line) throws ModelException {
        if (index < count) return;
        throw ModelException.at(file, line,
                what.index + " " + (index + 1) + " is out of range (the file has " + count + " "
                        + (count == 1 ? what.noun : what.plural) + ")");
    }
}
