package de.veltranomic.hlr.cli;

import java.util.List;

/**
 * Walks a command line: options as {@code --name value} or {@code --name=value}, everything not
 * starting with {@code -} as a positional argument. A value is taken as it stands, so negative
 * numbers work ({@code --transformation -0.5,0,...}).
 */
final class ArgumentList {
    private final List<String> args;
    private int next = 0;
    private String option;
    private String attached;

    ArgumentList(List<String> args) {
        this.args = args;
    }

    boolean hasNext() {
        return next < args.size();
    }

    /** Reads the next argument; returns true if it is an option (then see {@link #option}). */
    boolean advance() {
        String a = args.get(next++);
        attached = null;
        if (a.startsWith("-") && a.length() > 1 && !isNumber(a)) {
            int eq = a.indexOf('=');
            option = eq < 0 ? a : a.substring(0, eq);
            attached = eq < 0 ? null : a.substring(eq + 1);
            return true;
        }
        option = a;
        return false;
    }

    /** The current option's name, or the positional argument. */
    String current() {
        return option;
    }

    String value() throws UsageException {
        if (attached != null) return attached;
        if (next == args.size()) throw new UsageException(option + " needs a value");
        return args.get(next++);
    }

    /** For switches: {@code --flag=value} is a mistake. */
    void noValue() throws UsageException {
        if (attached != null) throw new UsageException(option + " takes no value");
    }

    double number() throws UsageException {
        return parse(value(), option);
    }

    static double parse(String v, String what) throws UsageException {
        try {
            double d = Double.parseDouble(v.strip());
            if (Double.isFinite(d)) return d;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException(what + ": '" + v + "' is not a finite number");
    }

    /** A comma-separated list of exactly {@code count} finite numbers. */
    double[] numbers(int count) throws UsageException {
        return numbers(value(), count);
    }

    /** The value as a comma-separated list of exactly {@code count} finite numbers. */
    double[] numbers(String v, int count) throws UsageException {
        String[] parts = v.split(",", -1);
        if (parts.length != count)
            throw new UsageException(
                    option + " needs " + count + " comma-separated numbers, got " + parts.length);
        double[] result = new double[count];
        for (int i = 0; i < count; i++)
            result[i] = parse(parts[i], option + " (number " + (i + 1) + ")");
        return result;
    }

    private static boolean isNumber(String a) {
        try {
            Double.parseDouble(a);
            return true;
        } catch (NumberFormatException e) {
            return false;
        }
    }
}
