package de.veltranomic.hlr.output;

import java.util.Locale;
import java.util.Optional;

/** What one model unit measures, and how DXF names the unit ({@code $INSUNITS}). */
public enum Units {
    MM(1, 4),
    CM(10, 5),
    M(1000, 6),
    IN(25.4, 1);

    /** Millimetres per unit. */
    public final double millimetres;
    /** The DXF code of the unit. */
    public final int dxfCode;

    Units(double millimetres, int dxfCode) {
        this.millimetres = millimetres;
        this.dxfCode = dxfCode;
    }

    /** The unit of a command-line name: mm, cm, m or in. */
    public static Optional<Units> byName(String name) {
        for (Units u : values())
            if (u.cliName().equals(name)) return Optional.of(u);
        return Optional.empty();
    }

    public String cliName() {
        return name().toLowerCase(Locale.ROOT);
    }
}
