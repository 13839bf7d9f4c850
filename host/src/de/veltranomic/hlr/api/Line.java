package de.veltranomic.hlr.api;

/**
 * One straight line of a drawing, from (x1, y1) to (x2, y2), x to the right and y up. The
 * coordinates are the plug-in's own: occludix fits the scene into -1 to 1, edgewalk enlarges
 * small scenes to about 2000 units, flatproj keeps the projected scene units.
 *
 * @param kind what the line is
 * @param code the line code the plug-in delivered it with
 * @param object the index of the scene object it belongs to ({@link Scene#objectName})
 * @param x1 x of the start
 * @param y1 y of the start
 * @param x2 x of the end
 * @param y2 y of the end
 */
public record Line(LineKind kind, int code, int object, float x1, float y1, float x2, float y2) {}
