package de.veltranomic.hlr.jvmtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** An ASCII DXF file read back by its group codes: header variables, layers and polylines. */
final class DxfFile {
    record Pair(int code, String value) {}

    record Layer(String name, int colour, String lineType) {}

    /** A POLYLINE with its VERTEX points, x y each; {@code closed} when flag 1 is set. */
    record Polyline(String layer, String lineType, boolean closed, List<double[]> points) {
        /** The segments, x1 y1 x2 y2 each, the closing one included. */
        List<float[]> segments() {
            List<float[]> s = new ArrayList<>();
            int n = points.size();
            for (int i = 0; i + 1 < n + (closed ? 1 : 0); i++) {
                double[] a = points.get(i), b = points.get((i + 1) % n);
                s.add(new float[] {(float) a[0], (float) a[1], (float) b[0], (float) b[1]});
            }
            return s;
        }
    }

    final List<Pair> pairs = new ArrayList<>();
    final Map<String, List<String>> header = new LinkedHashMap<>();
    final List<Layer> layers = new ArrayList<>();
    final List<Polyline> polylines = new ArrayList<>();
    /** Entity types met in the ENTITIES section, in order. */
    final List<String> entityTypes = new ArrayList<>();

    DxfFile(Path file) throws IOException {
        List<String> lines = Files.readAllLines(file);
        if (lines.size() % 2 != 0)
            throw new AssertionError("odd number of lines: not code-value pairs");
        for (int i = 0; i < lines.size(); i += 2)
            pairs.add(new Pair(Integer.parseInt(lines.get(i).strip()), lines.get(i + 1)));
        String section = "";
        for (int i = 0; i < pairs.size(); i++) {
            Pair p = pairs.get(i);
            if (p.code == 0 && p.value.equals("SECTION")) section = pairs.get(i + 1).value;
            if (section.equals("HEADER") && p.code == 9) {
                List<String> values = new ArrayList<>();
                for (int k = i + 1;
                        k < pairs.size() && pairs.get(k).code != 9 && pairs.get(k).code != 0; k++)
                    values.add(pairs.get(k).value);
                header.put(p.value, values);
            }
            if (section.equals("TABLES") && p.code == 0 && p.value.equals("LAYER")) {
                Map<Integer, String> f = fields(i);
                layers.add(new Layer(f.get(2), Integer.parseInt(f.get(62).strip()), f.get(6)));
            }
            if (section.equals("ENTITIES") && p.code == 0 && !p.value.equals("ENDSEC"))
                entityTypes.add(p.value);
            if (section.equals("ENTITIES") && p.code == 0 && p.value.equals("POLYLINE")) {
                Map<Integer, String> f = fields(i);
                List<double[]> points = new ArrayList<>();
                int k = next(i);
                while (pairs.get(k).value.equals("VERTEX")) {
                    Map<Integer, String> v = fields(k);
                    if (!v.get(8).equals(f.get(8)))
                        throw new AssertionError("a vertex on another layer than its polyline");
                    points.add(new double[] {
                            Double.parseDouble(v.get(10)), Double.parseDouble(v.get(20))});
                    k = next(k);
                }
                if (!pairs.get(k).value.equals("SEQEND"))
                    throw new AssertionError("a POLYLINE without SEQEND");
                int flags = Integer.parseInt(f.getOrDefault(70, "0").strip());
                polylines.add(new Polyline(f.get(8), f.get(6), (flags & 1) != 0, points));
            }
        }
    }

    /**
     * The fields of the entity or table entry starting at pair {@code at}, up to the next code 0.
     */
    private Map<Integer, String> fields(int at) {
        Map<Integer, String> f = new LinkedHashMap<>();
        for (int k = at + 1; k < pairs.size() && pairs.get(k).code != 0; k++)
            f.putIfAbsent(pairs.get(k).code, pairs.get(k).value);
        return f;
    }

    private int next(int at) {
        int k = at + 1;
        while (pairs.get(k).code != 0) k++;
        return k;
    }

    double[] headerPoint(String variable) {
        List<String> v = header.get(variable);
        return new double[] {Double.parseDouble(v.get(0)), Double.parseDouble(v.get(1))};
    }

    /** Every segment of every polyline on the layer (all layers for null). */
    List<float[]> segments(String layer) {
        List<float[]> s = new ArrayList<>();
        for (Polyline p : polylines)
            if (layer == null || p.layer().equals(layer)) s.addAll(p.segments());
        return s;
    }
}
