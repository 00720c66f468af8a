// face_check.h: the check that every solve makes of its roof's faces: each sloped edge's face
// closes (the edge and the ridges that name it on one side join end to end into closed loops,
// with the pieces of gables' lines between them where the face runs along a wall), no face is
// wound the wrong way, and the faces' areas add up to the outline's. A cheap necessary
// condition in n log n: the roof model does the full job with the crossings. Inner header of
// the engine (the tests read it to show that the check can fail).
//
// Index
//   - Failures:  FaceFault
//   - Scratch:   FaceEnd, PointMark, PlaneKey, GableLine, GableRun, GableCell, GableEnd, FaceScratch
//   - Check:     roofFacesClose, faceFaultReason
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Failures
//----------------------------------------------------------------------------------
enum FaceFault : uint8_t {
    FaceClosed,                                        // every face closes and they tile the outline
    FaceUnnamed,                                       // a ridge names an edge the rings do not have
    FaceOpen,                                          // a face's boundary stays open at a point
    FaceGableBare,                                     // a stretch of a gable's line borders no face
    FaceWrongWay,                                      // a face's loops enclose a negative area
    FaceAreaShort                                      // the faces' areas do not add up to the outline's
};

//----------------------------------------------------------------------------------
// Scratch
//----------------------------------------------------------------------------------
// An end of a piece of a face's boundary, on the grid of the join tolerance.
struct FaceEnd {
    int32_t face;                                      // the plane whose face it bounds
    int32_t count;                                     // +1 the boundary leaves here, -1 it arrives (summed over a cell)
    int64_t cellX, cellY;                              // its cell (the join tolerance wide)
    Point2 at;                                         // the point
};

// A cell holding ends and the marks of the faces that leave (+) and arrive (-) there.
struct PointMark {
    int64_t cellX, cellY;                              // the cell (the join tolerance wide)
    uint64_t sum;                                      // the marks summed, wrapping
    bool used;                                         // the slot holds a cell
};

// A sloped plane by the direction of its normal (a bucket of it) and its line's offset (a cell
// of it), hashed; plane -1: an empty slot.
struct PlaneKey {
    int64_t bucket;                                    // the bucket of its normal's direction (two per plane, the second shifted)
    int64_t cell;                                      // its line's distance from the origin along the normal, in joins
    int32_t plane;                                     // the plane
};

// A gable's line as a stretch of its run (the consecutive gables of a ring, in ring order).
struct GableLine {
    int32_t plane;                                     // the gable's plane
    int32_t run;                                       // its run
    double offset;                                     // the run's length before it
    double length;                                     // its own length
    double shoelace;                                   // the run's shoelace sum (twice its signed area term) before it
};

// A run of consecutive gables of one ring.
struct GableRun {
    int32_t first, count;                              // its gables in FaceScratch::gables
    bool cyclic;                                       // the whole ring is gables: the run closes on itself
    double length;                                     // its length
    double shoelace;                                   // its whole shoelace sum
};

// A cell of the coarse grid over the gables' lines and a gable that passes near it; or a cell
// holding ends and the point they are part of.
struct GableCell {
    int64_t cellX, cellY;                              // the cell
    int32_t gable;                                     // index into FaceScratch::gables (or the point; -1 none yet, -2 an empty slot)
};

// A face's open end on a run of gables, at its place along the run.
struct GableEnd {
    int32_t run;                                       // the run of consecutive gables of one ring
    double along;                                      // distance along the run from its first corner
    int32_t face;                                      // the face
    int32_t count;                                     // as FaceEnd::count
    Point2 at;                                         // the point
    double shoelace;                                   // the run's shoelace sum from its first corner to the point
};

// The check's lists, kept from solve to solve, and what it found.
struct FaceScratch {
    std::vector<PointMark> marks;                      // the quick look's cells, hashed
    std::vector<int32_t> used;                         // ... the slots it filled
    std::vector<uint64_t> planeMarks;                  // ... each plane's mark
    std::vector<int32_t> nextPlane;                    // per plane: the next in its ring
    std::vector<int32_t> planeOfEdge;                  // the caller's edge numbers to planes, -1 none
    std::vector<FaceEnd> table;                        // the ends summed by face and cell, hashed (face -1: an empty slot)
    std::vector<FaceEnd> ends;                         // the open ones
    std::vector<FaceEnd> wild;                         // the two ends of each step of no known plane on one side, in the face's direction
    double join;                                       // ends meet within this (a length)
    std::vector<int64_t> chain;                        // cells still to visit while chaining ends into points
    std::vector<double> areas;                         // twice each face's signed area
    std::vector<int32_t> parent;                       // per plane: the plane whose face its face is part of (edges on one line)
    std::vector<PlaneKey> keys;                        // the sloped planes by direction and line, hashed
    std::vector<GableLine> gables;                     // the gables, run by run in ring order
    std::vector<GableRun> runs;                        // the runs
    std::vector<FaceEnd> group;                        // the open ends at one point of a run, by face
    std::vector<GableCell> pointCells;                 // the cells holding ends, hashed, and the points they make (in `gable`)
    std::vector<GableCell> cells;                      // the gables by cell, sorted
    std::vector<GableEnd> onGables;                    // the open ends found on gables, sorted along their runs
    FaceFault fault;                                   // what the last check found
    int32_t edge;                                      // the caller's edge it names
    Point2 at;                                         // where (the engine's coordinates)
    double area, expected;                             // FaceWrongWay, FaceAreaShort: the areas
};

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
// True when every face of the engine's result closes (ends meet within join, a length), none
// has a negative area and their areas add up to the rings' within the area tolerance; else
// false with the fault in the scratch. Reads the result's ridges in the engine's coordinates.
bool roofFacesClose(const EngineState &eng, FaceScratch &scratch, double join);
// The fault in words for the solve's reason (at moved into the caller's coordinates).
void faceFaultReason(const EngineState &eng, const FaceScratch &scratch, char *text, size_t size);
