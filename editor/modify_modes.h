// modify_modes.h: moving a corner and setting an edge's slope, each change re-solving at once,
// and the slope of the edge under the pointer.
#pragma once
#include "document/outline_document.h"

extern OutlineEdge *selectedEdge;                      // the edge whose start is the picked corner, or the picked edge
extern OutlineEdge *selectedPrevEdge;                  // its predecessor while a corner moves
extern OutlineEdge *selectedNextEdge;                  // its successor while a corner moves
extern OutlineEdge *selectedPrevPrevEdge;              // the predecessor's predecessor
extern double shownSlope;                              // degrees, shown by the panel
constexpr double noSlopeShown = -1.0;                  // shownSlope with no edge under the pointer: the panel shows a dash

void pickCorner();
void releaseCorner();
void moveCornerStep();
double findEdgeUnderPointer();                         // distance of the edge found, 1.7e308 for none
double findEdgeNear(const Point2 &p);                  // the same for any point
void showSlopeStep();
void pickSlopeEdge();
void leaveSlopeSet();
void slopeSetStep();
