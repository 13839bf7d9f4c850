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

    /**
     * Bytes per line of a large file, a little below the usual, from which the tables are sized
     * at first: growing them would leave their earlier copies to the collector.
     */
    private static final int BYTES_PER_LINE = 20;

    /** Per statement: its kind and its line, counted within the stretch from 1. */
    private byte[] kinds;
    private int[] lines;
    private int count = 0;
    /** Where each statement left as text starts, in order. */
    private int[] textStarts = new int[16];
    private int texts = 0;
    /**
     * What the vertices and faces say, in order: a vertex's x, y and z as float bits; a face's
     * number of corners, largest texture and normal index (0-based, -1 for none), and the 0-based
     * vertex index of each corner.
     */
    private int[] values;
    private int valueCount = 0;
    /** How many lines the stretch has. */
    private int lineCount;

    private ObjStatements(int lines) {
        kinds = new byte[lines];
        this.lines = new int[lines];
        // Vertices come first in most files, triangles after them: either may fill a stretch.
        values = new int[6 * lines];
    }

    /** Reads ahead the lines from byte {@code from}, a line's start, to {@code to}, after an LF. */
    static ObjStatements of(byte[] data, int from, int to) {
        ObjStatements s = new ObjStatements(Math.max(16, (to - from) / BYTES_PER_LINE));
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

    /** Where statement {@code t} of those left as text starts. */
    int textStart(int t) {
        return textStarts[t];
    }

    int[] values() {
        return values;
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
        }
        kinds[count] = (byte) kind;
        lines[count] = t.line();
        count++;
        if (kind != TEXT) return;
        if (texts == textStarts.length) textStarts = Arrays.copyOf(textStarts, 2 * texts);
        textStarts[texts++] = start;
    }

    /** Reads a vertex of three plain coordinates; false for anything else. */
    private boolean vertex(LineTokens t) {
        if (t.count() < 4) return false;
        final byte[] text = t.text();
        final float x = DecimalBytes.toFloat(text, t.start(1), t.end(1)),
                    y = DecimalBytes.toFloat(text, t.start(2), t.end(2)),
                    z = DecimalBytes.toFloat(text, t.start(3), t.end(3));
        if (Float.isNaN(x) || Float.isNaN(y) || Float.isNaN(z)) return false;
        room(3);
        values[valueCount++] = Float.floatToRawIntBits(x);
        values[valueCount++] = Float.floatToRawIntBits(y);
        values[valueCount++] = Float.floatToRawIntBits(z);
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
        room(3 + corners);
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
            values[valueCount + 2 + k] = vertex;
        }
        values[valueCount] = corners;
        values[valueCount + 1] = texture;
        values[valueCount + 2] = normal;
        valueCount += 3 + corners;
        add(FACE, t, 0);
        return true;
    }

    private void room(int more) {
        if (valueCount + more > values.length)
            values = Arrays.copyOf(values, Math.max(2 * values.length, valueCount + more));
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
