// event_search.h: the smallest height at which a corner of the wavefront reaches the roof
// plane of another edge.
#pragma once
#include "solver/roof_records.h"

constexpr double noEvent = -1.0;                       // eventHeight: this triple gives no event
constexpr long double noCandidate = 1.7E308L;          // findNextEvent: nothing qualified

enum WedgePart { BothSides, StartSideOnly, EndSideOnly };

double findNextEvent(ItemList &wavefront);             // height increment to the next event
double eventHeight(OutlineEdge *target, OutlineEdge *edge, OutlineEdge *next); // or noEvent
bool insideWedge(const Point2 &p, const OutlineEdge &edge, WedgePart part);
bool insideHalfPlane(const Point2 &p, const LineSeg &seg, bool positiveSide);
