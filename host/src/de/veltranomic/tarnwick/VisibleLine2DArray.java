package de.veltranomic.tarnwick;

import java.util.Arrays;

/** The visible lines a plug-in delivers, in delivery order. */
public class VisibleLine2DArray {
    private float[] coords = new float[64];
    private int[] codes = new int[16];
    private int[] objects = new int[16];
    private int count = 0;

    public synchronized void addLine(float x1, float y1, float x2, float y2, int code, int object) {
        if (count == codes.length) {
            coords = Arrays.copyOf(coords, coords.length * 2);
            codes = Arrays.copyOf(codes, codes.length * 2);
            objects = Arrays.copyOf(objects, objects.length * 2);
        }
        coords[4 * count] = x1;
        coords[4 * count + 1] = y1;
        coords[4 * count + 2] = x2;
        coords[4 * count + 3] = y2;
        codes[count] = code;
        objects[count] = object;
        count++;
    }

    public synchronized int getNumLines() {
        return count;
    }

    /** Coordinates of all lines, four per line: x1, y1, x2, y2. */
    public synchronized float[] coordinates() {
        return Arrays.copyOf(coords, 4 * count);
    }

    public synchronized int[] lineCodes() {
        return Arrays.copyOf(codes, count);
    }

    public synchronized int[] objectIndices() {
        return Arrays.copyOf(objects, count);
    }

    public synchronized void clear() {
        count = 0;
    }
}
