// status_panel.cpp: the rows of figures at the top right of the screen. The panel is
// refreshed very often, so a value is drawn only when it differs from the one drawn last.
//
// Index
//   - State:    the remembered values and the Stack row's switch
//   - Figures:  free item memory and free stack, both in KiB
//   - Rows:     drawPanelField
//   - Refresh:  refreshPanel, the activity row (a solve, a corner move, a slope set, else the
//               Krok grid's step in the designer's unit) and the Scroll Lock mark between the zoom buttons
#include "status_panel.h"

#include <pthread.h> // Required for: pthread_getattr_np(), pthread_attr_getstack()
#include <cstdio>    // Required for: snprintf()

#include "display/czech_text.h"
#include "display/number_text.h"
#include "display/pointer.h"
#include "display/scale_bar.h"
#include "display/view.h"
#include "document/designer_state.h"
#include "foundation/fp_env.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "document/solve_modes.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
int rowHeight = 0;                                     // text height of "M" plus 1
int64_t drawnMem = 0;                                  // free memory last drawn
uint16_t drawnStack = 0;                               // stack figure last measured
uint16_t drawnEdges = 0;                               // edge count last drawn
uint16_t drawnRidges = 0;                              // ridge count last drawn
double drawnSlope = 0.0;                               // slope last drawn
bool drawnBusy = false;                                // busy marker last drawn
bool stackFieldLive = true;                            // the stack figure is drawn
std::string drawnActivity;                             // the activity row's text last drawn
bool drawnScrollMark = false;                          // the Scroll Lock mark last drawn

static const int panelLeft = 525;                      // first column of the panel
static const int panelRight = 639;                     // last column
static const int busyRow = 23;                         // the ". . ." marker, or the move's caption
static const int busyIndent = 40;                      // where the marker stands in its row
static const uint8_t busyColour = 12;                  // light red: the solver works
static const uint8_t activityColour = 10;              // light green, as the edges a move or slope set highlights
static const int scrollMarkLeft = 556;                 // the Scroll Lock mark, between the + and - buttons
static const int scrollMarkRight = 604;
static const int scrollMarkTop = 101;                  // text top; the buttons span rows 100-127
static const uint8_t scrollMarkColour = 14;            // yellow

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
// Mem: KiB still free in the item heap, which holds every edge, ridge, button and solver copy;
// it falls as the outline grows and a solve runs, and a request beyond it ends the program.
int64_t freeMemoryFigure() { return static_cast<int64_t>(itemHeapLargestFree(designerHeap) / 1024); }

// Stack: KiB of stack left below the current position, down to this thread's stack limit;
// it shrinks while the solver recurses (the panel is refreshed from inside the solve).
static uintptr_t stackLimit = 0;                       // lowest usable stack address, measured once

static uintptr_t findStackLimit()
{
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void *low = nullptr;
    size_t size = 0;
    int r = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return r == 0 ? reinterpret_cast<uintptr_t>(low) : 0;
}

uint16_t freeStackFigure()
{
    if (stackLimit == 0) stackLimit = findStackLimit();
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (stackLimit == 0 || here <= stackLimit) return 0;
    uintptr_t kib = (here - stackLimit) / 1024;
    return static_cast<uint16_t>(kib > 65535 ? 65535 : kib);
}

//----------------------------------------------------------------------------------
// Rows
//----------------------------------------------------------------------------------
void drawPanelField(int row, const char *czechText, const char *englishText, uint8_t colour, int indent)
{
    mouseHide();
    gfxSetColor(colour);
    gfxSetFillSolid(0);
    gfxSetTextStyle(textFont, 0, 1);
    int top = row * (rowHeight + 1);
    gfxBar(panelLeft + indent, top + 3, panelRight, top + rowHeight + 3);
    const char *text = englishUi && englishText != nullptr && englishText[0] != '\0' ? englishText : czechText;
    drawCzechText(panelLeft + indent, top, text);
    mouseShow();
}

//----------------------------------------------------------------------------------
// Refresh
//----------------------------------------------------------------------------------
// A number wider than its field moves left so that it ends at the panel's edge: 4000 edges
// show as 4000, never cut to 400.
static void drawNumber(int row, int32_t value, int width, uint8_t colour, int indent)
{
    std::string text = intToText(value, width);
    gfxSetTextStyle(textFont, 0, 1);
    int room = panelRight + 1 - panelLeft - gfxTextWidth(text.c_str());
    drawPanelField(row, text.c_str(), "", colour, indent < room ? indent : (room > 0 ? room : 0));
}

std::string slopeFieldText(double degrees)
{
    if (degrees == noSlopeShown) return "   -";        // no edge under the pointer: no slope, not a flat roof
    char text[64];
    int traps = fpTrapsSuspend();                      // the C library's formatting may raise flags of its own
    std::snprintf(text, sizeof text, "%4.1f", degrees);
    fpTrapsResume(traps);
    return text;
}

const char *activityCaption(uint8_t mode, bool busy, bool english)
{
    if (busy) return ". . .";
    if (mode == MovingCorner) return english ? "Corner move" : "Posun rohu";
    if (mode == SettingSlope) return english ? "Setting slope" : "Sklon hrany";
    return "";
}

// The activity row: the busy marker keeps its place, a caption starts at the panel's edge;
// the whole row is cleared first, so neither leaves a part of the other behind.
static void drawActivity(const std::string &text, bool busy)
{
    drawPanelField(busyRow, "", "", busyColour, 0);
    if (!text.empty()) drawPanelField(busyRow, text.c_str(), "", busy ? busyColour : activityColour, busy ? busyIndent : 0);
}

// Scroll Lock (F12) widens every pick to the whole plan: the panel says so while it is on.
static void drawScrollMark(bool on)
{
    mouseHide();
    gfxSetFillSolid(0);
    gfxBar(scrollMarkLeft, scrollMarkTop, scrollMarkRight, scrollMarkTop + rowHeight + 1);
    if (on) {
        gfxSetColor(scrollMarkColour);
        gfxSetTextStyle(textFont, 0, 1);
        drawCzechText(scrollMarkLeft, scrollMarkTop - 3, "Scroll");
    }
    mouseShow();
}

// The Krok row shares the activity row: the grid's step in the designer's unit, bright while
// Krok is on, whenever no move, slope set or solve is under way.
static const uint8_t stepOnColour = 15, stepOffColour = 7;
static std::string drawnStepCaption;                   // the Krok row's text last drawn ("" while the activity shows)
static bool drawnStepOn = false;                       // and whether Krok was on

static void drawSlopeValue(double degrees) { drawPanelField(4, slopeFieldText(degrees).c_str(), "", 13, 80); }

void refreshPanel(bool full)
{
    useFullScreenViewport();
    if (full) {
        gfxSetTextStyle(textFont, 0, 1);
        rowHeight = gfxTextHeight("M") + 1;
        drawPanelField(0, "Mem", "", 14, 0);
        drawPanelField(1, "Stack", "", 11, 0);
        drawPanelField(2, "Hran", "Edges", 15, 0);
        drawPanelField(3, "H\xFD" "eben\x85", "Ridges", 9, 0); // Hřebenů, code page 852
        drawPanelField(4, "Sklon", "Slope", 13, 0);
    }

    uint16_t stack = scrollLockShown ? static_cast<uint16_t>(solverDepth) : freeStackFigure();
    int64_t mem = freeMemoryFigure();
    bool busy = editMode == Solving;

    if (full || mem != drawnMem) drawNumber(0, static_cast<int32_t>(mem), 6, 14, 55);
    if (stackFieldLive && (full || stack != drawnStack)) drawNumber(1, stack, 5, 11, 65);
    if (full || outline.count != drawnEdges) drawNumber(2, outline.count, 3, 15, 85);
    if (full || ridges.count != drawnRidges) drawNumber(3, ridges.count, 3, 9, 85);
    if (full || shownSlope != drawnSlope) drawSlopeValue(shownSlope);
    std::string activity = activityCaption(editMode, busy, englishUi);
    std::string stepCaption = activity.empty() ? gridStepCaption(englishUi) : "";
    bool stepRowAgain = !stepCaption.empty() && (full || stepCaption != drawnStepCaption || stepMode != drawnStepOn);
    if (activity != drawnActivity || stepRowAgain) {
        drawActivity(activity, busy);
        if (!stepCaption.empty()) drawPanelField(busyRow, stepCaption.c_str(), "", stepMode ? stepOnColour : stepOffColour, 0);
    }
    drawnStepCaption = stepCaption;
    drawnStepOn = stepMode;
    bool scrollMark = scrollLockShown;
    if (full || scrollMark != drawnScrollMark) drawScrollMark(scrollMark);

    drawnMem = mem;
    drawnStack = stack;                                // also when it was not drawn
    drawnBusy = busy;
    drawnActivity = activity;
    drawnScrollMark = scrollMark;
    drawnEdges = static_cast<uint16_t>(outline.count);
    drawnRidges = static_cast<uint16_t>(ridges.count);
    drawnSlope = shownSlope;
    useDrawingViewport();
}
