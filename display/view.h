// view.h: the world-to-screen view and every drawing of line records.
//
// Index
//   - View:       ViewTransform, view, mapping, the start-up view, reset, pan, zoom (about a point)
//   - Viewports:  the drawing area and the full screen
//   - Drawing:    drawSegment, drawPointMark, eraseAndRedrawOutline, drawList, drawPlanRoofLines, redrawAll
//   - Debug display: debugShowList (the solver's levels; the editor pauses on them)
#pragma once
#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/item_list.h"

//----------------------------------------------------------------------------------
// View
//----------------------------------------------------------------------------------
struct ViewTransform {
    double originX;                                    // screen x of world x = 0
    double originY;                                    // screen y of world y = 0
    double scale;                                      // pixels per world unit
};

extern ViewTransform view;                             // the view in force
extern double zoomShiftX;                              // 0.1 of the zoom centre's x (260)
extern double zoomShiftY;                              // 0.1 of the zoom centre's y (240)
extern bool redrawPending;                             // a view change waits for its full redraw
extern ItemList *debugList;                            // drawn by every full redraw while set
extern uint8_t debugListColour;                        // its colour
extern Point2 *debugPoint;                             // marked in yellow by every full redraw while set
// Called after each line drawList draws, when set: the editor's Caps Lock wait for a key.
extern void (*lineDrawnPause)();
extern bool planClassColours;                          // key B: the plan's roof lines in their classes' colours, not all light blue

void worldToScreen(double x, double y, double &sx, double &sy);
void screenToWorld(int px, int py, double &wx, double &wy);
constexpr double startUpPixelsPerMetre = 20.0;         // a 26 x 24 m area: a house fills a good part of it
ViewTransform startUpView();                           // world (0, 0) at the top left, 20 pixels per metre
void resetView();                                      // the start-up view; no redraw asked
void panView(ViewTransform &v, double dx, double dy);  // pixels
void zoomIn(ViewTransform &v);                         // about the screen point (260, 240)
void zoomOut(ViewTransform &v);
// One step of factor (1.1 in, 1 / 1.1 out) about the screen point (px, py), which keeps the
// world point under it; refused beyond the scale limits, as zoomIn and zoomOut are.
void zoomAbout(ViewTransform &v, double px, double py, double factor);

//----------------------------------------------------------------------------------
// Viewports
//----------------------------------------------------------------------------------
void useDrawingViewport();                             // (0, 0)-(519, 479), clipping on
void useFullScreenViewport();                          // (0, 0)-(639, 479), clipping on

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
void drawSegment(const LineSeg &seg, uint8_t colour);  // nothing when a mapped coordinate exceeds 32767
void drawPointMark(const Point2 &p, uint8_t colour);   // circle of radius 2
void eraseAndRedrawOutline(const LineSeg &seg, bool includeLast);
void drawList(const ItemList *list, uint8_t colour);   // items whose payload begins with a LineSeg
void drawPlanRoofLines();                              // the ridges light blue, or by class with planClassColours
void redrawAll();                                      // clear the drawing area, draw everything

//----------------------------------------------------------------------------------
// Debug display
//----------------------------------------------------------------------------------
void debugShowList(ItemList &list, uint8_t colour);    // debug mode only: the list joins every full redraw
