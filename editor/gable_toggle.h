// gable_toggle.h: the G key: the edge under the pointer becomes a gable (90 degrees), and a
// gable back to the slope it had before; the roof is solved again and Undo takes it back.
//
// Index
//   - toggleGableUnderPointer, slopeBeforeGable
#pragma once
#include "foundation/geometry.h"

// The edge the slope set would pick; false (with the bell and the message) when there is none.
bool toggleGableUnderPointer();
// The slope (radians) the edge from start to end had before G made it a gable; the default
// slope when G never did.
double slopeBeforeGable(const Point2 &start, const Point2 &end);
