// status_panel_test.cpp: the panel's labels in both languages, drawing only what changed,
// the Stack row's two figures and its freeze, the slope format and the busy marker.
#include <gtest/gtest.h>

#include <vector>

#include "editor/input.h"

#include "display/czech_text.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/modify_modes.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "document/solve_modes.h"
#include "tests/support/designer_harness.h"

// Runs the status panel in a headless designer and judges it by the pixels on screen and by the
// drawn figures the panel remembers. A row is checked by copying its band, drawing the expected
// text in the same place and comparing the two copies. Tests set globals such as solverDepth,
// shownSlope, editMode and stackFieldLive directly, then call refreshPanel so that the panel takes
// them up. A lock change also needs sampleInput before that refresh.
static int rowTop(int row) { return row * (rowHeight + 1); }

// Both corners are inclusive and pixels go in row by row, so two snapshots compare pixel for pixel
// only when taken over the same rectangle.
static std::vector<uint8_t> snapshot(int x1, int y1, int x2, int y2)
{
    std::vector<uint8_t> v;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) v.push_back(pixelAt(x, y));
    return v;
}

// True when the row's band from x1 to x2 (the cleared bar less its last line, which the next row's
// accents may reach) shows exactly `text` in `colour` at x1.
static bool rowShows(int row, int x1, int x2, const char *text, uint8_t colour)
{
    // The band is rowHeight lines tall. The next row's band starts at rowTop(row) + rowHeight + 4,
    // which leaves one unchecked line between them.
    int y1 = rowTop(row) + 3, y2 = rowTop(row) + rowHeight + 2;
    // Must be copied before the bar below clears the band. Afterwards the band holds the expected
    // text even on a mismatch, so a second check without a redraw in between proves nothing about
    // the panel.
    std::vector<uint8_t> seen = snapshot(x1, y1, x2, y2);
    useFullScreenViewport();
    gfxSetFillSolid(0);
    gfxBar(x1, y1, x2, y2);
    gfxSetColor(colour);
    gfxSetTextStyle(textFont, 0, 1);
    drawCzechText(x1, rowTop(row), text);
    std::vector<uint8_t> expected = snapshot(x1, y1, x2, y2);
    useDrawingViewport();
    // The colour count keeps a blank band from matching a text that drew nothing.
    return seen == expected && countColour(x1, y1, x2, y2, colour) > 0;
}

// valueIndent is where the value field begins, counted from x = 525: Mem's 55 puts its value at
// 580, so the label is checked from 525 to 579 and the number never enters the comparison.
struct Label {
    int row;
    const char *czech;
    const char *english;
    uint8_t colour;
    int valueIndent;
};
static const Label labels[] = {
    {0, "Mem", "Mem", 14, 55},
    {1, "Stack", "Stack", 11, 65},
    {2, "Hran", "Edges", 15, 85},
    {3, "H\xFD" "eben\x85", "Ridges", 9, 85},
    {4, "Sklon", "Slope", 13, 80},
};

TEST(StatusPanel, StartUpDrawsTheFiveLabelsAndValuesInTheirColours)
{
    startHeadlessDesigner();
    EXPECT_GT(rowHeight, 1);
    EXPECT_LT(rowTop(5), 100);                         // above the first button
    for (const Label &l : labels) {
        EXPECT_TRUE(rowShows(l.row, 525, 524 + l.valueIndent, l.czech, l.colour)) << l.czech;
    }
    EXPECT_TRUE(rowShows(2, 610, 639, "  0", 15));
    EXPECT_TRUE(rowShows(3, 610, 639, "  0", 9));
    EXPECT_TRUE(rowShows(4, 605, 639, "45.0", 13));
    EXPECT_TRUE(rowShows(0, 580, 639, intToText(static_cast<int32_t>(freeMemoryFigure()), 6).c_str(), 14));
}

TEST(StatusPanel, EnglishLabelsWithTheArgumentAndAfterE)
{
    for (int way = 0; way < 2; ++way) {
        if (way == 0) {
            startHeadlessDesigner(true);
        } else {
            startHeadlessDesigner();
            typeKeys("e");
            runPasses(1);
        }
        ASSERT_TRUE(englishUi);
        for (const Label &l : labels) {
            EXPECT_TRUE(rowShows(l.row, 525, 524 + l.valueIndent, l.english, l.colour)) << l.english << " way " << way;
        }
        stopHeadlessDesigner();
        // Put back so the second way does not inherit English from the first, which would hide an
        // E key that did nothing.
        englishUi = false;
    }
}

TEST(StatusPanel, NothingIsDrawnWhenNothingChanged)
{
    startHeadlessDesigner();
    // Lets any pending change be drawn first, so the version read next belongs to a settled panel.
    refreshPanel(false);
    uint32_t v = frameVersion();
    refreshPanel(false);
    refreshPanel(false);
    EXPECT_EQ(frameVersion(), v);
}

TEST(StatusPanel, ChangedCountsAndSlopeAreRedrawn)
{
    startHeadlessDesigner();
    for (int i = 0; i < 1000; ++i) addEdgeFromPoints(i, 0, i + 1, 0, 0.785);
    shownSlope = 7.5;
    refreshPanel(false);
    // gfxTextWidth measures in the current text style, so the panel's font must be set before the
    // left edge is worked out.
    gfxSetTextStyle(textFont, 0, 1);
    EXPECT_TRUE(rowShows(2, 640 - gfxTextWidth("1000"), 639, "1000", 15)); // wider than its field: it ends at the panel's edge
    EXPECT_TRUE(rowShows(4, 605, 639, " 7.5", 13));
    EXPECT_EQ(drawnEdges, 1000);
    EXPECT_DOUBLE_EQ(drawnSlope, 7.5);
}

// Four characters is a minimum width: 7.5 gains a leading space, while 100.0 keeps all five
// characters.
TEST(StatusPanel, SlopeHasOneDecimalRightAlignedInFour)
{
    EXPECT_EQ(slopeFieldText(45.0), "45.0");
    EXPECT_EQ(slopeFieldText(7.5), " 7.5");
    EXPECT_EQ(slopeFieldText(100.0), "100.0");
    EXPECT_EQ(slopeFieldText(43.333), "43.3");
    EXPECT_EQ(slopeFieldText(0.0), " 0.0");
    EXPECT_EQ(slopeFieldText(noSlopeShown), "   -");     // no edge under the pointer: not a flat roof
}

TEST(StatusPanel, ScrollLockSwitchesTheStackRowToTheSolverDepth)
{
    startHeadlessDesigner();
    uint16_t freeStack = freeStackFigure();
    EXPECT_GT(freeStack, 16);                          // KiB: a real stack has room
    // Compared with drawnStack, not freeStack, because the figure depends on how deep the call
    // that measures it sits.
    EXPECT_TRUE(rowShows(1, 590, 639, intToText(drawnStack, 5).c_str(), 11));
    setLocks(true, false);
    sampleInput();                                     // the pass's sample reads the lock; the panel shows what it found
    solverDepth = 0;
    refreshPanel(false);
    EXPECT_EQ(drawnStack, 0);
    EXPECT_TRUE(rowShows(1, 590, 639, "    0", 11));
    solverDepth = 7;
    refreshPanel(false);
    EXPECT_TRUE(rowShows(1, 590, 639, "    7", 11));
    solverDepth = 0;
    setLocks(false, false);
    sampleInput();
    refreshPanel(false);
    EXPECT_NEAR(drawnStack, freeStackFigure(), 1);       // measured a few frames deeper
}

TEST(StatusPanel, FrozenStackRowKeepsItsNumberWhileTheFigureIsStillTaken)
{
    startHeadlessDesigner();
    std::vector<uint8_t> before = snapshot(590, rowTop(1) + 3, 639, rowTop(1) + rowHeight + 2);
    stackFieldLive = false;
    setLocks(true, false);                             // the figure becomes the depth, 0
    sampleInput();
    refreshPanel(false);
    EXPECT_EQ(drawnStack, 0);
    // A live field would now show 0, so unchanged pixels prove the freeze while drawnStack still
    // moved.
    EXPECT_EQ(snapshot(590, rowTop(1) + 3, 639, rowTop(1) + rowHeight + 2), before);
    stackFieldLive = true;
}

// Kept out of line so that the pad lies in a frame of its own; inlined, it could already be part
// of the caller's frame when the first figure is taken.
__attribute__((noinline)) static uint16_t measuredBelow64KiB()
{
    volatile char pad[64 * 1024];                      // 64 KiB lower on the stack
    pad[0] = 1;
    uint16_t figure = freeStackFigure();
    // Touching the pad after the measurement keeps it in use across the call.
    pad[1] = pad[0];
    return figure;
}

TEST(StatusPanel, FreeStackShrinksWithDepth)
{
    uint16_t here = freeStackFigure();
    uint16_t below = measuredBelow64KiB();
    // Figures are in KiB, so the pad should cost about 64. With here at 8000, below must lie
    // between 7930 and 7940.
    EXPECT_LE(below + 60, here);
    EXPECT_GE(below + 70, here);
}

TEST(StatusPanel, MemFollowsTheItemHeap)
{
    startHeadlessDesigner();
    int64_t before = freeMemoryFigure();
    // The figure is the largest free block in whole KiB, not the sum of all free space.
    EXPECT_EQ(before, static_cast<int64_t>(itemHeapLargestFree(designerHeap) / 1024));
    for (int i = 0; i < 100; ++i) addEdgeFromPoints(i, 0, i + 1, 0, 0.785);
    EXPECT_LT(freeMemoryFigure(), before);
    refreshPanel(false);
    EXPECT_EQ(drawnMem, freeMemoryFigure());
}

TEST(StatusPanel, BusyMarkerShowsWhileSolvingAndOnlyAChangeDrawsIt)
{
    startHeadlessDesigner();
    int top = rowTop(23);
    EXPECT_EQ(countColour(565, top + 3, 639, top + rowHeight + 2, 12), 0);
    editMode = Solving;
    refreshPanel(false);
    EXPECT_TRUE(drawnBusy);
    int lit = countColour(565, top + 3, 639, top + rowHeight + 2, 12);
    EXPECT_GT(lit, 0);
    refreshPanel(true);                                // a full refresh leaves the marker alone
    // An equal count of lit pixels shows that the full refresh did not wipe the marker.
    EXPECT_EQ(countColour(565, top + 3, 639, top + rowHeight + 2, 12), lit);
    editMode = Modify;
    refreshPanel(false);
    EXPECT_FALSE(drawnBusy);
    EXPECT_EQ(countColour(565, top + 3, 639, top + rowHeight + 2, 12), 0);
}
