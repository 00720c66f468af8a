// refusals.cpp: the bell for refused positions and the refused lines in light red.
//
// Index
//   - State
//   - The bell
//   - Words
//   - Refused positions
//   - Refused lines
#include "refusals.h"

#include <cstdio>  // Required for: fputc(), fflush()

#include "display/buttons.h"
#include "display/key_table.h"
#include "display/view.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "document/message_line.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
int32_t bellsRung = 0;                                 // bells since start

static const int maxRefusedLines = 2;                  // a close has at most two legs, a corner two edges
static LineSeg refusedLines[maxRefusedLines];          // what stands in light red now
static int refusedLineCount = 0;                       // how many of them
static int16_t refusedPointerX = 0, refusedPointerY = 0; // where the pointer stood when they were drawn
static bool refusalRemembered = false;                 // lastRefusedAt holds a refused position
static Point2 lastRefusedAt = {0, 0};                  // the last position the bell rang for

static constexpr uint8_t refusedColour = 12;           // light red

//----------------------------------------------------------------------------------
// The bell
//----------------------------------------------------------------------------------
void ringBell()
{
    bellsRung++;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

//----------------------------------------------------------------------------------
// Words
//----------------------------------------------------------------------------------
void sayWords(const char *czechUtf8, const char *english) { sayMessage(cp852FromUtf8(czechUtf8).c_str(), english); }

static const RefusalWords refusalTable[RefusalCount] = {
    {"Roh odmítnut: hrana by křížila obrys", "Corner refused: the edge would cross the outline"},
    {"Kliknutí na první roh obrys neuzavře: uzavírá pravé tlačítko", "A click on the first corner does not close: right-click closes"},
    {"Uzavření odmítnuto: hrana by křížila obrys", "Close refused: the edge would cross the outline"},
    {"Uzavření odmítnuto: obrys potřebuje aspoň dvě hrany", "Close refused: the outline needs two edges first"},
    {"Posun odmítnut: hrany by křížily obrys", "Move refused: the edges would cross the outline"},
};

RefusalWords refusalWords(Refusal what) { return what < RefusalCount ? refusalTable[what] : RefusalWords{"", ""}; }

void sayRefusal(Refusal what)
{
    RefusalWords w = refusalWords(what);
    sayWords(w.czech, w.english);
}

//----------------------------------------------------------------------------------
// Refused positions
//----------------------------------------------------------------------------------
// A corner move is tested again in every pass while the pointer stands still; the bell rings
// for the position, not for the pass.
void refuseAt(const Point2 &where)
{
    if (refusalRemembered && pointsEqual(where, lastRefusedAt)) return;
    refusalRemembered = true;
    lastRefusedAt = where;
    ringBell();
}

void forgetRefusal() { refusalRemembered = false; }

//----------------------------------------------------------------------------------
// Refused lines
//----------------------------------------------------------------------------------
static bool sameLines(const LineSeg *lines, int count)
{
    if (count != refusedLineCount) return false;
    for (int i = 0; i < count; i++)
        if (!pointsEqual(lines[i].start, refusedLines[i].start) || !pointsEqual(lines[i].end, refusedLines[i].end))
            return false;
    return true;
}

void showRefusedLines(const LineSeg *lines, int count)
{
    if (count > maxRefusedLines) count = maxRefusedLines;
    refusedPointerX = pointerX;
    refusedPointerY = pointerY;
    showCrossPointer();
    if (sameLines(lines, count)) return;               // already on the screen
    if (refusedLineCount > 0) clearRefusedLines();
    mouseHide();
    for (int i = 0; i < count; i++) {
        refusedLines[i] = lines[i];
        drawSegment(lines[i], refusedColour);
    }
    refusedLineCount = count;
    showCrossPointer();
    mouseShow();
}

bool refusedLinesShown() { return refusedLineCount > 0; }

// The red lines are drawn in the background colour, then the outline and the roof go back
// over them and the grid dots where nothing else stands.
void clearRefusedLines()
{
    if (refusedLineCount == 0) return;
    mouseHide();
    for (int i = 0; i < refusedLineCount; i++) {
        eraseAndRedrawOutline(refusedLines[i], true);
    }
    if (!listIsEmpty(ridges)) drawPlanRoofLines();     // light blue, or by class with key B
    refusedLineCount = 0;
    rubberBandStale = true;                            // the band may have shared pixels with them
    showArrowPointer();
    mouseShow();
}

void refusalStep()
{
    if (refusedLineCount == 0) return;
    if (pointerX == refusedPointerX && pointerY == refusedPointerY) return;
    clearRefusedLines();
}
