// view_input.h: the view's own input: the mouse wheel zooms about the pointer, the middle
// button drags the plan, Home fits the outline, the plan keeps clear of the 3D inset, and J
// switches the designer's unit.
//
// Index
//   - Pointer:   viewPointerStep (wheel and middle button, once a dispatch)
//   - Commands:  fitOutlineInto (Home), keepPlanClearOfInset, restorePlanAfterInset, switchDesignUnit (J)
#pragma once
#include "display/view.h"

//----------------------------------------------------------------------------------
// Pointer
//----------------------------------------------------------------------------------
constexpr double wheelZoomFactor = 1.1;                // one wheel step: one zoom step of + or -
// The wheel's steps and the middle button's drag since the last pass, on the working view: a
// step over the plan zooms about the pointer (in full 3D it zooms the 3D view), a drag that
// began on the plan moves it with the pointer.
void viewPointerStep(ViewTransform &v);
bool middlePanUnderWay();                              // a middle-button drag holds the plan

//----------------------------------------------------------------------------------
// Commands
//----------------------------------------------------------------------------------
void fitOutlineInto(ViewTransform &v);                 // Home: the outline (or the start-up view without one) in the free area
void keepPlanClearOfInset(ViewTransform &v);           // the outline moved off the inset when it lies under it
void restorePlanAfterInset(ViewTransform &v);          // back in the plan alone: the view before, unless moved since
void switchDesignUnit();                               // J: m -> cm -> mm, remembered in the settings file
