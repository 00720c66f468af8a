// grid_dots.h: the Krok grid shown as dark grey dots under the drawing.
//
// With step mode on, every point of the 20-unit grid that the corners snap to is a dot of
// colour 8, as long as the points stand at least gridDotSpacing pixels apart at the current
// zoom. The dots are only a sight: nothing of them is saved or solved.
#pragma once
#include "foundation/geometry.h"

constexpr double gridDotSpacing = 8.0;                 // pixels: closer grids are not shown

bool gridDotsShown();                                  // step mode on and the grid wide enough
void drawGridDots();                                   // every dot in the drawing area, where nothing is drawn
void restoreGridDots(const LineSeg &erased);           // the dots within an erased line's box
