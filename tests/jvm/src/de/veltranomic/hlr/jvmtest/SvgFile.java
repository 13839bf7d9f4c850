package de.veltranomic.hlr.jvmtest;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/** An SVG drawing read back with an XML parser. */
final class SvgFile {
    static final String INKSCAPE = "http://www.inkscape.org/namespaces/inkscape";

    private SvgFile() {}

    static Document parse(Path file) throws Exception {
        DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
        f.setNamespaceAware(true);
        return f.newDocumentBuilder().parse(file.toFile());
    }

    /** The points of the polyline, x y each. */
    static List<double[]> points(Element polyline) {
        List<double[]> points = new ArrayList<>();
        for (String xy : polyline.getAttribute("points").strip().split(" ")) {
            String[] c = xy.split(",");
            points.add(new double[] {Double.parseDouble(c[0]), Double.parseDouble(c[1])});
        }
        return points;
    }

    /** Every point of every polyline in the document. */
    static List<double[]> points(Document doc) {
        List<double[]> points = new ArrayList<>();
        NodeList lines = doc.getElementsByTagNameNS("*", "polyline");
        for (int i = 0; i < lines.getLength(); i++) points.addAll(points((Element) lines.item(i)));
        return points;
    }

    /** The segments of each Inkscape layer among the document's top groups, by label. */
    static Map<String, List<float[]>> layers(Document doc) {
        Map<String, List<float[]>> layers = new LinkedHashMap<>();
        NodeList children = doc.getDocumentElement().getChildNodes();
        for (int i = 0; i < children.getLength(); i++)
            if (children.item(i) instanceof Element e && e.getLocalName().equals("g")) {
                if (!e.getAttributeNS(INKSCAPE, "groupmode").equals("layer"))
                    throw new AssertionError("a group that is no layer");
                layers.computeIfAbsent(e.getAttributeNS(INKSCAPE, "label"), k -> new ArrayList<>())
                        .addAll(segments(e));
            }
        return layers;
    }

    /** The segments of the polylines inside the element, x1 y1 x2 y2 each. */
    static List<float[]> segments(Element within) {
        List<float[]> segments = new ArrayList<>();
        NodeList lines = within.getElementsByTagNameNS("*", "polyline");
        for (int i = 0; i < lines.getLength(); i++) {
            List<double[]> p = points((Element) lines.item(i));
            for (int k = 0; k + 1 < p.size(); k++)
                segments.add(new float[] {(float) p.get(k)[0], (float) p.get(k)[1],
                        (float) p.get(k + 1)[0], (float) p.get(k + 1)[1]});
        }
        return segments;
    }
}
