package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The lines to draw, grouped by kind in painting order: hidden lines underneath, then light,
 * medium and heavy lines, so that contours stay on top.
 *
 * <p>No length is drawn twice. Heavier kinds claim their length first: a segment that lies on one
 * already drawn keeps only the pieces beside it, and hidden lines keep only what no drawn line
 * covers.
 */
public final class Drawing {
    /**
     * How close two lines must lie, relative to the drawing's larger side, to count as one: a
     * tenth of the thinnest stroke, so lines this close are one stroke on paper anyway.
     */
    public static final double TOLERANCE = 1e-4;

    /** The segments of one kind, kept flat as x1, y1, x2, y2 each, with the object of each. */
    public static final class Group {
        private final LineKind kind;
        private float[] ends = new float[0];
        private int[] objects = new int[0];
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

        /** The object index of each segment; only the first {@code size()} values count. */
        public int[] objects() {
            return objects;
        }

        private void add(float x1, float y1, float x2, float y2, int object) {
            if (4 * size == ends.length) {
                ends = Arrays.copyOf(ends, Math.max(64, 2 * ends.length));
                objects = Arrays.copyOf(objects, ends.length / 4);
            }
            ends[4 * size] = x1;
            ends[4 * size + 1] = y1;
            ends[4 * size + 2] = x2;
            ends[4 * size + 3] = y2;
            objects[size++] = object;
        }

        /** The group's segments of one object. */
        private Group of(int object) {
            Group g = new Group(kind);
            for (int i = 0; i < size; i++)
                if (objects[i] == object)
                    g.add(ends[4 * i], ends[4 * i + 1], ends[4 * i + 2], ends[4 * i + 3], object);
            return g;
        }
    }

    /**
     * A layer a user can show, hide or select on its own: its name and its groups in painting
     * order.
     */
    public record Layer(String name, List<Group> groups) {}

    /** What the layers of a drawing are. */
    public enum Layering {
        /** One layer per line kind. */
        KIND,
        /** One layer per object, holding its lines of every kind. */
        OBJECT
    }

    /** The rank of heavy lines, painted last. */
    private static final int HEAVIEST = 3;
    /**
     * Lines from which other cores check in advance which lines nothing lies on: below, starting
     * threads costs more than it saves.
     */
    private static final int CHECK_IN_ADVANCE = 1 << 14;
    /** The machines have few real cores, whatever the JVM counts. */
    private static final int MAX_THREADS = 4;

    private final List<Group> groups;
    private final Layering layering;
    private final List<Layer> layers;

    private Drawing(List<Group> groups, Layering layering, List<Layer> layers) {
        this.groups = groups;
        this.layering = layering;
        this.layers = layers;
    }

    /** {@link #of(RunResult, RunResult, boolean, Layering, List)} with a layer per kind. */
    public static Drawing of(RunResult visible, RunResult hidden, boolean allLines) {
        return of(visible, hidden, allLines, Layering.KIND, List.of());
    }

    /**
     * @param visible the run whose lines make the drawing
     * @param hidden the edges whose hidden parts are drawn underneath, in the same frame, or null:
     *     every length of them that no drawn line covers is drawn as hidden
     * @param allLines whether auxiliary lines (code 8 of the hidden-line plug-ins) are kept
     * @param objectNames the names of layers per object, by object index
     */
    public static Drawing of(RunResult visible, RunResult hidden, boolean allLines,
            Layering layering, List<String> objectNames) {
        Map<String, List<Integer>> runsByLayer = new HashMap<>();
        List<LineKind> drawnKinds = runsOfKinds(visible, allLines, runsByLayer);
        boolean anyHidden = hidden != null && hidden.lineCount() > 0;
        List<LineKind> order = new ArrayList<>();
        if (anyHidden) order.add(LineKind.HIDDEN);
        order.addAll(drawnKinds);

        double[] box = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        int count = 0;
        for (List<Integer> runs : runsByLayer.values())
            for (int r = 0; r < runs.size(); r += 2)
                count += include(box, visible, runs.get(r), runs.get(r + 1));
        if (anyHidden) count += include(box, hidden, 0, hidden.lineCount());
        if (count == 0) box = new double[] {0, 0, 1, 1};
        double extent = Math.max(box[2] - box[0], box[3] - box[1]);
        // Heavier kinds first: they keep their whole length. Then the hidden lines.
        List<LineKind> claiming = new ArrayList<>(drawnKinds);
        claiming.sort((a, b) -> Integer.compare(rank(b), rank(a)));
        Claims claims = new Claims(count, claiming.size() + 1);
        Map<String, Group> merged = new HashMap<>();
        for (LineKind kind : claiming) {
            Group g = new Group(kind);
            List<Integer> runs = runsByLayer.get(kind.layer());
            for (int r = 0; r < runs.size(); r += 2)
                claims.add(visible, runs.get(r), runs.get(r + 1));
            claims.endGroup(g);
            merged.put(kind.layer(), g);
        }
        if (anyHidden) {
            Group g = new Group(LineKind.HIDDEN);
            claims.add(hidden, 0, hidden.lineCount());
            claims.endGroup(g);
            merged.put(LineKind.HIDDEN.layer(), g);
        }
        new SegmentCover(
                box, TOLERANCE * extent, claims.ends, claims.size, checkHelpers(claims.size))
                .addAll(claims);
        // Kinds of equal rank keep the order of their first line; a kind left with no length is no
        // group.
        List<Group> groups = new ArrayList<>(order.size());
        for (int rank = 0; rank <= HEAVIEST; rank++)
            for (LineKind k : order)
                if (rank(k) == rank && merged.get(k.layer()).size() > 0)
                    groups.add(merged.get(k.layer()));
        return new Drawing(groups, layering, layers(groups, layering, objectNames));
    }

    /**
     * Enters the runs of lines of each drawn kind, from and to (exclusive) after each other, by the
     * kind's layer; returns the kinds in the order of their first line. Auxiliary lines are left
     * out unless all lines are asked for.
     */
    private static List<LineKind> runsOfKinds(
            RunResult visible, boolean allLines, Map<String, List<Integer>> runsByLayer) {
        // Keyed by layer, which names one kind: hashing the kind records themselves costs a fresh
        // JVM more than all the lines.
        List<LineKind> kinds = new ArrayList<>();
        // A drawing has few codes and many lines, mostly in runs of one code: each run is looked at
        // once.
        Map<Integer, List<Integer>> runsOfCode = new HashMap<>();
        Set<Integer> leftOut = new HashSet<>();
        final int[] codes = visible.codes();
        for (int from = 0, to; from < codes.length; from = to) {
            final int code = codes[from];
            to = from + 1;
            while (to < codes.length && codes[to] == code) to++;
            if (leftOut.contains(code)) continue;
            List<Integer> runs = runsOfCode.get(code);
            if (runs == null) {
                if (!allLines && LineKind.isAuxiliary(visible.plugin(), code)) {
                    leftOut.add(code);
                    continue;
                }
                LineKind kind = LineKind.of(visible.plugin(), code);
                runs = runsByLayer.get(kind.layer());
                if (runs == null) {
                    runs = new ArrayList<>();
                    runsByLayer.put(kind.layer(), runs);
                    kinds.add(kind);
                }
                runsOfCode.put(code, runs);
            }
            runs.add(from);
            runs.add(to);
        }
        return kinds;
    }

    /**
     * The lines in the order they claim their length, each with its object, and the group each
     * run of them fills; receives what is left of each line.
     */
    private static final class Claims implements SegmentCover.Pieces {
        final float[] ends;
        final int[] objects;
        int size = 0;
        /** Group k receives the lines before {@code groupEnd[k]}. */
        private final Group[] groups;
        private final int[] groupEnd;
        private int groupCount = 0;
        private int current = 0;

        Claims(int lines, int maxGroups) {
            ends = new float[4 * lines];
            objects = new int[lines];
            groups = new Group[maxGroups];
            groupEnd = new int[maxGroups];
        }

        /** Adds lines {@code from} to {@code to - 1} of the result. */
        void add(RunResult result, int from, int to) {
            System.arraycopy(result.coordinates(), 4 * from, ends, 4 * size, 4 * (to - from));
            System.arraycopy(result.objects(), from, objects, size, to - from);
            size += to - from;
        }

        /** The lines added since the last group are the next group's. */
        void endGroup(Group g) {
            groups[groupCount] = g;
            groupEnd[groupCount++] = size;
        }

        @Override
        public void add(int line, float x1, float y1, float x2, float y2) {
            while (line >= groupEnd[current]) current++;
            groups[current].add(x1, y1, x2, y2, objects[line]);
        }
    }

    private static List<Layer> layers(
            List<Group> groups, Layering layering, List<String> objectNames) {
        List<Layer> layers = new ArrayList<>();
        if (layering == Layering.KIND) {
            for (Group g : groups) layers.add(new Layer(g.kind().layer(), List.of(g)));
            return layers;
        }
        int objects = 0;
        for (Group g : groups)
            for (int i = 0; i < g.size(); i++) objects = Math.max(objects, g.objects[i] + 1);
        for (int object = 0; object < objects; object++) {
            List<Group> own = new ArrayList<>();
            for (Group g : groups) {
                Group part = g.of(object);
                if (part.size() > 0) own.add(part);
            }
            if (own.isEmpty()) continue;
            String name = object < objectNames.size() ? objectNames.get(object)
                                                      : "object " + (object + 1);
            layers.add(new Layer(name, own));
        }
        return layers;
    }

    /** The groups in painting order, each holding its kind's lines of every object. */
    public List<Group> groups() {
        return groups;
    }

    public Layering layering() {
        return layering;
    }

    /** The layers in painting order. */
    public List<Layer> layers() {
        return layers;
    }

    /** minX, minY, maxX, maxY of all segments; the unit square when there are none. */
    public double[] bounds() {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (Group g : groups)
            for (int k = 0; k < 4 * g.size(); k += 2) include(b, g.ends[k], g.ends[k + 1]);
        if (b[0] > b[2]) return new double[] {0, 0, 1, 1};
        return b;
    }

    /**
     * Widens the box by lines {@code from} to {@code to - 1} of the result; returns how many they
     * are.
     */
    private static int include(double[] b, RunResult r, int from, int to) {
        final float[] c = r.coordinates();
        for (int k = 4 * from; k < 4 * to; k += 2) include(b, c[k], c[k + 1]);
        return to - from;
    }

    private static void include(double[] b, double x, double y) {
        b[0] = Math.min(b[0], x);
        b[1] = Math.min(b[1], y);
        b[2] = Math.max(b[2], x);
        b[3] = Math.max(b[3], y);
    }

    /**
     * How many threads check the lines of a drawing in advance while this one draws them: none with
     * a single core.
     */
    private static int checkHelpers(int lines) {
        final int cores = Math.min(MAX_THREADS, Runtime.getRuntime().availableProcessors());
        return lines < CHECK_IN_ADVANCE ? 0 : cores - 1;
    }

    private static int rank(LineKind k) {
        if (k.dashed()) return 0;
        return switch (k.weight()) {
            case LIGHT -> 1;
            case MEDIUM -> 2;
            case HEAVY -> HEAVIEST;
        };
    }
}
