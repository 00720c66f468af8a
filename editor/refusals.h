// refusals.h: nothing is refused in silence. The bell rings once for each refused position,
// the refused line stands in light red, with the X pointer, until the pointer moves, and the
// message line says why until the next action.
//
// Index
//   - The bell:          ringBell, bellsRung
//   - Words:             sayWords, Refusal, refusalWords, sayRefusal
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
// Words
//----------------------------------------------------------------------------------
// The message line in Czech (written in UTF-8 here, shown in code page 852) and in English.
void sayWords(const char *czechUtf8, const char *english);

// What the drawing and the modify modes refuse, each with its words.
enum Refusal : uint8_t {
    CornerCrossesOutline,                              // the new edge would cross or touch the outline
    CornerOnFirstCorner,                               // a left click on the first corner, which does not close
    CloseCrossesOutline,                               // no form of the close keeps clear of the outline
    CloseNeedsTwoEdges,                                // a right click before two edges stand
    MoveCrossesOutline,                                // the moved corner's edges would cross the outline
    RefusalCount
};
struct RefusalWords {
    const char *czech;                                 // UTF-8
    const char *english;
};
RefusalWords refusalWords(Refusal what);
void sayRefusal(Refusal what);                         // on the message line (the bell is the caller's)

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
