package de.veltranomic.hlr.output;

import java.awt.Color;
import java.io.IOException;
import java.io.OutputStream;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.PDPageContentStream;
import org.apache.pdfbox.pdmodel.common.PDRectangle;
import org.apache.pdfbox.pdmodel.graphics.optionalcontent.PDOptionalContentGroup;
import org.apache.pdfbox.pdmodel.graphics.optionalcontent.PDOptionalContentProperties;

/**
 * A one-page vector PDF of the sheet (PDFBox). PDF has y up like the sheet, in points. Each layer
 * is an optional content group, which PDF viewers list as a layer to show or hide; the groups in
 * it are stroked with the style of their kind.
 */
final class PdfWriter {
    private static final float POINTS_PER_MM = 72 / 25.4f;

    private PdfWriter() {}

    static void write(Drawing drawing, Sheet sheet, OutputStream out) throws IOException {
        try (PDDocument doc = new PDDocument()) {
            // Optional content came with PDF 1.5.
            doc.setVersion(1.5f);
            doc.getDocumentInformation().setCreator("hlr");
            PDPage page =
                    new PDPage(new PDRectangle(points(sheet.width()), points(sheet.height())));
            doc.addPage(page);
            PDOptionalContentProperties layers = new PDOptionalContentProperties();
            doc.getDocumentCatalog().setOCProperties(layers);
            try (PDPageContentStream content = new PDPageContentStream(doc, page)) {
                content.setLineCapStyle(1);
                content.setLineJoinStyle(1);
                for (Drawing.Layer layer : drawing.layers()) {
                    PDOptionalContentGroup group = new PDOptionalContentGroup(layer.name());
                    layers.addGroup(group);
                    content.beginMarkedContent(COSName.OC, group);
                    for (Drawing.Group g : layer.groups()) stroke(g, sheet, content);
                    content.endMarkedContent();
                }
            }
            doc.save(out);
        }
    }

    /** The group's chains as one path, stroked in its kind's style. */
    private static void stroke(Drawing.Group g, Sheet sheet, PDPageContentStream content)
            throws IOException {
        LineKind k = g.kind();
        content.setStrokingColor(new Color(k.rgb()));
        content.setLineWidth(points(sheet.stroke(k)));
        if (k.dashed()) {
            double[] d = sheet.dashes(k);
            content.setLineDashPattern(new float[] {points(d[0]), points(d[1])}, 0);
        } else {
            content.setLineDashPattern(new float[0], 0);
        }
        Polylines.Chained lines = Polylines.chain(g.ends(), g.size());
        float[] xy = lines.xy();
        int[] path = lines.path(), starts = lines.starts();
        for (int line = 0; line < lines.lineCount(); line++)
            for (int i = starts[line]; i < starts[line + 1]; i++) {
                float x = points(sheet.x(xy[2 * path[i]])),
                      y = points(sheet.y(xy[2 * path[i] + 1]));
                if (i == starts[line])
                    content.moveTo(x, y);
                else
                    content.lineTo(x, y);
            }
        if (lines.lineCount() > 0) content.stroke();
    }

    private static float points(double millimetres) {
        return (float) (millimetres * POINTS_PER_MM);
    }
}
