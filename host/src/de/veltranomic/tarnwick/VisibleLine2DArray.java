package de.veltranomic.tarnwick;

import java.util.ArrayList;
import java.util.List;

/**
 * The visible lines a plug-in delivers, in delivery order. They are kept in blocks of a fixed
 * size: a million lines never need a copy of all the lines so far, nor room for twice as many.
 */
public class VisibleLine2DArray {
    /** Lines per block. */
    static final int BLOCK = 1 << 14;

    private final List<float[]> coords = new ArrayList<>();
    private final List<int[]> codes = new ArrayList<>();
    private final List<int[]> objects = new ArrayList<>();
    private int count = 0;

    public synchronized void addLine(float x1, float y1, float x2, float y2, int code, int object) {
        final int block = count / BLOCK, at = count % BLOCK;
        if (block == codes.size()) {
            coords.add(new float[4 * BLOCK]);
            codes.add(new int[BLOCK]);
            objects.add(new int[BLOCK]);
        }
        float[] c = coords.get(block);
        c[4 * at] = x1;
        c[4 * at + 1] = y1;
        c[4 * at + 2] = x2;
        c[4 * at + 3] = y2;
        codes.get(block)[at] = code;
        objects.get(block)[at] = object;
        count++;
    }

    public synchronized int getNumLines() {
        return count;
    }

    /** Coordinates of all lines, four per line: x1, y1, x2, y2. */
    public synchronized float[] coordinates() {
        float[] all = new float[4 * count];
        for (int block = 0; 4 * block * BLOCK < all.length; block++)
            System.arraycopy(coords.get(block), 0, all, 4 * block * BLOCK,
                    Math.min(4 * BLOCK, all.length - 4 * block * BLOCK));
        return all;
    }

    public synchronized int[] lineCodes() {
        return joined(codes);
    }

    public synchronized int[] objectIndices() {
        return joined(objects);
    }

    /** Forgets the lines; the blocks are kept for the next run's. */
    public synchronized void clear() {
        count = 0;
    }

    private int[] joined(List<int[]> blocks) {
        int[] all = new int[count];
        for (int block = 0; block * BLOCK < count; block++)
            System.arraycopy(blocks.get(block), 0, all, block * BLOCK,
                    Math.min(BLOCK, count - block * BLOCK));
        return all;
    }
}
