package de.veltranomic.hlr.util;

/**
 * Non-negative int values by long key, without boxing: open addressing, growing past half full.
 * Scenes and drawings have hundreds of thousands of keys, and a cold JVM pays dearly for boxed
 * maps.
 */
public final class LongIntTable {
    private long[] keys;
    private int[] values; // value + 1; 0 marks a free slot
    private int size = 0;

    /** A table sized for about {@code expected} keys. */
    public LongIntTable(int expected) {
        keys = new long[Integer.highestOneBit(Math.max(8, expected)) << 1];
        values = new int[keys.length];
    }

    /** The value of {@code key}, or -1 after entering {@code value} as its value. */
    public int putIfAbsent(long key, int value) {
        int slot = slot(key, keys.length);
        while (values[slot] != 0) {
            if (keys[slot] == key) return values[slot] - 1;
            slot = (slot + 1) & (keys.length - 1);
        }
        keys[slot] = key;
        values[slot] = value + 1;
        if (++size > keys.length / 2) grow();
        return -1;
    }

    private void grow() {
        long[] oldKeys = keys;
        int[] oldValues = values;
        keys = new long[2 * oldKeys.length];
        values = new int[keys.length];
        for (int i = 0; i < oldKeys.length; i++) {
            if (oldValues[i] == 0) continue;
            int slot = slot(oldKeys[i], keys.length);
            while (values[slot] != 0) slot = (slot + 1) & (keys.length - 1);
            keys[slot] = oldKeys[i];
            values[slot] = oldValues[i];
        }
    }

    private static int slot(long key, int capacity) {
        // The high bits of the product mix all bits of the key.
        return (int) ((key * 0x9E3779B97F4A7C15L) >>> (Long.numberOfLeadingZeros(capacity) + 1));
    }
}
