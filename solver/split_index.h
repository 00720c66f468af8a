// split_index.h: a uniform grid over the wavefront's plan, for finding split events without
// trying every edge. Each live edge is entered in the cells its swept region covers (the area
// the edge passes over from the sweep it is entered at to the end of the index's sweep
// window, or to where it shrinks away), each reflex corner in the cells of its path up to the
// end of its split list. A reflex corner asks for the edges near its path; an edge that changed
// asks for the reflex corners near its region. Entries are never taken out one by one: a
// corner that is gone, or an edge whose end corner changed, is passed over by the caller, and
// the grid is filled anew when the window moves on.
//
// A region is given by the corners that bound it (the edge's two ends at both sweeps of its
// time in the window), so that what bounds it is each edge's own corners' travel: an edge
// whose planes change speed at a height bounds its region with its own motion up to there.
//
// Inner header of the engine.
//
// Index
//   - State:     SplitCellEntry, SplitGridLayer, SplitIndex
//   - Layout:    splitIndexLayout, splitIndexClear, splitIndexBuild
//   - Entering:  splitIndexInsert
//   - Asking:    splitIndexQuery
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
// One entry of a cell's list: the lists are linked through one array, so that entering takes
// no memory of its own once the array has grown.
struct SplitCellEntry {
    int32_t id;                                        // the corner (an edge: its start corner)
    int32_t next;                                      // the cell's next entry, -1 at the end
    float end;                                         // the sweep where its region ends (rounded up)
};

// A region to enter: the hull of its corners.
struct SplitRegion {
    Point2 pts[4];                                     // 1 to 4 points
    int32_t count;                                     // how many
    int32_t id;                                        // the item
    double end;                                        // the sweep where it ends
};

// The cells' lists of one kind of item (edges, or reflex corners): what was entered at the
// start of a window packed cell by cell (read in order, from memory in order), what was
// entered since in lists linked through one array.
struct SplitGridLayer {
    std::vector<int32_t> packedStart;                  // per cell and one more: where its packed items start
    std::vector<int32_t> packed;                       // the packed items, cell by cell
    std::vector<float> packedEnd;                      // the sweep where each one's region ends (rounded up)
    std::vector<int32_t> head;                         // per cell: its first entry since, -1 when none
    std::vector<SplitCellEntry> entries;               // every entry since the packing
};

// The grid, its two layers and the scratch of one question. Kept by the engine's state from
// solve to solve, so that a solve of the same outline again takes no memory.
struct SplitIndex {
    double ox = 0.0, oy = 0.0;                         // the grid's lower left corner
    double cell = 1.0, inverse = 1.0;                  // a cell's side and its inverse
    int32_t nx = 1, ny = 1;                            // columns and rows
    SplitGridLayer edges;                              // live edges by their swept regions
    SplitGridLayer reflex;                             // reflex corners by their paths
    std::vector<uint32_t> seen;                        // per corner: the last question that met it
    uint32_t stamp = 0;                                // the current question
    std::vector<int32_t> found;                        // the answer to the last question
    double windowEnd = 0.0;                            // the sweep up to which the regions are entered
    std::vector<double> speeds;                        // scratch: the live corners' speeds, for the window's length
    std::vector<SplitRegion> bulk;                     // scratch: the regions of splitIndexBuild
    std::vector<uint32_t> bulkCells;                   // scratch: the cells of its regions, found in one pass, region by region
    std::vector<uint32_t> bulkCellsEnd;                // scratch: per region, where its cells end there
};

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
// Cells over the box (minX, minY)-(maxX, maxY) for about `items` edges, every list emptied.
void splitIndexLayout(SplitIndex &index, double minX, double minY, double maxX, double maxY, size_t items);
// Every list of the layer emptied (its memory kept).
void splitIndexClear(const SplitIndex &index, SplitGridLayer &layer);
// The layer made anew from the regions in index.bulk (grown by margin), packed cell by cell.
void splitIndexBuild(SplitIndex &index, SplitGridLayer &layer, double margin);

//----------------------------------------------------------------------------------
// Entering
//----------------------------------------------------------------------------------
// Item id, whose region ends at sweep end, into every cell that the convex hull of
// pts[0..count) (1 to 4 points), grown by margin on every side, touches. Cells outside the
// grid are its border cells.
void splitIndexInsert(SplitIndex &index, SplitGridLayer &layer, int32_t id, const Point2 *pts, int count, double margin, double end);

//----------------------------------------------------------------------------------
// Asking
//----------------------------------------------------------------------------------
// The items of the layer in the cells that the hull of pts[0..count), grown by margin,
// touches, whose regions end at sweep `from` or later, each once, into index.found (ids below
// `ids`, the number of corners). With `more` the question goes on from the last one: items it
// found already are not found again.
void splitIndexQuery(SplitIndex &index, const SplitGridLayer &layer, const Point2 *pts, int count, double margin, double from,
                     size_t ids, bool more = false);
