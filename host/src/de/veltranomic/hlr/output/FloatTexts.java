package de.veltranomic.hlr.output;

/**
 * {@link Float#toString} of each distinct value once. A drawing repeats its coordinates: a vertex
 * is written once for every line through it.
 */
final class FloatTexts {
    private int[] bits = new int[1 << 12];
    private String[] texts = new String[1 << 12]; // null marks a free slot
    private int size = 0;

    String of(float v) {
        final int key = Float.floatToRawIntBits(v);
        int slot = slot(key, bits.length);
        while (texts[slot] != null) {
            if (bits[slot] == key) return texts[slot];
            slot = (slot + 1) & (bits.length - 1);
        }
        String text = Float.toString(v);
        bits[slot] = key;
        texts[slot] = text;
        if (++size > bits.length / 2) grow();
        return text;
    }

    private void grow() {
        int[] oldBits = bits;
        String[] oldTexts = texts;
        bits = new int[2 * oldBits.length];
        texts = new String[2 * oldTexts.length];
        for (int i = 0; i < oldBits.length; i++) {
            if (oldTexts[i] == null) continue;
            int slot = slot(oldBits[i], bits.length);
            while (texts[slot] != null) slot = (slot + 1) & (bits.length - 1);
            bits[slot] = oldBits[i];
            texts[slot] = oldTexts[i];
        }
    }

    private static int slot(int key, int capacity) {
        // The high bits of the product mix all bits of the key.
        return (key * 0x9E3779B9) >>> (Integer.numberOfLeadingZeros(capacity) + 1);
    }
}
