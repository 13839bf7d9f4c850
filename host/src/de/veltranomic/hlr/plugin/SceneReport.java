package de.veltranomic.hlr.plugin;

/**
 * What the scene builder made of a model: the counts of the scene and of the faces and edge uses
 * it had to treat specially.
 *
 * @param degenerateFaces faces dropped because two corners are the same vertex or the area is 0
 * @param sameDirectionUses second uses of an edge in the direction of its first face
 * @param nonManifoldUses uses of an edge that already has two faces
 * @param droppedObjects objects left without any face after dropping degenerate ones
 * @param borderEdges edges with one face only: the borders of openings in the surface
 */
public record SceneReport(int vertices, int edges, int objects, int triangles, int degenerateFaces,
        int sameDirectionUses, int nonManifoldUses, int droppedObjects, int borderEdges) {}
