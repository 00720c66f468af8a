// view.cpp: placeholder until the frame lands.
#include "view.h"

#include "solver/roof_records.h"

ViewTransform view = {0.0, 0.0, 1.0};                  // the view in force
double zoomShiftX = 26.0;                              // 0.1 of x 260
double zoomShiftY = 24.0;                              // 0.1 of y 240
bool redrawPending = false;                            // a full redraw is due
ItemList *debugList = nullptr;                         // the solver's debug list
uint8_t debugListColour = 0;                           // its colour
Point2 *debugPoint = nullptr;                          // the solver's marked corner

void worldToScreen(double x, double y, double &sx, double &sy) { sx = view.scale * x + view.originX; sy = view.scale * y + view.originY; }
void screenToWorld(int px, int py, double &wx, double &wy) { wx = (px - view.originX) / view.scale; wy = (py - view.originY) / view.scale; }
void resetView() { view = {0.0, 0.0, 1.0}; }
void panView(ViewTransform &, double, double) {}
void zoomIn(ViewTransform &) {}
void zoomOut(ViewTransform &) {}
void useDrawingViewport() {}
void useFullScreenViewport() {}
void drawSegment(const LineSeg &, uint8_t) {}
void drawPointMark(const Point2 &, uint8_t) {}
void eraseAndRedrawOutline(const LineSeg &, bool) {}
void drawList(const ItemList *, uint8_t) {}
void redrawAll() {}
void debugShowList(ItemList &, uint8_t, bool) {}
void pauseWhileCommands() {}
void appendRidge(ItemHeader *item, bool copy) { listAppend(ridges, item, copy); }
