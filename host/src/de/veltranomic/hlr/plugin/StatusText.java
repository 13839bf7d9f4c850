package de.veltranomic.hlr.plugin;

/** What a non-zero run status means, in one line. */
public final class StatusText {
    private StatusText() {}

    public static String of(PluginLibrary plugin, int status) {
        String meaning = switch (status) {
            case -1 ->
                plugin == PluginLibrary.EDGEWALK
                        ? "the run failed: a volume object could not be read or the edge travelling failed"
                        : "the run was refused: another run of this plug-in is active";
            case -2 -> "the run was cancelled";
            case -5 -> "out of memory for edge intersection records";
            case -6 -> "an edge of an occluding object could not be read";
            default -> "the run failed";
        };
        return meaning + " (status " + status + ")";
    }
}
