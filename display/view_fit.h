// view_fit.h: views that bring a part of the world into the plan's free area: Home, a loaded
// outline, and the plan moved clear of the 3D inset.
//
// Index
//   - Areas:    PlanArea, the drawing area, the plan's free area beside the inset
//   - Boxes:    WorldBox, the outline's box, its box on the screen
//   - Fitting:  fittedView, outlineWithin, fitOutline
#pragma once
#include "display/view.h"

//----------------------------------------------------------------------------------
// Areas (drawing-area pixels, bounds inclusive)
//----------------------------------------------------------------------------------
struct PlanArea {
    int left, top, right, bottom;
};

PlanArea drawingArea();                                // (0, 0)-(519, 479)
// Where the plan may lie for the box: the drawing area, or with the 3D inset shown the larger
// of the rectangles it leaves (the left half or the top half), the one the box fits larger in.
PlanArea freePlanArea(double boxWidth, double boxHeight);

//----------------------------------------------------------------------------------
// Boxes (world units)
//----------------------------------------------------------------------------------
struct WorldBox {
    double left, top, right, bottom;
    bool empty;                                        // nothing in it
};

void addToBox(WorldBox &box, const Point2 &p);
WorldBox outlineBox();                                 // every end of every outline edge
bool boxWithin(const WorldBox &box, const ViewTransform &v, const PlanArea &area); // wholly inside the area

//----------------------------------------------------------------------------------
// Fitting
//----------------------------------------------------------------------------------
constexpr double fitMargin = 0.9;                      // the box takes 90 % of the area's width or height
// The view with the box centred in the area, as large as fits; a box of no extent keeps v's
// scale. An empty box gives v.
ViewTransform fittedView(const WorldBox &box, const ViewTransform &v, const PlanArea &area);
// v moved so that the box lies in the plan's free area: unchanged when it does already, else
// fitted there (Home fits always: force).
bool fitBoxIntoView(const WorldBox &box, ViewTransform &v, bool force);
