// plan_graph.h (inner): the roof in plan as a planar subdivision. The outline edges and the ridge
// lines go in as segments; their ends are joined where they lie within the tolerance, every
// segment is split where another one's end touches it or where two cross, and the cycles of
// the resulting graph are traced: each bounded region once, the outside once.
//
// Index
//   - Input:    PlanSegment
//   - Graph:    PlanEdge, PlanGraph
//   - Scratch:  SegmentBox, EndCell, CellGrid, ChordEnd, SplitPoint, Fans, PlanScratch
//   - Building: buildPlanGraph, tracePlanCycles
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
struct PlanSegment {
    Point2 a;                                          // first end
    Point2 b;                                          // second end
    int32_t edge;                                      // outline index, -1 for a ridge line
    int32_t ridge;                                     // position in ridges, -1 for an outline edge
    bool join;                                         // no line: its two ends are one point (a repeated corner)
};

//----------------------------------------------------------------------------------
// Graph
//----------------------------------------------------------------------------------
// Edge i gives two half-edges: 2 i runs from a to b, 2 i + 1 from b to a. A piece of a
// segment runs the segment's way, a to b.
struct PlanEdge {
    int32_t a;                                         // first vertex
    int32_t b;                                         // second vertex
    int32_t edge;                                      // outline index when it is (a piece of) an outline edge, else -1
    int32_t ridge;                                     // position in ridges of the ridge it belongs to, else -1
    bool ridgeForward;                                 // that ridge runs from a to b (its start nearer a)
};

struct PlanGraph {
    std::vector<Point2> points;                        // vertex positions
    std::vector<uint8_t> corner;                       // the vertex is an end of an outline edge
    std::vector<int32_t> segmentEnds;                  // vertex of each input segment's a (2 s) and b (2 s + 1)
    std::vector<PlanEdge> edges;                       // distinct edges of the subdivision
    std::vector<int32_t> outFirst;                     // per vertex: first of its outgoing half-edges in outHalves
    std::vector<int32_t> outHalves;                    // outgoing half-edges of each vertex, counter-clockwise by angle
    std::vector<int32_t> outPos;                       // per half-edge: its place in its vertex's run of outHalves
    std::vector<int32_t> cycleOf;                      // per half-edge: the cycle it belongs to
    std::vector<int32_t> cycleFirst;                   // per cycle: first of its half-edges in cycleHalves; one extra at the end
    std::vector<int32_t> cycleHalves;                  // the cycles' half-edges in order, region on the left (x right, y up)
    std::vector<double> cycleArea;                     // signed area: positive for a bounded region, negative outside
    int32_t crossings;                                 // places where two segments crossed
    bool outlineCrossed;                               // two outline edges cross, or one's corner lies on another
};

inline int32_t halfOrigin(const PlanGraph &g, int32_t h) { return (h & 1) ? g.edges[h >> 1].b : g.edges[h >> 1].a; } // where it starts
inline int32_t halfTarget(const PlanGraph &g, int32_t h) { return (h & 1) ? g.edges[h >> 1].a : g.edges[h >> 1].b; } // where it ends
// The half-edge after h in its cycle: at h's target, the one just clockwise of h's twin.
inline int32_t halfNext(const PlanGraph &g, int32_t h)
{
    int32_t v = halfTarget(g, h), back = g.outPos[h ^ 1], deg = g.outFirst[v + 1] - g.outFirst[v];
    return g.outHalves[g.outFirst[v] + (back == 0 ? deg - 1 : back - 1)];
}

//----------------------------------------------------------------------------------
// Scratch: kept by the model's builder from build to build, so that a re-solve's model takes
// no new memory
//----------------------------------------------------------------------------------
struct SegmentBox {
    double minX, minY, maxX, maxY;                     // the segment's bounding box
};

// A segment as the crossing search reads it: its ends, its extent in y and its end vertices
// in one record.
struct CrossLine {
    Point2 a, b;                                       // the ends' points
    double minY, maxY;                                 // its extent in y
    int32_t va, vb;                                    // the end vertices
};


struct EndCell {
    int64_t x, y;                                      // column and row of a segment end's cell
    int32_t end;                                       // the end (2 s for a, 2 s + 1 for b)
};

// Square cells over the bounding box of every vertex, about as many as there are segments.
// A segment is listed in every cell it passes within the tolerance; a vertex in its own cell.
struct CellGrid {
    double minX, minY, cell;                           // origin and cell side
    int32_t cols, rows;                                // cells across and down
    std::vector<int32_t> segFirst, segItems;           // segments per cell (CSR)
    std::vector<uint32_t> segKeys;                     // segItems with the cellRepeat bits of each listing
    std::vector<int32_t> vtxFirst, vtxItems;           // vertices per cell (CSR)
};

// Where a line that crosses a cell from side to side enters or leaves it: its place on the
// cell's boundary, counter-clockwise from the lower left corner.
struct ChordEnd {
    double at;                                         // the place along the boundary
    int32_t line;                                      // the line
};

struct SplitPoint {
    int32_t seg;                                       // the segment split
    double t;                                          // where along it, 0 at a, 1 at b
    int32_t vertex;                                    // the vertex there
};

// Lines from one end that are many, by angle around it (see plan_graph.cpp's fans).
struct Fans {
    std::vector<int32_t> hub;                          // per fan: the common end
    std::vector<int32_t> first;                        // per fan: its first line in items; one extra at the end
    std::vector<int32_t> items;                        // the fans' lines, by angle around the hub
    std::vector<double> angle;                         // pseudo-angle of each item from its hub
    std::vector<SegmentBox> box;                       // per fan: the box of all its lines
    std::vector<int32_t> fanOf;                        // per segment: its fan, -1 for one in the grid
};

struct PlanScratch {
    std::vector<Point2> ends;                          // segment ends
    std::vector<EndCell> endCells;                     // their cells, of the tolerance's side
    std::vector<int32_t> runs;                         // the ends of one cell, as runs of order
    std::vector<EndCell> runCells;                     // the cell of each run
    std::vector<int32_t> parent, order, vertexOfRoot;  // joining the ends
    std::vector<int32_t> segOf, segA, segB;            // the segments of some length
    std::vector<uint8_t> segOutline;                   // which of them are outline edges
    std::vector<int32_t> fill, cellOf;                 // CSR fills
    std::vector<double> angle;                         // half-edge directions
    std::vector<SegmentBox> boxes;                     // per segment of some length: its bounding box
    std::vector<CrossLine> crossLines;                 // ... and its record for the crossing search
    std::vector<int32_t> endUses;                      // per vertex: lines of the cell searched that end there
    CellGrid grid;                                     // the cells of the segments of no fan
    std::vector<int32_t> gridSegs;                     // those segments
    Fans fans;                                         // the lines of the crowded ends
    std::vector<SplitPoint> splits;                    // where segments are split
    std::vector<ChordEnd> chordEnds;                   // a crowded cell's lines from side to side, by where they meet its boundary
    std::vector<int32_t> partLines;                    // ... and the lines with an end in it
    std::vector<int32_t> openPrev, openNext;           // per line: its neighbours among the chords open in the sweep round the boundary
    std::vector<uint64_t> crossPairs, runPairs, laterPairs; // the crossing pairs of lines; of a run's positions; those met later
    std::vector<int32_t> crossFirst, crossWith;        // per line: the lines it crosses (CSR)
    std::vector<int32_t> runPos;                       // per line: its position in the run being paired, else -1
    std::vector<int64_t> links;                        // the segments' pairs of ends, lower vertex times 2^32 plus higher, sorted
    std::vector<PlanEdge> pieces;                      // the segments cut at their splits
};

//----------------------------------------------------------------------------------
// Building
//----------------------------------------------------------------------------------
// Vertices and edges of the segments; the scratch keeps its memory for the next build.
void buildPlanGraph(PlanGraph &g, PlanScratch &scratch, const std::vector<PlanSegment> &segments, double tolerance);
void tracePlanCycles(PlanGraph &g, PlanScratch &scratch); // adjacency and cycles of g.edges as they are now
