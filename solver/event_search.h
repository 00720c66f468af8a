// event_search.h: the smallest height at which a corner of the wavefront reaches the roof
// plane of another edge.
//
// Index
//   - Results and cache:  noEvent, noCandidate, scratchA/B, cachedNext/Target
//   - Search:             findNextEvent, eventHeight
//   - Region tests:       insideWedge, insideHalfPlane, bisectorCrossing
#pragma once
#include "solver/roof_records.h"

//----------------------------------------------------------------------------------
// Results and cache
//----------------------------------------------------------------------------------
constexpr double noEvent = -1.0;                       // eventHeight: this triple gives no event
constexpr long double noCandidate = 1.7E308L;          // findNextEvent: nothing qualified

enum WedgePart { BothSides, StartSideOnly, EndSideOnly };

extern LineSeg *scratchA;                              // bisector of (edge, target) of the last call
extern LineSeg *scratchB;                              // bisector of (next, target) of the last call
extern OutlineEdge *cachedNext;                        // next of the last call that built both bisectors
extern OutlineEdge *cachedTarget;                      // its target

//----------------------------------------------------------------------------------
// Search
//----------------------------------------------------------------------------------
double findNextEvent(ItemList &wavefront);             // height increment to the next event
double eventHeight(OutlineEdge *target, OutlineEdge *edge, OutlineEdge *next); // or noEvent

//----------------------------------------------------------------------------------
// Region tests
//----------------------------------------------------------------------------------
bool insideWedge(const Point2 &p, const OutlineEdge &edge, WedgePart part);
bool insideHalfPlane(const Point2 &p, const LineSeg &seg, bool positiveSide);
// The crossing of two bisector lines, judged with directions of unit length: false when
// they run parallel (or one has no direction), which gives no event.
bool bisectorCrossing(const LineSeg &a, const LineSeg &b, Point2 &crossing);
