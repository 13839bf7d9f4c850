package de.veltranomic.hlr.model;

import java.util.HashMap;
import java.util.Map;

/** Gives corners with exactly equal coordinates one shared model vertex. */
final class VertexWelder {
    private record Key(float x, float y, float z) {}

    private final Model model;
    private final Map<Key, Integer> index = new HashMap<>();

    VertexWelder(Model model) {
        this.model = model;
    }

    int vertex(float x, float y, float z) {
        // Adding 0 turns -0 into +0, so the two zeros weld.
        Key key = new Key(x + 0.0f, y + 0.0f, z + 0.0f);
        return index.computeIfAbsent(key, k -> model.addVertex(k.x(), k.y(), k.z()));
    }
}
