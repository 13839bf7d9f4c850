package de.veltranomic.hlr.output;

import de.veltranomic.hlr.plugin.RunResult;
import java.io.IOException;
import java.io.Writer;

/**
 * The raw result of a run: a header of {@code #} comment lines, then one row per delivered line in
 * delivery order, {@code x1 y1 x2 y2 code object}. Coordinates use the shortest decimal form that
 * reads back to the same float.
 */
public final class LinesWriter {
    private LinesWriter() {}

    public static void write(RunResult result, Writer out) throws IOException {
        out.write("# plugin " + result.plugin() + "\n");
        out.write("# status " + result.status() + "\n");
        out.write("# lines " + result.lineCount() + "\n");
        float[] c = result.coordinates();
        StringBuilder row = new StringBuilder();
        for (int i = 0; i < result.lineCount(); i++) {
            row.setLength(0);
            for (int k = 0; k < 4; k++) row.append(Float.toString(c[4 * i + k])).append(' ');
            row.append(result.codes()[i]).append(' ').append(result.objects()[i]).append('\n');
            out.write(row.toString());
        }
    }
}
