// view.h: the world-to-screen view and every drawing of line records.
//
// Index
//   - View:       ViewTransform, view, mapping, reset, pan, zoom
//   - Viewports:  the drawing area and the full screen
//   - Drawing:    drawSegment, drawPointMark, eraseAndRedrawOutline, drawList, drawPlanRoofLines, redrawAll
//   - Debug display: debugShowList, pauseWhileCommands (the solver's pauses)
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
extern bool planClassColours;                          // key B: the plan's roof lines in their classes' colours, not all light blue

void worldToScreen(double x, double y, double &sx, double &sy);
void screenToWorld(int px, int py, double &wx, double &wy);
void resetView();                                      // scale 1, origin (0, 0); no redraw asked
void panView(ViewTransform &v, double dx, double dy);  // pixels
void zoomIn(ViewTransform &v);                         // about the screen point (260, 240)
void zoomOut(ViewTransform &v);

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
void debugShowList(ItemList &list, uint8_t colour, bool wait); // debug mode only
void pauseWhileCommands();                             // input passes until a non-command key
