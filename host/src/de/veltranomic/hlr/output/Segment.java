package de.veltranomic.hlr.output;

/** One delivered line in drawing coordinates (y up). */
public record Segment(float x1, float y1, float x2, float y2) {}
