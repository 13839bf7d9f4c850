package de.veltranomic.hlr.jvmtest;

import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import org.apache.pdfbox.contentstream.operator.Operator;
import org.apache.pdfbox.cos.COSArray;
import org.apache.pdfbox.cos.COSBase;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.cos.COSNumber;
import org.apache.pdfbox.pdfparser.PDFStreamParser;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.documentinterchange.markedcontent.PDPropertyList;
import org.apache.pdfbox.pdmodel.graphics.optionalcontent.PDOptionalContentGroup;

/**
 * A PDF drawing read back with PDFBox: the page size and the stroked segments of each optional
 * content group (layer), with the line widths and dash patterns they were stroked with.
 */
final class PdfFile {
    /** The stroke style met in a layer: width and dash array. */
    record Style(float width, List<Float> dashes) {}

    final int pages;
    final float width;
    final float height;
    final List<String> groupNames = new ArrayList<>();
    final Map<String, List<float[]>> segments = new LinkedHashMap<>();
    final Map<String, List<Style>> styles = new LinkedHashMap<>();

    PdfFile(Path file) throws IOException {
        try (PDDocument doc = PDDocument.load(file.toFile())) {
            pages = doc.getNumberOfPages();
            PDPage page = doc.getPage(0);
            width = page.getMediaBox().getWidth();
            height = page.getMediaBox().getHeight();
            for (PDOptionalContentGroup g :
                    doc.getDocumentCatalog().getOCProperties().getOptionalContentGroups())
                groupNames.add(g.getName());
            PDFStreamParser parser = new PDFStreamParser(page);
            parser.parse();
            List<COSBase> operands = new ArrayList<>();
            String layer = null;
            float lineWidth = 1;
            List<Float> dashes = List.of();
            List<float[]> path = new ArrayList<>();
            float[] at = null;
            for (Object token : parser.getTokens()) {
                if (!(token instanceof Operator op)) {
                    operands.add((COSBase) token);
                    continue;
                }
                switch (op.getName()) {
                    case "BDC" -> {
                        PDPropertyList p =
                                page.getResources().getProperties((COSName) operands.get(1));
                        layer = ((PDOptionalContentGroup) p).getName();
                    }
                    case "EMC" -> layer = null;
                    case "w" -> lineWidth = number(operands.get(0));
                    case "d" -> {
                        List<Float> d = new ArrayList<>();
                        for (COSBase b : (COSArray) operands.get(0)) d.add(number(b));
                        dashes = d;
                    }
                    case "m" -> at = new float[] {number(operands.get(0)), number(operands.get(1))};
                    case "l" -> {
                        float[] to = {number(operands.get(0)), number(operands.get(1))};
                        path.add(new float[] {at[0], at[1], to[0], to[1]});
                        at = to;
                    }
                    case "S" -> {
                        if (layer == null) throw new AssertionError("lines outside every layer");
                        segments.computeIfAbsent(layer, k -> new ArrayList<>()).addAll(path);
                        styles.computeIfAbsent(layer, k -> new ArrayList<>())
                                .add(new Style(lineWidth, dashes));
                        path.clear();
                    }
                    default -> {
                    }
                }
                operands.clear();
            }
        }
    }

    private static float number(COSBase b) {
        return ((COSNumber) b).floatValue();
    }
}
