/**
 * Hidden-line drawings of faceted solids, for applications: read or build a {@link
 * de.veltranomic.hlr.api.Scene}, choose a {@link de.veltranomic.hlr.api.View} and a {@link
 * de.veltranomic.hlr.api.Plugin}, run it, and use or write the {@link
 * de.veltranomic.hlr.api.Drawing}.
 *
 * <pre>{@code
 * Scene scene = Scene.read(Path.of("bracket.obj"));
 * Drawing drawing = Plugin.named("occludix").run(scene, View.named("iso"));
 * for (Line line : drawing.lines())
 *     if (line.kind() == LineKind.CONTOUR) System.out.println(line);
 * drawing.write(Path.of("bracket.svg"));
 * }</pre>
 *
 * <p><b>Set-up.</b> The classes are in {@code hlr-host.jar}, which needs Debian's {@code
 * vecmath.jar} (its manifest names {@code /usr/share/java/vecmath.jar}). The plug-in libraries
 * ({@code libOccludix.so}, {@code libEdgewalk.so}, {@code libFlatproj.so}) are loaded from {@code
 * java.library.path}; they need {@code libpolyclipping.so.22} and {@code libGLU.so.1}. The JVM
 * may be headless.
 *
 * <p><b>Threads.</b> Scenes, views, options and drawings do not change once made and may be
 * shared between threads. A plug-in library runs one scene at a time in a process: a run started
 * while another run of the same plug-in is active fails at once with {@link
 * de.veltranomic.hlr.api.PluginBusyException}, whichever thread starts it. Runs of different
 * plug-ins may overlap, and any number of runs may follow one another. A run reports its progress
 * on its own thread and can be cancelled from any other through a {@link
 * de.veltranomic.hlr.api.CancelHandle}.
 *
 * <p><b>Failures.</b> Whatever keeps a drawing from being made or written is a subclass of the
 * checked {@link de.veltranomic.hlr.api.HlrException}, whose message is one sentence fit for a
 * user. Arguments that are wrong in themselves (an unknown view name, a triangle index beyond the
 * vertices) throw {@link java.lang.IllegalArgumentException}.
 *
 * <p>Occludix prints a summary of each of its passes on the standard output stream.
 */
package de.veltranomic.hlr.api;
