// view_input.cpp: the wheel, the middle-button drag, Home, the inset's room and the unit key.
//
// Index
//   - State
//   - Pointer
//   - Commands
#include "view_input.h"

#include "document/settings_file.h"
#include "display/key_table.h"
#include "display/view3d.h"
#include "display/view_fit.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/input.h"
#include "platform/input_services.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static bool panning = false;                           // a middle-button drag holds the plan
static int panLastX = 0, panLastY = 0;                 // where the pointer was at its last step

static bool insetMovedPlan = false;                    // the inset's coming moved the plan clear of it
static ViewTransform viewBeforeInset = {}, viewAfterInset = {}; // the view it moved, and where to

static const int middleButton = 2;

//----------------------------------------------------------------------------------
// Pointer
//----------------------------------------------------------------------------------
// Where the plan takes the wheel and a drag's start: the drawing area less the 3D view.
static bool onPlan(int x, int y)
{
    if (planHidden()) return false;
    return x >= 0 && y >= 0 && x <= drawingArea().right && y <= drawingArea().bottom && !pointOn3dView(x, y);
}

static void wheelStep(ViewTransform &v)
{
    int x = 0, y = 0;
    int steps = pfMouseWheel(x, y);
    if (steps == 0 || keyTableShown) return;
    if (view3dState == Full3d && pointOn3dView(x, y)) {
        for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) view3dKey(steps > 0 ? '+' : '-');
        return;
    }
    if (!onPlan(x, y)) return;
    double factor = steps > 0 ? wheelZoomFactor : 1.0 / wheelZoomFactor;
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i) zoomAbout(v, x + 0.5, y + 0.5, factor); // the pixel's middle
}

static void middleDragStep(ViewTransform &v)
{
    int px = 0, py = 0, rx = 0, ry = 0;
    int presses = mousePresent ? pfMousePresses(middleButton, px, py) : 0;
    int releases = mousePresent ? pfMouseReleases(middleButton, rx, ry) : 0;
    if (presses > 0 && !panning && onPlan(px, py)) {
        panning = true;
        panLastX = px;
        panLastY = py;
    }
    if (!panning) return;
    bool held = pfMouseButtonDown(middleButton);
    int x = 0, y = 0;
    if (!held && releases > 0) {                       // the drag ends where the button came up
        x = rx;
        y = ry;
    } else {
        pfMousePosition(x, y);
    }
    if (x != panLastX || y != panLastY) panView(v, x - panLastX, y - panLastY);
    panLastX = x;
    panLastY = y;
    if (!held) panning = false;
}

void viewPointerStep(ViewTransform &v)
{
    wheelStep(v);
    middleDragStep(v);
}

bool middlePanUnderWay() { return panning; }

//----------------------------------------------------------------------------------
// Commands
//----------------------------------------------------------------------------------
void fitOutlineInto(ViewTransform &v)
{
    WorldBox box = outlineBox();
    if (editMode == Drawing && !awaitingFirstCorner) addToBox(box, lastCorner); // a first corner with no edge yet
    if (box.empty) {
        v = startUpView();
        redrawPending = true;
        return;
    }
    fitBoxIntoView(box, v, true);
}

void keepPlanClearOfInset(ViewTransform &v)
{
    if (view3dState != PlanWithInset) return;
    WorldBox box = outlineBox();
    if (editMode == Drawing && !awaitingFirstCorner) addToBox(box, lastCorner);
    ViewTransform before = v;
    insetMovedPlan = fitBoxIntoView(box, v, false);
    viewBeforeInset = before;
    viewAfterInset = v;
}

void restorePlanAfterInset(ViewTransform &v)
{
    if (!insetMovedPlan) return;
    insetMovedPlan = false;
    if (v.originX != viewAfterInset.originX || v.originY != viewAfterInset.originY || v.scale != viewAfterInset.scale)
        return;                                        // the user moved it since: it stays
    v = viewBeforeInset;
    redrawPending = true;
}

void switchDesignUnit()
{
    designUnit = nextDesignUnit(designUnit);
    historyNoteDesignUnit();                           // undo back to this outline speaks the unit chosen on it
    saveDesignerSettings();
    redrawPending = true;                              // the scale bar speaks the new unit
}
