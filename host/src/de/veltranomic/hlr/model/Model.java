package de.veltranomic.hlr.model;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/** Vertices in file order and the solids made of them. */
public final class Model {
    private float[] coords = new float[48];
    private int vertexCount = 0;
    private final List<ModelObject> objects = new ArrayList<>();
    /**
     * Faces of four or more corners off one plane, and faces whose outline crosses or touches
     * itself.
     */
    int nonPlanarFaces = 0, selfCrossingFaces = 0;

    public int addVertex(float x, float y, float z) {
        if (3 * vertexCount == coords.length) coords = Arrays.copyOf(coords, 2 * coords.length);
        coords[3 * vertexCount] = x;
        coords[3 * vertexCount + 1] = y;
        coords[3 * vertexCount + 2] = z;
        return vertexCount++;
    }

    public int vertexCount() {
        return vertexCount;
    }

    /** Coordinate {@code axis} (0 x, 1 y, 2 z) of vertex {@code v}. */
    public float coordinate(int v, int axis) {
        return coords[3 * v + axis];
    }

    /** Adds the object unless it has no triangles. */
    public void addObject(ModelObject object) {
        if (object.triangleCount() > 0) objects.add(object);
    }

    public List<ModelObject> objects() {
        return Collections.unmodifiableList(objects);
    }

    public int triangleCount() {
        int n = 0;
        for (ModelObject o : objects) n += o.triangleCount();
        return n;
    }

    /**
     * Faces of four or more corners whose corners lie off one plane; they are split as seen along
     * their normal.
     */
    public int nonPlanarFaces() {
        return nonPlanarFaces;
    }

    /**
     * Faces whose outline crosses or touches itself; they keep the fan around their first corner.
     */
    public int selfCrossingFaces() {
        return selfCrossingFaces;
    }

    /** The models one after another: vertices and objects in argument order. */
    public static Model concatenate(List<Model> parts) {
        Model all = new Model();
        for (Model part : parts) {
            final int offset = all.vertexCount;
            for (int v = 0; v < part.vertexCount; v++)
                all.addVertex(part.coordinate(v, 0), part.coordinate(v, 1), part.coordinate(v, 2));
            for (ModelObject o : part.objects) all.addObject(o.shifted(offset));
            all.nonPlanarFaces += part.nonPlanarFaces;
            all.selfCrossingFaces += part.selfCrossingFaces;
        }
        return all;
    }
}
