package de.veltranomic.hlr.output;

import de.veltranomic.hlr.util.LongIntTable;
import java.util.ArrayList;
import java.util.List;

/**
 * {@link Float#toString} of each distinct value once. A drawing repeats its coordinates: a vertex
 * is written once for every line through it.
 */
final class FloatTexts {
    private final LongIntTable numbers = new LongIntTable(1 << 11);
    private final List<String> texts = new ArrayList<>();

    String of(float v) {
        final int known = numbers.putIfAbsent(Float.floatToRawIntBits(v), texts.size());
        if (known >= 0) return texts.get(known);
        String text = Float.toString(v);
        texts.add(text);
        return text;
    }
}
