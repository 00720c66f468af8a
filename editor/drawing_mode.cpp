// drawing_mode.cpp: placeholder until drawing lands.
#include "drawing_mode.h"

#include "foundation/geometry.h"

Point2 lastCorner = {0, 0};                            // where the next edge starts
LineSeg rubberBand = {};                               // the candidate next edge
LineSeg drawnRubberBand = {};                          // the band on the screen
Point2 lastHandledPointer = {0, 0};                    // pointer when the band was last drawn
bool awaitingFirstCorner = true;                       // no corner yet
bool rubberBandStale = true;                           // draw the band next step
const double defaultSlope = degToRad(45.0);            // slope of every new edge

void drawingStep() {}
bool placeEdge(LineSeg &, bool) { return false; }
void closeOutline() {}
