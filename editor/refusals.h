// refusals.h: nothing is refused in silence. The bell rings once for each refused position,
// and the refused line stands in light red, with the X pointer, until the pointer moves.
//
// Index
//   - The bell:          ringBell, bellsRung
//   - Refused positions: refuseAt, forgetRefusal
//   - Refused lines:     showRefusedLines, refusedLinesShown, clearRefusedLines, refusalStep
#pragma once
#include <cstdint>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// The bell
//----------------------------------------------------------------------------------
extern int32_t bellsRung;                              // bells rung by the designer since start (tests read it)
void ringBell();                                       // the bell character on the text console (stderr)

//----------------------------------------------------------------------------------
// Refused positions
//----------------------------------------------------------------------------------
void refuseAt(const Point2 &where);                    // rings unless this position was the last refused one
void forgetRefusal();                                  // an accepted action: the next refusal rings wherever it is

//----------------------------------------------------------------------------------
// Refused lines
//----------------------------------------------------------------------------------
void showRefusedLines(const LineSeg *lines, int count); // light red and the X pointer, until the pointer moves
bool refusedLinesShown();                              // a refused line is on the screen now
void clearRefusedLines();                              // erase them, redraw what they covered, arrow pointer
void refusalStep();                                    // each pass: the pointer moved, so the refused lines go
