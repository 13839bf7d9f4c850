package de.veltranomic.hlr.model;

import java.util.ArrayList;
import java.util.List;
import org.locationtech.jts.geom.Coordinate;
import org.locationtech.jts.geom.GeometryFactory;
import org.locationtech.jts.geom.Polygon;
import org.locationtech.jts.triangulate.polygon.ConstrainedDelaunayTriangulator;
import org.locationtech.jts.triangulate.tri.Tri;

/**
 * Triangles of a plane outline without new corners, for the faces that are not convex. A class of
 * its own, so that the geometry library is loaded only when a model has such a face.
 */
final class OutlineTriangulation {
    private static final GeometryFactory GEOMETRY = new GeometryFactory();

    private OutlineTriangulation() {}

    /**
     * The outline's triangles as corner positions, each counterclockwise like the outline, or
     * null when the outline crosses or touches itself.
     *
     * @param u the corners' first coordinates, counterclockwise
     * @param v their second coordinates
     * @param n the number of corners
     */
    static int[] of(double[] u, double[] v, int n) {
        // A corner where the outline stands still gets a triangle of no area, as in the fan.
        List<Coordinate> ring = new ArrayList<>(n + 1);
        int[] still = new int[n];
        int stillCount = 0;
        for (int i = 0; i < n; i++) {
            int prev = (i + n - 1) % n;
            if (i > 0 && u[i] == u[prev] && v[i] == v[prev]
                    || i == n - 1 && u[i] == u[0] && v[i] == v[0])
                still[stillCount++] = i;
            else
                ring.add(new Coordinate(u[i], v[i], i));
        }
        if (ring.size() < 3) return null;
        ring.add(ring.get(0).copy());
        List<Tri> tris;
        try {
            Polygon outline = GEOMETRY.createPolygon(ring.toArray(new Coordinate[0]));
            if (!outline.isValid()) return null;
            tris = new ConstrainedDelaunayTriangulator(outline).getTriangles();
        } catch (RuntimeException e) {
            // Coordinates near the float range's end can defeat the geometry: no split then.
            return null;
        }
        if (tris.size() != ring.size() - 3) return null;
        int[] result = new int[3 * (n - 2)];
        int t = 0;
        for (Tri tri : tris) {
            int p = (int) tri.getCoordinate(0).getZ(), q = (int) tri.getCoordinate(1).getZ(),
                r = (int) tri.getCoordinate(2).getZ();
            boolean turnsLeft = (u[q] - u[p]) * (v[r] - v[p]) - (v[q] - v[p]) * (u[r] - u[p]) > 0;
            result[3 * t] = p;
            result[3 * t + 1] = turnsLeft ? q : r;
            result[3 * t + 2] = turnsLeft ? r : q;
            t++;
        }
        for (int k = 0; k < stillCount; k++, t++) {
            int i = still[k];
            result[3 * t] = (i + n - 1) % n;
            result[3 * t + 1] = i;
            result[3 * t + 2] = (i + 1) % n;
        }
        return result;
    }
}
