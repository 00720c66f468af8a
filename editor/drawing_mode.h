// drawing_mode.h: placing the corners of a new outline, the rubber band and closing.
#pragma once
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
