// modify_modes.cpp: placeholder until the modify modes land.
#include "modify_modes.h"

OutlineEdge *selectedEdge = nullptr;                   // picked corner's edge, or picked edge
OutlineEdge *selectedPrevEdge = nullptr;               // its predecessor
OutlineEdge *selectedNextEdge = nullptr;               // its successor
OutlineEdge *selectedPrevPrevEdge = nullptr;           // the predecessor's predecessor
double shownSlope = 45.0;                              // degrees

void pickCorner() {}
void releaseCorner() {}
void moveCornerStep() {}
double findEdgeUnderPointer() { return 1.7e308; }
void showSlopeStep() {}
void pickSlopeEdge() {}
void leaveSlopeSet() {}
void slopeSetStep() {}
