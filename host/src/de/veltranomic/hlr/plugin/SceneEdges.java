package de.veltranomic.hlr.plugin;

import java.util.List;

/**
 * The edges of the scene a plug-in ran on, with the corners of the faces beside them: what the host
 * needs to tell which edges a drawing shows and to draw their hidden parts.
 *
 * @param vertices the scene's vertices, x y z after each other
 * @param ends the vertex indices of edges 1 and up, two per edge
 * @param faces the corners of each edge's first and second face, six per edge; -1 for a missing
 *         face
 * @param objects the index of each edge's volume object
 * @param objectNames the names of the volume objects, by index
 */
public record SceneEdges(
        float[] vertices, int[] ends, int[] faces, int[] objects, List<String> objectNames) {
    public int edgeCount() {
        return objects.length;
    }
}
