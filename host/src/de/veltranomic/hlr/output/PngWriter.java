package de.veltranomic.hlr.output;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.Path2D;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.OutputStream;
import javax.imageio.ImageIO;

/** An anti-aliased raster image of the sheet. */
final class PngWriter {
    private PngWriter() {}

    /** @param perUnit pixels per unit of the sheet */
    static void write(Drawing drawing, Sheet sheet, double perUnit, OutputStream out)
            throws IOException {
        int w = Math.max(1, (int) Math.round(sheet.width() * perUnit));
        int h = Math.max(1, (int) Math.round(sheet.height() * perUnit));
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        try {
            g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
            g.setColor(Color.WHITE);
            g.fillRect(0, 0, w, h);
            for (Drawing.Group group : drawing.groups()) {
                LineKind k = group.kind();
                float width = (float) (sheet.stroke(k) * perUnit);
                float[] dash = null;
                if (k.dashed()) {
                    double[] d = sheet.dashes(k);
                    dash = new float[] {(float) (d[0] * perUnit), (float) (d[1] * perUnit)};
                }
                g.setStroke(new BasicStroke(
                        width, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND, 10, dash, 0));
                g.setColor(new Color(k.rgb()));
                Polylines.Chained lines = Polylines.chain(group.ends(), group.size());
                float[] xy = lines.xy();
                int[] points = lines.path(), starts = lines.starts();
                for (int line = 0; line < lines.lineCount(); line++) {
                    Path2D.Double path = new Path2D.Double();
                    int p = points[starts[line]];
                    path.moveTo(sheet.x(xy[2 * p]) * perUnit,
                            (sheet.height() - sheet.y(xy[2 * p + 1])) * perUnit);
                    for (int i = starts[line] + 1; i < starts[line + 1]; i++) {
                        p = points[i];
                        path.lineTo(sheet.x(xy[2 * p]) * perUnit,
                                (sheet.height() - sheet.y(xy[2 * p + 1])) * perUnit);
                    }
                    g.draw(path);
                }
            }
        } finally {
            g.dispose();
        }
        // The encoder's cache would be one more file, in a folder of its own choosing.
        ImageIO.setUseCache(false);
        if (!ImageIO.write(image, "png", out)) throw new IOException("no PNG encoder available");
    }
}
