package de.veltranomic.hlr.model;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * The lines of a UTF-8 text as tokens between runs of ASCII white space, kept as byte ranges so
 * that no String is made per line. Lines end at LF, CR or CR LF, a {@code #} starts a comment to
 * the end of its line, and white space outside ASCII is stripped from the line's ends as
 * {@link String#strip} does.
 */
final class LineTokens {
    private final byte[] data;
    /** Where the lines read end: the end of the data, or the end of a line within it. */
    private final int limit;
    private int next;
    private int line;
    /**
     * The bytes the token ranges index: the data, or the stripped copy of a line with other white
     * space.
     */
    private byte[] text;
    private int[] starts = new int[8];
    private int[] ends = new int[8];
    private int count = 0;
    /** Where the line's comment starts, -1 for none. */
    private int comment;
    /**
     * Whether the line's text before any comment is ASCII with no white space that only
     * String.strip knows.
     */
    private boolean plain;

    LineTokens(byte[] data) {
        this(data, 0, data.length, 0);
    }

    /**
     * The lines from byte {@code from}, the start of a line, to {@code limit}, the end of the data
     * or just after an LF; the first is line {@code lineBefore + 1}.
     */
    LineTokens(byte[] data, int from, int limit, int lineBefore) {
        this.data = data;
        this.text = data;
        this.limit = limit;
        this.next = from;
        this.line = lineBefore;
    }

    /** Moves to the next line (blank ones included); false at the end of the lines. */
    boolean next() {
        if (next >= limit) return false;
        line++;
        int start = next;
        text = data;
        int end = tokenize(start);
        next = end == data.length ? end
                                  : end
                        + (data[end] == '\r' && end + 1 < data.length && data[end + 1] == '\n' ? 2
                                                                                               : 1);
        // Only ASCII white space can end a plain line, and the tokens leave that out anyway.
        if (!plain) {
            int stop = comment < 0 ? end : comment;
            text = new String(data, start, stop - start, StandardCharsets.UTF_8)
                           .strip()
                           .getBytes(StandardCharsets.UTF_8);
            tokenize(0);
        }
        return true;
    }

    /**
     * Finds the tokens of {@link #text} from {@code start} to the end of the line, which it
     * returns, noting where a comment starts and whether the line is plain. One pass, as this is
     * where a large file spends its time; bytes after a '#' only look for the end.
     */
    private int tokenize(int start) {
        count = 0;
        comment = -1;
        plain = true;
        int token = -1;
        int end = start;
        for (; end < text.length; end++) {
            byte b = text[end];
            if (b == '\n' || b == '\r') break;
            if (comment >= 0) continue;
            if (b == ' ' || (b >= '\t' && b <= '\r') || b == '#') {
                if (token >= 0) add(token, end);
                token = -1;
                if (b == '#') comment = end;
            } else {
                if (token < 0) token = end;
                // Character.isWhitespace also holds for these, so String.strip would take them off
                // the ends.
                if (b < 0 || (b >= 0x1C && b <= 0x1F)) plain = false;
            }
        }
        if (token >= 0) add(token, end);
        return end;
    }

    private void add(int start, int end) {
        if (count == starts.length) {
            starts = Arrays.copyOf(starts, 2 * count);
            ends = Arrays.copyOf(ends, 2 * count);
        }
        starts[count] = start;
        ends[count] = end;
        count++;
    }

    /** The number of the current line, from 1. */
    int line() {
        return line;
    }

    /** Where the next line starts. */
    int nextStart() {
        return next;
    }

    int count() {
        return count;
    }

    /** The bytes that {@link #start} and {@link #end} index into. */
    byte[] text() {
        return text;
    }

    int start(int token) {
        return starts[token];
    }

    int end(int token) {
        return ends[token];
    }

    /** Whether the token is exactly the ASCII word. */
    boolean is(int token, String word) {
        int length = ends[token] - starts[token];
        if (length != word.length()) return false;
        for (int k = 0; k < length; k++)
            if (text[starts[token] + k] != word.charAt(k)) return false;
        return true;
    }

    String string(int token) {
        return string(starts[token], ends[token]);
    }

    private String string(int from, int to) {
        return new String(text, from, to - from, StandardCharsets.UTF_8);
    }

    /** The tokens from {@code first} on, joined by single spaces. */
    String joined(int first) {
        StringBuilder joined = new StringBuilder(string(first));
        for (int k = first + 1; k < count; k++) joined.append(' ').append(string(k));
        return joined.toString();
    }

    float coordinate(int token, String file) throws ModelException {
        return Tokens.coordinate(text, starts[token], ends[token], file, line);
    }

    int integer(int token, String what, String file) throws ModelException {
        return integer(starts[token], ends[token], what, file);
    }

    /** The integer in bytes {@code from} to {@code to} of {@link #text}. */
    int integer(int from, int to, String what, String file) throws ModelException {
        return Tokens.integer(text, from, to, what, file, line);
    }
}
