import de.veltranomic.hlr.api.Drawing;
import de.veltranomic.hlr.api.HlrException;
import de.veltranomic.hlr.api.Plugin;
import de.veltranomic.hlr.api.Scene;
import de.veltranomic.hlr.api.View;
import java.nio.file.Path;

/** Draws a model file as an SVG hidden-line drawing: java DrawModel MODEL OUT.svg */
public final class DrawModel {
    public static void main(String[] args) {
        if (args.length != 2) {
            System.err.println("usage: java DrawModel MODEL.obj|.stl|.off OUT.svg");
            System.exit(2);
        }
        try {
            Scene scene = Scene.read(Path.of(args[0]));
            // The hlr command's default view: from front right above.
            Drawing drawing = Plugin.named("occludix").run(scene, View.azimuthElevation(35, 30));
            drawing.write(Path.of(args[1]));
            System.err.println(drawing.lines().size() + " lines -> " + args[1]);
        } catch (HlrException e) {
            System.err.println("DrawModel: " + e.getMessage());
            System.exit(1);
        }
    }
}
