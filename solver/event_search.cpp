// event_search.cpp: placeholder until the solver lands.
#include "event_search.h"

double findNextEvent(ItemList &) { return static_cast<double>(noCandidate); }
double eventHeight(OutlineEdge *, OutlineEdge *, OutlineEdge *) { return noEvent; }
bool insideWedge(const Point2 &, const OutlineEdge &, WedgePart) { return false; }
bool insideHalfPlane(const Point2 &, const LineSeg &, bool) { return false; }
