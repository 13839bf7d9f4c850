package de.veltranomic.hlr.cli;

import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import de.veltranomic.hlr.plugin.PluginLibrary;
import de.veltranomic.hlr.plugin.SceneReport;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Set;

/** What a user would not see coming: options the chosen plug-in ignores, scenes it draws poorly. */
final class PluginWarnings {
    /** The plug-in options on the command line, in the order of the help. */
    static final List<String> PLUGIN_OPTIONS = List.of("--smoothing-angle", "--min-poly-size",
            "--min-line-length", "--check-penetrations", "--no-cull-backfaces", "--flip-normals");

    private PluginWarnings() {}

    /** The plug-in options the plug-in reads. */
    static Set<String> readBy(PluginLibrary plugin) {
        return switch (plugin) {
            case OCCLUDIX -> Set.copyOf(PLUGIN_OPTIONS);
            case EDGEWALK -> Set.of("--flip-normals");
            case FLATPROJ -> Set.of();
        };
    }

    /** One line for each given option that the plug-in ignores. */
    static List<String> ignoredOptions(PluginLibrary plugin, Set<String> given) {
        List<String> lines = new ArrayList<>();
        for (String option : PLUGIN_OPTIONS) {
            if (!given.contains(option) || readBy(plugin).contains(option)) continue;
            List<String> readers = new ArrayList<>();
            for (PluginLibrary p : PluginLibrary.values())
                if (readBy(p).contains(option)) readers.add(p.cliName());
            lines.add("hlr: warning: " + plugin.cliName() + " ignores " + option + " ("
                    + String.join(" and ", readers)
                    + (readers.size() == 1 ? " reads it)" : " read it)"));
        }
        return lines;
    }

    /**
     * Edge travelling counts how many surfaces hide an edge, which holds for closed solids that
     * do not pierce each other: one line for a surface with openings, one for objects whose boxes
     * overlap (they may pierce each other).
     */
    static List<String> edgewalkScene(Model model, SceneReport report) {
        List<String> lines = new ArrayList<>();
        if (report.borderEdges() > 0)
            lines.add("hlr: warning: edgewalk: the surface has openings (" + report.borderEdges()
                    + " border edge" + (report.borderEdges() == 1 ? "" : "s")
                    + "); hidden lines may show through them");
        int[] pair = overlappingBoxes(model);
        if (pair != null)
            lines.add("hlr: warning: edgewalk: objects '" + model.objects().get(pair[0]).name()
                    + "' and '" + model.objects().get(pair[1]).name()
                    + "' overlap in space; where objects pierce each other, hidden"
                    + " lines may show (occludix --check-penetrations draws such scenes)");
        return lines;
    }

    /** Two objects whose bounding boxes share some volume, or null; sweeps along x. */
    static int[] overlappingBoxes(Model model) {
        List<ModelObject> objects = model.objects();
        double[][] boxes = new double[objects.size()][];
        for (int i = 0; i < boxes.length; i++) boxes[i] = box(model, objects.get(i));
        Integer[] order = new Integer[boxes.length];
        for (int i = 0; i < order.length; i++) order[i] = i;
        Arrays.sort(order, (a, b) -> Double.compare(boxes[a][0], boxes[b][0]));
        for (int i = 0; i < order.length; i++) {
            double[] a = boxes[order[i]];
            for (int j = i + 1; j < order.length && boxes[order[j]][0] < a[3]; j++) {
                double[] b = boxes[order[j]];
                if (a[1] < b[4] && b[1] < a[4] && a[2] < b[5] && b[2] < a[5])
                    return new int[] {Math.min(order[i], order[j]), Math.max(order[i], order[j])};
            }
        }
        return null;
    }

    /** min x, y, z, then max x, y, z of the object's corners. */
    private static double[] box(Model model, ModelObject o) {
        double[] b = {Double.MAX_VALUE, Double.MAX_VALUE, Double.MAX_VALUE, -Double.MAX_VALUE,
                -Double.MAX_VALUE, -Double.MAX_VALUE};
        for (int t = 0; t < o.triangleCount(); t++)
            for (int k = 0; k < 3; k++) {
                int v = o.corner(t, k);
                for (int axis = 0; axis < 3; axis++) {
                    b[axis] = Math.min(b[axis], model.coordinate(v, axis));
                    b[3 + axis] = Math.max(b[3 + axis], model.coordinate(v, axis));
                }
            }
        return b;
    }
}
