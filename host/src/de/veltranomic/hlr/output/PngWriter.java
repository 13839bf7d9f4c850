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

/** An anti-aliased raster image whose longer side is {@code size} pixels. */
final class PngWriter {
    private PngWriter() {}

    static void write(Drawing drawing, int size, OutputStream out) throws IOException {
        Frame f = Frame.around(drawing);
        double scale = size / Math.max(f.width(), f.height());
        int w = Math.max(1, (int) Math.round(f.width() * scale));
        int h = Math.max(1, (int) Math.round(f.height() * scale));
        BufferedImage image = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = image.createGraphics();
        try {
            g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
            g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
            g.setColor(Color.WHITE);
            g.fillRect(0, 0, w, h);
            // A stroke unit of about one pixel per thousand pixels of image keeps lines crisp.
            double unit = Math.max(0.6, size / 900.0);
            for (Drawing.Group group : drawing.groups()) {
                LineKind k = group.kind();
                float width = (float) (k.weight().factor * unit);
                float[] dash = k.dashed() ? new float[] {6 * width, 4 * width} : null;
                g.setStroke(new BasicStroke(width, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND, 10, dash, 0));
                g.setColor(new Color(k.rgb()));
                Polylines.Chained lines = Polylines.chain(group.ends(), group.size());
                float[] xy = lines.xy();
                int[] points = lines.path(), starts = lines.starts();
                for (int line = 0; line < lines.lineCount(); line++) {
                    Path2D.Double path = new Path2D.Double();
                    int p = points[starts[line]];
                    path.moveTo((xy[2 * p] - f.minX()) * scale, (f.maxY() - xy[2 * p + 1]) * scale);
                    for (int i = starts[line] + 1; i < starts[line + 1]; i++) {
                        p = points[i];
                        path.lineTo((xy[2 * p] - f.minX()) * scale, (f.maxY() - xy[2 * p + 1]) * scale);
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
