package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The lines to draw, grouped by kind in painting order: hidden lines underneath, then light,
 * medium and heavy lines, so that contours stay on top.
 */
public final class Drawing {
    /** The segments of one kind, in delivery order. */
    public record Group(LineKind kind, List<Segment> segments) {}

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
        Map<LineKind, List<Segment>> byKind = new LinkedHashMap<>();
        if (hidden != null)
            for (int i = 0; i < hidden.lineCount(); i++)
                byKind.computeIfAbsent(LineKind.HIDDEN, k -> new ArrayList<>()).add(segment(hidden, i));
        for (int i = 0; i < visible.lineCount(); i++) {
            int code = visible.codes()[i];
            if (!allLines && LineKind.isAuxiliary(visible.plugin(), code)) continue;
            byKind.computeIfAbsent(LineKind.of(visible.plugin(), code), k -> new ArrayList<>()).add(segment(visible, i));
        }
        List<Group> groups = new ArrayList<>();
        byKind.forEach((kind, segments) -> groups.add(new Group(kind, segments)));
        // Stable: kinds of equal rank keep the order of their first line.
        groups.sort(Comparator.comparingInt(Drawing::rank));
        return new Drawing(groups);
    }

    public List<Group> groups() {
        return groups;
    }

    /** minX, minY, maxX, maxY of all segments; the unit square when there are none. */
    public double[] bounds() {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (Group g : groups)
            for (Segment s : g.segments()) {
                include(b, s.x1(), s.y1());
                include(b, s.x2(), s.y2());
            }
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
            case HEAVY -> 3;
        };
    }

    private static Segment segment(RunResult r, int i) {
        float[] c = r.coordinates();
        return new Segment(c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]);
    }
}
