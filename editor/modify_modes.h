// modify_modes.h: moving a corner and setting an edge's slope, each change re-solving at once,
// and the slope of the edge under the pointer.
#pragma once
#include <cstdint>

#include "document/designer_state.h"                  // the selection and shownSlope: the designer's shared state
#include "document/outline_document.h"

extern Point2 pickedCornerAt;                          // where the picked corner stood at its pick

extern uint64_t (*moveClockMs)();                      // milliseconds of a steady clock; tests set their own

void pickCorner();
void releaseCorner();
void moveCornerStep();
double findEdgeUnderPointer();                         // distance of the edge found, 1.7e308 for none
double findEdgeNear(const Point2 &p);                  // the same for any point
double shownSlopeOf(double slope);                     // radians to the Slope row's degrees, to the nearest 0.1
void showSlopeStep();
void pickSlopeEdge();
void leaveSlopeSet();
bool moveCornerTo(const Point2 &target);               // the picked corner there, solved and dropped; false: it would cross
void setPickedSlope(double slope);                     // the picked edge's slope (radians), solved, the set ended
void slopeSetStep();
double slopeForPointer(double pickDegrees, double movedPixels, bool steps); // degrees after moving inwards so far
const char *modifyCaption(bool english);               // "Posun rohu" / "Sklon hrany" while one is under way, else 
