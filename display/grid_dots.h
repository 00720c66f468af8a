// grid_dots.h: the Krok grid shown as dark grey dots under the drawing, and its step.
//
// The step follows the zoom: the smallest round length of the 1-2-5 series from 1 cm to 10 m
// whose points stand at least gridDotSpacing pixels apart; corners snap to it. With step mode
// on, every point of that grid is a dot of colour 8 (zoomed out beyond the 10 m step the
// points stand closer and no dot is shown). The dots are only a sight: nothing of them is
// saved or solved.
//
// Index
//   - Step:     gridStepMetresAt, gridStep
//   - Dots:     gridDotsShown, drawGridDots, restoreGridDots
#pragma once
#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Step
//----------------------------------------------------------------------------------
constexpr double gridDotSpacing = 8.0;                 // pixels: closer grids are not shown
constexpr double gridStepLeastMetres = 0.01;           // 1 cm
constexpr double gridStepMostMetres = 10.0;            // 10 m
double gridStepMetresAt(double pixelsPerMetre);        // the step in metres at that zoom
double gridStep();                                     // the step in world units for the view in force

//----------------------------------------------------------------------------------
// Dots
//----------------------------------------------------------------------------------

bool gridDotsShown();                                  // step mode on and the grid wide enough
void drawGridDots();                                   // every dot in the drawing area, where nothing is drawn
void restoreGridDots(const LineSeg &erased);           // the dots within an erased line's box
