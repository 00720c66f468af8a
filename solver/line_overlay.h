// line_overlay.h: ridges made at one sweep that lie over one another. Where three planes
// come onto one line at one sweep (two edges of different slopes becoming collinear as a
// third folds onto them from the other side), the events there write ridges that overlap,
// each naming the planes of its own event. Overlaid, each piece of the line names on each
// side the plane that reached that side first: the lowest just beside the line.
//
// Inner header of the engine.
//
// Index
//   - Scratch:  LinePiece, OverlayScratch
//   - overlayLineRidges
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "solver/roof_solve.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Scratch
//----------------------------------------------------------------------------------
// A ridge made at one sweep, measured on its line: the direction (turned to one half-turn),
// the offset of the line from the origin, and where its ends lie along it.
struct LinePiece {
    size_t record;                                     // index in the result's records
    double sweep;                                      // where it was made
    Point2 dir;                                        // unit direction, x > 0 or x = 0 and y > 0
    double offset;                                     // the line's distance along (-dir.y, dir.x) from the origin
    double lo, hi;                                     // its ends along dir, lo < hi
    int32_t leftPlane, rightPlane;                     // planes left and right of dir as seen on the screen
};

// The overlay's lists, kept from solve to solve.
struct OverlayScratch {
    std::vector<LinePiece> pieces;                     // every ridge made at one sweep
    std::vector<LinePiece> group;                      // the pieces on one line
    std::vector<uint8_t> dropped;                      // per record: replaced by the overlay
    std::vector<uint8_t> grouped;                      // per piece: in a group already
    std::vector<RidgeRecord> added, table;             // the overlay's pieces; the records after
    std::vector<double> breaks, kept;                  // one group's ends along its line; those apart
    std::vector<int32_t> left, right;                  // the planes on either side of one piece
};

//----------------------------------------------------------------------------------
// overlayLineRidges
//----------------------------------------------------------------------------------
// Replaces every group of overlapping ridges made at one sweep on one line (in the result's
// ridges and records) by the pieces of their overlay, each with its own two planes. Ridges
// that overlap nothing stay as they are.
void overlayLineRidges(EngineState &eng);
