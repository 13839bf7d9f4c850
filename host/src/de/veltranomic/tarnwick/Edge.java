package de.veltranomic.tarnwick;

/** An edge between two scene vertices and the (up to) two triangles beside it. */
public class Edge {
    public int point1idx;
    public int point2idx;
    public Triangle face1;
    public Triangle face2;
    public long moreInfoPtr;
}
