package de.veltranomic.hlr.output;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Chains segments into polylines where they meet end to end (exactly equal end points), so that
 * strokes join cleanly and files stay small. A point where more than two segments meet ends the
 * chains that reach it in whichever order they are found; every segment is used exactly once.
 */
public final class Polylines {
    private record Point(float x, float y) {}

    private Polylines() {}

    /** Each polyline as x0, y0, x1, y1, ... (at least two points). */
    public static List<float[]> chain(List<Segment> segments) {
        Map<Point, List<Integer>> at = new HashMap<>();
        for (int i = 0; i < segments.size(); i++) {
            at.computeIfAbsent(start(segments.get(i)), p -> new ArrayList<>()).add(i);
            at.computeIfAbsent(end(segments.get(i)), p -> new ArrayList<>()).add(i);
        }
        boolean[] used = new boolean[segments.size()];
        List<float[]> result = new ArrayList<>();
        for (int i = 0; i < segments.size(); i++) {
            if (used[i]) continue;
            used[i] = true;
            Deque<Point> line = new ArrayDeque<>();
            line.add(start(segments.get(i)));
            line.add(end(segments.get(i)));
            extend(line, false, segments, at, used);
            extend(line, true, segments, at, used);
            result.add(flatten(line));
        }
        return result;
    }

    private static void extend(Deque<Point> line, boolean atFront, List<Segment> segments,
            Map<Point, List<Integer>> at, boolean[] used) {
        while (true) {
            Point tip = atFront ? line.peekFirst() : line.peekLast();
            Integer next = null;
            for (int candidate : at.get(tip))
                if (!used[candidate]) {
                    next = candidate;
                    break;
                }
            if (next == null) return;
            used[next] = true;
            Segment s = segments.get(next);
            Point other = start(s).equals(tip) ? end(s) : start(s);
            if (atFront)
                line.addFirst(other);
            else
                line.addLast(other);
        }
    }

    private static Point start(Segment s) {
        return new Point(s.x1() + 0.0f, s.y1() + 0.0f);
    }

    private static Point end(Segment s) {
        return new Point(s.x2() + 0.0f, s.y2() + 0.0f);
    }

    private static float[] flatten(Deque<Point> line) {
        float[] xy = new float[2 * line.size()];
        int k = 0;
        for (Point p : line) {
            xy[k++] = p.x();
            xy[k++] = p.y();
        }
        return xy;
    }
}
