package de.veltranomic.tarnwick;

/** A facet of a volume object, linked to the next facet of the same object. */
public class Triangle {
    public int id;
    public int point1idx;
    public int point2idx;
    public int point3idx;
    public int edge1idx;
    public int edge2idx;
    public int edge3idx;
    public Triangle nextElementInObject;
    public long moreInfoPtr;
}
