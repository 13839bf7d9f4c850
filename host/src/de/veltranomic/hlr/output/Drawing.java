package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The lines to draw, grouped by kind in painting order: hidden lines underneath, then light,
 * medium and heavy lines, so that contours stay on top.
 */
public final class Drawing {
    /** The segments of one kind, in delivery order, kept flat as x1, y1, x2, y2 each. */
    public static final class Group {
        private final LineKind kind;
        private float[] ends = new float[0];
        private int size = 0;

        private Group(LineKind kind) {
            this.kind = kind;
        }

        public LineKind kind() {
            return kind;
        }

        /** How many segments the group has. */
        public int size() {
            return size;
        }

        /** The segments as x1, y1, x2, y2 each; only the first {@code 4 * size()} values count. */
        public float[] ends() {
            return ends;
        }

        /** Appends the lines {@code from} to {@code to - 1} of the coordinates {@code c}. */
        private void add(float[] c, int from, int to) {
            final int needed = 4 * (size + to - from);
            if (needed > ends.length) ends = Arrays.copyOf(ends, Math.max(needed, 2 * ends.length));
            System.arraycopy(c, 4 * from, ends, 4 * size, 4 * (to - from));
            size += to - from;
        }
    }

    /** The rank of heavy lines, painted last. */
    private static final int HEAVIEST = 3;

    private final List<Group> groups;

    private Drawing(List<Group> groups) {
        this.groups = groups;
    }

    /**
     * @param visible the run whose lines make the drawing
     * @param hidden a projection run whose lines are drawn as hidden lines underneath, or null
     * @param allLines whether auxiliary lines (code 8 of the hidden-line plug-ins) are kept
     */
    public static Drawing of(RunResult visible, RunResult hidden, boolean allLines) {
        // Keyed by layer, which names one kind: hashing the kind records themselves costs a fresh
        // JVM more than all the lines.
        Map<String, Group> byLayer = new LinkedHashMap<>();
        if (hidden != null && hidden.lineCount() > 0) {
            Group group = new Group(LineKind.HIDDEN);
            group.add(hidden.coordinates(), 0, hidden.lineCount());
            byLayer.put(LineKind.HIDDEN.layer(), group);
        }
        // A drawing has few codes and many lines, mostly in runs of one code: each run is copied
        // at once, and each code's group is looked up once.
        final Group skipped = new Group(null);
        Map<Integer, Group> byCode = new HashMap<>();
        final int[] codes = visible.codes();
        for (int from = 0, to; from < codes.length; from = to) {
            final int code = codes[from];
            to = from + 1;
            while (to < codes.length && codes[to] == code) to++;
            Group group = byCode.get(code);
            if (group == null) {
                boolean skip = !allLines && LineKind.isAuxiliary(visible.plugin(), code);
                group = skip ? skipped : groupOf(byLayer, visible, code);
                byCode.put(code, group);
            }
            if (group != skipped) group.add(visible.coordinates(), from, to);
        }
        // Kinds of equal rank keep the order of their first line.
        List<Group> groups = new ArrayList<>(byLayer.size());
        for (int rank = 0; rank <= HEAVIEST; rank++)
            for (Group g : byLayer.values())
                if (rank(g) == rank) groups.add(g);
        return new Drawing(groups);
    }

    private static Group groupOf(Map<String, Group> byLayer, RunResult visible, int code) {
        LineKind kind = LineKind.of(visible.plugin(), code);
        Group group = byLayer.get(kind.layer());
        if (group == null) {
            group = new Group(kind);
            byLayer.put(kind.layer(), group);
        }
        return group;
    }

    public List<Group> groups() {
        return groups;
    }

    /** minX, minY, maxX, maxY of all segments; the unit square when there are none. */
    public double[] bounds() {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (Group g : groups)
            for (int k = 0; k < 4 * g.size(); k += 2) include(b, g.ends[k], g.ends[k + 1]);
        if (b[0] > b[2]) return new double[] {0, 0, 1, 1};
        return b;
    }

    private static void include(double[] b, double x, double y) {
        b[0] = Math.min(b[0], x);
        b[1] = Math.min(b[1], y);
        b[2] = Math.max(b[2], x);
        b[3] = Math.max(b[3], y);
    }

    private static int rank(Group g) {
        if (g.kind().dashed()) return 0;
        return switch (g.kind().weight()) {
            case LIGHT -> 1;
            case MEDIUM -> 2;
            case HEAVY -> HEAVIEST;
        };
    }
}
