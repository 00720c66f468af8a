// plan_graph.h: the roof in plan as a planar subdivision. The outline edges and the ridge
// lines go in as segments; their ends are joined where they lie within the tolerance, every
// segment is split where another one's end touches it or where two cross, and the cycles of
// the resulting graph are traced: each bounded region once, the outside once.
//
// Index
//   - Input:    PlanSegment
//   - Graph:    PlanEdge, PlanGraph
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
// Building
//----------------------------------------------------------------------------------
void buildPlanGraph(PlanGraph &g, const std::vector<PlanSegment> &segments, double tolerance); // vertices and edges
void tracePlanCycles(PlanGraph &g);                    // adjacency and cycles of g.edges as they are now
