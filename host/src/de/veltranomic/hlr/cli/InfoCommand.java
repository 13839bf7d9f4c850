package de.veltranomic.hlr.cli;

import de.veltranomic.SysInfo.SysInfo;
import java.io.PrintStream;

/** {@code hlr info}: the processor as Cpuprobe sees it. */
final class InfoCommand {
    private InfoCommand() {}

    static void execute(PrintStream out) {
        System.loadLibrary("Cpuprobe");
        SysInfo info = new SysInfo();
        out.println("vendor:   " + info.getCPUType());
        out.println("family:   " + info.getCPUFamily());
        out.println("model:    " + info.getCPUModel());
        out.println("stepping: " + info.getCPUStepping());
        out.println("clock:    " + info.getCPUSpeed() + " MHz");
    }
}
