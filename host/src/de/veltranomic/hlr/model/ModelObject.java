package de.veltranomic.hlr.model;

import java.util.Arrays;

/** One solid of a model: a name and its triangles as triples of model vertex indices. */
public final class ModelObject {
    private final String name;
    private int[] corners = new int[48];
    private int triangleCount = 0;

    public ModelObject(String name) {
        this.name = name;
    }

    public String name() {
        return name;
    }

    public void addTriangle(int a, int b, int c) {
        if (3 * triangleCount == corners.length)
            corners = Arrays.copyOf(corners, 2 * corners.length);
        corners[3 * triangleCount] = a;
        corners[3 * triangleCount + 1] = b;
        corners[3 * triangleCount + 2] = c;
        triangleCount++;
    }

    /** Replaces the corners of triangle {@code t}. */
    void setTriangle(int t, int a, int b, int c) {
        corners[3 * t] = a;
        corners[3 * t + 1] = b;
        corners[3 * t + 2] = c;
    }

    public int triangleCount() {
        return triangleCount;
    }

    /** Corner {@code k} (0, 1 or 2) of triangle {@code t}. */
    public int corner(int t, int k) {
        return corners[3 * t + k];
    }

    ModelObject shifted(int vertexOffset) {
        ModelObject copy = new ModelObject(name);
        copy.corners = Arrays.copyOf(corners, 3 * triangleCount);
        for (int i = 0; i < copy.corners.length; i++) copy.corners[i] += vertexOffset;
        copy.triangleCount = triangleCount;
        return copy;
    }
}
