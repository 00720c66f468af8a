// outline_crossing.h: whether an outline (and the courtyards inside it) crosses or touches
// itself, before a roof or a model is built from it: one sweep over the corners in x order
// with the edges that span the sweep line kept in order along it (n log n), stopping at the
// first two edges that meet. A check of edges that differ from the last ones checked in only a
// few places (a corner dragged) tests only the edges that moved, against every other edge.
//
// A public header of the solver library: the engine's entry, the designer's loader and the
// batch tool all judge an outline by it.
//
// Index
//   - Edges:     CrossEdge, CrossingScratch
//   - Checks:    edgesCross, edgesCrossSince, outlineRecordsCross
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "solver/outline_file.h"

//----------------------------------------------------------------------------------
// Edges
//----------------------------------------------------------------------------------
// An edge of a ring, with the edges it shares its corners with: the only ones it may touch,
// and those only at the shared corner.
struct CrossEdge {
    Point2 a, b;                                       // its corners, distinct
    int32_t prev, next;                                // indices of the edges ending at a and starting at b, -1 none
};

// One sweep's lists, kept from check to check so that a repeated check takes no memory.
struct CrossingScratch {
    struct Event {
        Point2 at;                                     // the corner the sweep reaches
        int32_t edge;                                  // the edge that starts or ends there
        bool starts;                                   // true: the edge's first corner in x order
    };
    struct Node {
        int32_t left, right;                           // the tree's children (edge indices), -1 none
        uint32_t rank;                                 // heap order of the tree, from the edge's index
        Point2 first, last;                            // the edge's corners in the sweep's order
    };
    std::vector<Event> events;                         // two per edge, sorted by x, then y
    std::vector<Node> nodes;                           // one per edge
    std::vector<CrossEdge> edges;                      // a caller's edges, to hand to edgesCross
    std::vector<int32_t> moved;                        // edgesCrossSince: the edges that differ from lastClean
    std::vector<CrossEdge> lastClean;                  // edgesCrossSince: the last edges it found meeting nowhere, empty when none
    std::vector<int32_t> numbers;                      // ... and the caller's number of each
};

//----------------------------------------------------------------------------------
// Checks
//----------------------------------------------------------------------------------
// Whether two of the edges that are not neighbours touch, or two neighbours overlap along a
// line; first and second (first < second) are the indices of one such pair.
bool edgesCross(CrossingScratch &scratch, const std::vector<CrossEdge> &edges, int32_t &first, int32_t &second);

// The same answer as edgesCross (the same pair, when two edges meet), which it calls unless
// the edges are the scratch's last clean ones with at most a few moved: then only the moved
// ones are tested against the rest, and the sweep runs only when one of them comes near
// another edge. The edges of a check that finds no meeting are kept for the next.
bool edgesCrossSince(CrossingScratch &scratch, const std::vector<CrossEdge> &edges, int32_t &first, int32_t &second);

// Whether the outline through the records crosses itself: two edges that are not neighbours
// touch, or two neighbours overlap along a line. closed: the last corner joins the first.
// first and second are the records (from 0) that start the first such pair found. Corners
// repeated one after the other count once.
bool outlineRecordsCross(const std::vector<OutlineRecord> &records, bool closed, size_t &first, size_t &second);
