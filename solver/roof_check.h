// roof_check.h: the check that every solve makes of its roof: each ridge end lies on both
// planes of its ridge at the sweep it was made at, and the ridges join up as a roof's lines
// do (every end meets another ridge's end or the outline; where just two ends meet, their
// ridges run straight on). Inner header of the engine (the tests read it to show that the
// check can fail).
//
// Index
//   - Check:     endResidual, roofResidual, roofChecks
//   - Joints:    RoofJoint, JointScratch, looseRidgeEnd
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"

#include "solver/roof_solve.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
// The larger distance of point p (the engine's coordinates) from planes a and b at sweep t
// (plan view); infinite when p or t is not a finite number.
double endResidual(const EngineState &eng, const Point2 &p, double sweep, int32_t a, int32_t b);
// The largest distance of a ridge end from either of its planes at its sweep (plan view); the
// ridges' ends less origin are in the engine's coordinates (origin {0, 0} during a solve,
// the state's origin once the result is in the caller's coordinates).
double roofResidual(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin);
// Every residual within the shared tolerance of the rings' size, and every end finite.
bool roofChecks(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin);

//----------------------------------------------------------------------------------
// Joints
//----------------------------------------------------------------------------------
// A ridge end, or a corner of the rings, placed on the grid of the join tolerance.
struct RoofJoint {
    int64_t cellX, cellY;                              // its cell (the join tolerance wide)
    Point2 at;                                         // the point
    int32_t ridge;                                     // the ridge it ends, -1 a corner of the rings
    bool start;                                        // the ridge's start (else its end)
};

// The check's lists, kept from solve to solve.
struct JointScratch {
    std::vector<RoofJoint> joints;                     // every ridge end and ring corner, by cell (sorted, or bucket by bucket)
    std::vector<int32_t> gables;                       // the planes of gable edges
    std::vector<uint32_t> bucketStart;                 // a table of the joints' cells: where each bucket's joints begin
    std::vector<uint32_t> bucketOfJoint;               // ... and each joint's bucket, in the order the joints are made
};

// A ridge end that does not join the roof, into at: one that meets no other ridge end and lies
// on no edge of the rings, or one that meets just one other whose ridge turns there (a ridge
// is missing between them). Ends meet within join (a length); the ridges are those of the
// engine's result in its coordinates. False when every end joins up.
bool looseRidgeEnd(const EngineState &eng, JointScratch &scratch, double join, Point2 &at);
