package de.veltranomic.tarnwick;

/** The visible lines a plug-in delivers, in delivery order. */
public class VisibleLine2DArray {
    private float[] coords = new float[64];
    private int[] codes = new int[16];
    private int[] objects = new int[16];
    private int count = 0;

    public void addLine(float x1, float y1, float x2, float y2, int code, int object) {
        if (count == codes.length) {
            coords = java.util.Arrays.copyOf(coords, coords.length * 2);
            codes = java.util.Arrays.copyOf(codes, codes.length * 2);
            objects = java.util.Arrays.copyOf(objects, objects.length * 2);
        }
        coords[4 * count] = x1;
        coords[4 * count + 1] = y1;
        coords[4 * count + 2] = x2;
        coords[4 * count + 3] = y2;
        codes[count] = code;
        objects[count] = object;
        count++;
    }

    public int getNumLines() {
        return count;
    }
}
