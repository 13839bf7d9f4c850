package de.veltranomic.hlr.output;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.Locale;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

/** A line kind's colour is written as the formatter's {@code #%06x} writes it. */
class LineKindHexTest {
    @ParameterizedTest
    @ValueSource(ints = {0, 0x7, 0x80, 0x0000ff, 0x00ff00, 0x808080, 0xabcdef, 0xffffff, 0x1000000,
                         0x7fffffff, -1, Integer.MIN_VALUE})
    void asTheFormatterWritesIt(int rgb) {
        assertEquals(String.format(Locale.ROOT, "#%06x", rgb), LineKind.hex(rgb));
    }
}
