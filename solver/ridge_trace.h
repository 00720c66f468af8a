// ridge_trace.h: the ridges that the corners of the wavefront trace, labelled with the two
// outline edges whose planes meet along them, and the ridges where two planes meet at one
// sweep (a fold, a finished loop, the steeper of two collinear edges). Inner header of the
// engine: the ridges go straight into the solve's result (its ridges and their records), in
// the engine's coordinates until the solve ends.
//
// Index
//   - State:      RidgeTrace
//   - Output:     addRidge, dropRidge, dropRidgesNow
//   - Ridges:     ridgeLongEnough, emitLineRidge, traceCorner
//   - Levels:     startRidges, growRidges
#pragma once
#include <cstdint>
#include <vector>

#include "solver/roof_solve.h"
#include "solver/wavefront_plane.h"

struct EngineState;

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
struct RidgeTrace {
    std::vector<int32_t> unmovedCorners;               // corners born since the last level began: no ridge yet
    bool outlineRingReversed;                          // the outline ring runs against the outline's own order
    std::vector<uint8_t> dropped;                      // per ridge of the result: replaced by pieces of its own
    std::vector<int32_t> newIndex;                     // scratch of dropRidgesNow: each ridge's place after
    std::vector<uint64_t> startOrder;                  // scratch of startRidges: each unmoved corner's key and number in one
};

//----------------------------------------------------------------------------------
// Output
//----------------------------------------------------------------------------------
// A new ridge from p to q at the end of the result's ridges (labels -1); its index. In
// progress mode the observer sees it at once.
int32_t addRidge(EngineState &eng, const Point2 &p, const Point2 &q);
void dropRidge(EngineState &eng, int32_t ridge);       // it leaves the roof (its pieces take its place)
// The dropped ridges leave the result; the records' ridge indices follow (-1: the ridge left).
void dropRidgesNow(EngineState &eng);
// The ridge in the caller's coordinates (for the observer).
RoofRidge callerRidge(const EngineState &eng, int32_t ridge);

//----------------------------------------------------------------------------------
// Ridges
//----------------------------------------------------------------------------------
bool ridgeLongEnough(const EngineState &eng, const Point2 &p, const Point2 &q); // longer than the shared tolerance on either axis
// A ridge along which planes a and b meet at one sweep; towardA points from it to a's side.
void emitLineRidge(EngineState &eng, const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep);
// The corner's ridge from its birth to sweep t: made (when it has length, or with make), or grown.
void traceCorner(EngineState &eng, WavefrontVertex &v, double t, bool make = false);

//----------------------------------------------------------------------------------
// Levels
//----------------------------------------------------------------------------------
void startRidges(EngineState &eng);                    // the unmoved corners' ridges, in outline order
void growRidges(EngineState &eng, double t);           // progress mode: every live corner's ridge grown to t
