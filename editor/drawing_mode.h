// drawing_mode.h: placing the corners of a new outline, the rubber band and closing.
#pragma once
#include <cstdint>

#include "foundation/geometry.h"

extern Point2 lastCorner;                              // where the next edge starts
extern LineSeg rubberBand;                             // the candidate next edge
extern LineSeg drawnRubberBand;                        // the band as it stood after the previous step
extern Point2 lastHandledPointer;                      // pointerSnapped when the band was last drawn or a corner moved
extern bool awaitingFirstCorner;                       // no corner of the new outline yet
extern bool rubberBandStale;                           // draw the band next step even if the pointer stood still
extern const double defaultSlope;                      // 45 degrees in radians

void drawingStep();
bool placeEdge(LineSeg &seg, bool closing);            // true when the edge was placed
void closeOutline();

// A corner typed at a length: what became of it.
enum TypedCornerOutcome : uint8_t { TypedCornerPlaced, TypedOutlineClosed, TypedCornerCrosses, TypedCloseTooEarly };
Point2 bandEnd();                                      // where the band would end now: the pointer, Orto applied
TypedCornerOutcome placeTypedCorner(const Point2 &corner); // the next corner there; on the first corner it closes
