// line_overlay.h: ridges made at one sweep that lie over one another. Where three planes
// come onto one line at one sweep (two edges of different slopes becoming collinear as a
// third folds onto them from the other side), the events there write ridges that overlap,
// each naming the planes of its own event. Overlaid, each piece of the line names on each
// side the plane that reached that side first: the lowest just beside the line.
//
// Index
//   - overlayLineRidges
#pragma once

// Replaces every group of overlapping ridges made at one sweep on one line (in ridges and in
// the engine's ridge table) by the pieces of their overlay, each with its own two planes.
// Ridges that overlap nothing stay as they are.
void overlayLineRidges();
