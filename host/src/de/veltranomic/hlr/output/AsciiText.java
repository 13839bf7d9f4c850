package de.veltranomic.hlr.output;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/** Text of ASCII characters collected as the bytes that go to a file. */
final class AsciiText {
    private byte[] bytes;
    private int length = 0;

    AsciiText(int capacity) {
        bytes = new byte[Math.max(capacity, SvgNumber.MAX_LENGTH)];
    }

    int length() {
        return length;
    }

    /** Appends a text of ASCII characters only. */
    void append(String ascii) {
        room(ascii.length());
        for (int i = 0; i < ascii.length(); i++) bytes[length++] = (byte) ascii.charAt(i);
    }

    void append(char ascii) {
        room(1);
        bytes[length++] = (byte) ascii;
    }

    /** Appends a number as {@link SvgNumber} writes it. */
    void number(double v) {
        room(SvgNumber.MAX_LENGTH);
        length = SvgNumber.write(v, bytes, length);
    }

    /** Appends {@code count} bytes of another text from {@code from} on. */
    void append(AsciiText other, int from, int count) {
        room(count);
        System.arraycopy(other.bytes, from, bytes, length, count);
        length += count;
    }

    /** Writes the text and empties it. */
    void writeTo(OutputStream out) throws IOException {
        out.write(bytes, 0, length);
        length = 0;
    }

    @Override
    public String toString() {
        return new String(bytes, 0, length, StandardCharsets.US_ASCII);
    }

    private void room(int more) {
        if (length + more > bytes.length)
            bytes = Arrays.copyOf(bytes, Math.max(2 * bytes.length, length + more));
    }
}
