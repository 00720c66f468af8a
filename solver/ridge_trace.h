// ridge_trace.h: the ridges that the corners of the wavefront trace, labelled with the two
// outline edges whose planes meet along them, and the ridges where two planes meet at one
// sweep (a fold, a finished loop, the steeper of two collinear edges).
//
// Index
//   - Ridges:     ridgeLongEnough, emitLineRidge, traceCorner
//   - Levels:     unmovedCorners, outlineRingReversed, startRidges, growRidges
#pragma once
#include <cstdint>
#include <vector>

#include "solver/wavefront_plane.h"

//----------------------------------------------------------------------------------
// Ridges
//----------------------------------------------------------------------------------
bool ridgeLongEnough(const Point2 &p, const Point2 &q);  // longer than the shared tolerance on either axis
// A ridge along which planes a and b meet at one sweep; towardA points from it to a's side.
void emitLineRidge(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep);
// The corner's ridge from its birth to sweep t: made (when it has length, or with make), or grown.
void traceCorner(WavefrontVertex &v, double t, bool make = false);

//----------------------------------------------------------------------------------
// Levels
//----------------------------------------------------------------------------------
extern std::vector<int32_t> unmovedCorners;            // corners born since the last level began: no ridge yet
extern bool outlineRingReversed;                       // the outline ring runs against the outline's own order
void startRidges();                                    // the unmoved corners' ridges, in outline order
void growRidges(double t);                             // progress mode: every live corner's ridge grown to t
