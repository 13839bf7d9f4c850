package de.veltranomic.hlr.model;

import java.util.Arrays;

/**
 * The statements of a stretch of whole lines of an OBJ file, read ahead on a thread of its own so
 * that a large file is read on several at once. Only what needs no state of the file before the
 * stretch is read ahead: vertices, texture coordinates and normals, and faces whose corners give
 * plain positive indices. Any other statement that counts, and every line that could be wrong, is
 * left to the file's reader as text at its place, so that it reads it and fails there exactly as
 * it does when it reads the whole file itself. Lines that say nothing are left out.
 */
final class ObjStatements {
    static final int VERTEX = 0, TEXTURE = 1, NORMAL = 2, FACE = 3, TEXT = 4;

    /** Per statement: its kind, its line (counted within the stretch, from 1), where it starts. */
    private int[] kinds = new int[64];
    private int[] lines = new int[64];
    private int[] starts = new int[64];
    private int count = 0;
    /** x, y and z of each vertex, in order. */
    private float[] coordinates = new float[192];
    private int coordinateCount = 0;
    /**
     * Each face in order: the number of corners, the largest texture and normal index (0-based,
     * -1 for none), and the 0-based vertex index of each corner.
     */
    private int[] faces = new int[256];
    private int faceInts = 0;
    /** How many lines the stretch has. */
    private int lineCount;

    /** Reads ahead the lines from byte {@code from}, a line's start, to {@code to}, after an LF. */
    static ObjStatements of(byte[] data, int from, int to) {
        ObjStatements s = new ObjStatements();
        LineTokens t = new LineTokens(data, from, to, 0);
        for (int start = from; t.next(); start = t.nextStart()) s.statement(t, start);
        s.lineCount = t.line();
        return s;
    }

    int count() {
        return count;
    }

    int kind(int k) {
        return kinds[k];
    }

    int line(int k) {
        return lines[k];
    }

    int start(int k) {
        return starts[k];
    }

    float[] coordinates() {
        return coordinates;
    }

    int[] faces() {
        return faces;
    }

    int lineCount() {
        return lineCount;
    }

    private void statement(LineTokens t, int start) {
        if (t.count() == 0) return;
        if (t.is(0, "v")) {
            if (!vertex(t)) add(TEXT, t, start);
        } else if (t.is(0, "vt")) {
            add(TEXTURE, t, start);
        } else if (t.is(0, "vn")) {
            add(NORMAL, t, start);
        } else if (t.is(0, "f")) {
            if (!face(t)) add(TEXT, t, start);
        } else if (t.is(0, "o") || t.is(0, "g")) {
            add(TEXT, t, start);
        }
    }

    private void add(int kind, LineTokens t, int start) {
        if (count == kinds.length) {
            kinds = Arrays.copyOf(kinds, 2 * count);
            lines = Arrays.copyOf(lines, 2 * count);
            starts = Arrays.copyOf(starts, 2 * count);
        }
        kinds[count] = kind;
        lines[count] = t.line();
        starts[count] = start;
        count++;
    }

    /** Reads a vertex of three plain coordinates; false for anything else. */
    private boolean vertex(LineTokens t) {
        if (t.count() < 4) return false;
        final byte[] text = t.text();
        final float x = DecimalBytes.toFloat(text, t.start(1), t.end(1)),
                    y = DecimalBytes.toFloat(text, t.start(2), t.end(2)),
                    z = DecimalBytes.toFloat(text, t.start(3), t.end(3));
        if (Float.isNaN(x) || Float.isNaN(y) || Float.isNaN(z)) return false;
        if (coordinateCount + 3 > coordinates.length)
            coordinates = Arrays.copyOf(coordinates, 2 * coordinates.length);
        coordinates[coordinateCount++] = x;
        coordinates[coordinateCount++] = y;
        coordinates[coordinateCount++] = z;
        add(VERTEX, t, 0);
        return true;
    }

    /**
     * Reads a face whose corners are well formed, with plain positive indices; false for anything
     * else, which is then left as it was.
     */
    private boolean face(LineTokens t) {
        final int corners = t.count() - 1;
        if (corners < 3) return false;
        if (faceInts + 3 + corners > faces.length)
            faces = Arrays.copyOf(faces, Math.max(2 * faces.length, faceInts + 3 + corners));
        final byte[] text = t.text();
        int texture = -1, normal = -1;
        for (int k = 1; k <= corners; k++) {
            final int from = t.start(k), to = t.end(k);
            final int first = slash(text, from, to);
            final int second = first == to ? to : slash(text, first + 1, to);
            if (second < to && slash(text, second + 1, to) < to) return false;
            if (first == from || second + 1 == to || (second == to && first + 1 == to))
                return false;
            final int vertex = index(text, from, first);
            if (vertex < 0) return false;
            if (first + 1 < second) {
                final int tex = index(text, first + 1, second);
                if (tex < 0) return false;
                texture = Math.max(texture, tex);
            }
            if (second < to) {
                final int n = index(text, second + 1, to);
                if (n < 0) return false;
                normal = Math.max(normal, n);
            }
            faces[faceInts + 2 + k] = vertex;
        }
        faces[faceInts] = corners;
        faces[faceInts + 1] = texture;
        faces[faceInts + 2] = normal;
        faceInts += 3 + corners;
        add(FACE, t, 0);
        return true;
    }

    /** The 0-based index of a plain positive integer, or -1 for any other text. */
    private static int index(byte[] text, int from, int to) {
        final int value = DecimalBytes.toInt(text, from, to);
        return value > 0 ? value - 1 : -1;
    }

    /** The position of the first '/' from {@code from} on, or {@code to} if there is none. */
    private static int slash(byte[] text, int from, int to) {
        int i = from;
        while (i < to && text[i] != '/') i++;
        return i;
    }
}
