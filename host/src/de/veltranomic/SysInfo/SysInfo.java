package de.veltranomic.SysInfo;

/** Questions about the processor, answered by the Cpuprobe library. */
public class SysInfo {
    public native int getCPUSpeed();

    public native String getCPUType();

    public native int getCPUFamily();

    public native int getCPUModel();

    public native int getCPUStepping();
}
