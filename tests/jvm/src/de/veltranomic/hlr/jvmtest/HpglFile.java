package de.veltranomic.hlr.jvmtest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * An HP-GL file parsed back into its commands and into the segments each pen draws: PU moves
 * with the pen up, PD draws from the pen's place through each point, SP takes a pen.
 */
final class HpglFile {
    record Command(String name, List<Long> numbers) {}

    final List<Command> commands = new ArrayList<>();
    final Map<Integer, List<float[]>> segments = new LinkedHashMap<>();
    /** The line type command given with each pen. */
    final Map<Integer, String> lineTypes = new LinkedHashMap<>();
    /** The length of all moves with the pen up, in plotter units. */
    double travel = 0;
    private int pen = 0;
    private long x = 0;
    private long y = 0;

    HpglFile(Path file) throws IOException {
        String text = Files.readString(file, StandardCharsets.US_ASCII);
        if (!text.endsWith(";\n")) throw new AssertionError("the last command is not ended");
        for (String c : text.split(";")) {
            c = c.strip();
            if (c.isEmpty()) continue;
            if (!c.matches("[A-Z]{2}[-0-9.,]*"))
                throw new AssertionError("not an HP-GL command: '" + c + "'");
            List<Long> numbers = new ArrayList<>();
            String args = c.substring(2);
            if (!args.isEmpty() && !c.startsWith("LT"))
                for (String n : args.split(",", -1)) numbers.add(Long.parseLong(n));
            commands.add(new Command(c.substring(0, 2), numbers));
            if (c.startsWith("LT")) lineTypes.put(pen, c);
            run(commands.get(commands.size() - 1));
        }
    }

    private void run(Command c) {
        List<Long> n = c.numbers();
        if ((c.name().equals("PU") || c.name().equals("PD")) && n.size() % 2 != 0)
            throw new AssertionError(c.name() + " with an odd count of coordinates");
        switch (c.name()) {
            case "SP" -> pen = n.isEmpty() ? 0 : n.get(0).intValue();
            case "PU" -> {
                for (int i = 0; i < n.size(); i += 2) {
                    travel += Math.hypot(n.get(i) - x, n.get(i + 1) - y);
                    x = n.get(i);
                    y = n.get(i + 1);
                }
            }
            case "PD" -> {
                if (pen == 0) throw new AssertionError("drawing without a pen");
                for (int i = 0; i < n.size(); i += 2) {
                    segments.computeIfAbsent(pen, k -> new ArrayList<>())
                            .add(new float[] {x, y, n.get(i), n.get(i + 1)});
                    x = n.get(i);
                    y = n.get(i + 1);
                }
            }
            case "IN", "IP", "LT" -> {
            }
            default -> throw new AssertionError("unexpected command " + c.name());
        }
    }
}
