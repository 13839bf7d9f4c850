package de.veltranomic.hlr.jvmtest;

import de.veltranomic.hlr.cli.Hlr;
import de.veltranomic.hlr.model.Model;
import de.veltranomic.hlr.model.ModelObject;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/** One hlr command run in this JVM: its exit code and what it printed. */
record HlrRun(int code, String out, String err) {
    static HlrRun of(List<String> args) {
        ByteArrayOutputStream o = new ByteArrayOutputStream(), e = new ByteArrayOutputStream();
        int code = Hlr.run(args, new PrintStream(o, true, StandardCharsets.UTF_8),
                new PrintStream(e, true, StandardCharsets.UTF_8), false);
        return new HlrRun(
                code, o.toString(StandardCharsets.UTF_8), e.toString(StandardCharsets.UTF_8));
    }

    static HlrRun of(String... args) {
        return of(List.of(args));
    }

    /** The warning lines. */
    List<String> warnings() {
        return err.lines().filter(l -> l.startsWith("hlr: warning:")).toList();
    }

    /** Writes the model as an OBJ file. */
    static void writeObj(Model m, Path p) throws IOException {
        StringBuilder s = new StringBuilder();
        for (int v = 0; v < m.vertexCount(); v++)
            s.append("v ")
                    .append(m.coordinate(v, 0))
                    .append(' ')
                    .append(m.coordinate(v, 1))
                    .append(' ')
                    .append(m.coordinate(v, 2))
                    .append('\n');
        for (ModelObject o : m.objects()) {
            s.append("o ").append(o.name()).append('\n');
            for (int t = 0; t < o.triangleCount(); t++)
                s.append("f ")
                        .append(o.corner(t, 0) + 1)
                        .append(' ')
                        .append(o.corner(t, 1) + 1)
                        .append(' ')
                        .append(o.corner(t, 2) + 1)
                        .append('\n');
        }
        Files.writeString(p, s);
    }
}
