package de.veltranomic.hlr.model;

/**
 * What reading a model file gave, as text to compare: every vertex bit and triangle, or the
 * refusal.
 */
final class ReadOutcome {
    private ReadOutcome() {}

    /** A model reader as the tests call it. */
    interface Reader {
        Model read(byte[] data, String file) throws Exception;
    }

    static String of(Reader reader, byte[] data) throws Exception {
        try {
            return of(reader.read(data, "m.model"));
        } catch (ModelException e) {
            return "refused: " + e.getMessage();
        }
    }

    private static String of(Model model) {
        StringBuilder s = new StringBuilder();
        for (int v = 0; v < model.vertexCount(); v++)
            for (int axis = 0; axis < 3; axis++)
                s.append(Integer.toHexString(Float.floatToRawIntBits(model.coordinate(v, axis))))
                        .append(' ');
        for (ModelObject o : model.objects()) {
            s.append("\n[").append(o.name()).append(']');
            for (int t = 0; t < o.triangleCount(); t++)
                s.append(' ')
                        .append(o.corner(t, 0))
                        .append(',')
                        .append(o.corner(t, 1))
                        .append(',')
                        .append(o.corner(t, 2));
        }
        return s.toString();
    }
}
