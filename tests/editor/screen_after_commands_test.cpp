// screen_after_commands_test.cpp: what the drawing area shows after a command cuts a mode
// short, through the started designer's main loop: no line of the left mode stays behind.
//
// Index
//   - F5 while drawing: the rubber band goes
//   - The close: the X pointer goes
//   - A view change while drawing: the rubber band comes back
#include <gtest/gtest.h>

#include "display/buttons.h"
#include "drawing_loop.h"

namespace {

const uint8_t scanF5 = 63;
const int bandColour = 10;                             // light green: an allowed rubber band

} // namespace

//----------------------------------------------------------------------------------
// F5 while drawing: the rubber band goes
//----------------------------------------------------------------------------------
// The solve of the edges drawn so far ends drawing; the band to the pointer can become no edge
// any more and must not stay on the screen (in progress mode nothing redraws the area).
TEST(ScreenAfterCommands, F5WhileDrawingLeavesNoRubberBand)
{
    const bool progress[] = {true, false};
    for (bool on : progress) {
        SCOPED_TRACE(on ? "progress on" : "progress off");
        startDesigner();
        progressMode = on;
        loopLeft(100, 100);
        loopLeft(300, 100);
        loopLeft(300, 300);
        loopMove(200, 300);                            // the band (300, 300)-(200, 300)
        ASSERT_TRUE(colourAlong(300, 300, 200, 300, bandColour));
        hlKey(0, scanF5);
        mainLoopPass();
        EXPECT_EQ(editMode, Modify);
        loopMove(150, 350);
        EXPECT_EQ(countInView(bandColour), 0);
        EXPECT_EQ(screenColour(250, 300), 0);
        EXPECT_NE(screenColour(200, 100), 0);          // the drawn edges stay
        stopHeadlessDesigner();
    }
}

//----------------------------------------------------------------------------------
// The close: the X pointer goes
//----------------------------------------------------------------------------------
// A close in free direction ignores the pointer, so it succeeds where the band to the pointer
// was refused and the X showed: once the outline is closed there is no edge that could cross,
// and the X must not stay over the finished roof.
TEST(ScreenAfterCommands, AcceptedCloseShowsTheArrowAgain)
{
    startDesigner();
    drawRefusedBand();                                 // the band crosses the first edge
    ASSERT_EQ(currentPointerShape, &crossPointer);
    loopRight(104, 96);                                // near the first corner, the band still refused: closes straight back to (100, 100)
    ASSERT_EQ(outline.count, 3);
    loopMove(205, 52);                                 // the solve, then Modify
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
}

// F5 ends drawing and any corner move: a refused band or move of before has no meaning after it.
TEST(ScreenAfterCommands, F5ShowsTheArrowAgain)
{
    startDesigner();
    drawRefusedBand();                                 // a refused band
    ASSERT_EQ(currentPointerShape, &crossPointer);
    loopKey(0, scanF5);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    stopHeadlessDesigner();

    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    setScrollLock(true);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(200, 50);                                 // (300, 300) there crosses the top edge
    ASSERT_EQ(currentPointerShape, &crossPointer);
    loopKey(0, scanF5);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
}

//----------------------------------------------------------------------------------
// A view change while drawing: the rubber band comes back
//----------------------------------------------------------------------------------
// The full redraw of a view change clears the drawing area; the band to the still pointer must
// be drawn again at once, not only when the pointer next moves.
TEST(ScreenAfterCommands, ViewChangeWhileDrawingRedrawsTheBand)
{
    startDesigner();
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopMove(300, 300);                                // the band (300, 100)-(300, 300)
    ASSERT_GT(countInView(bandColour), 150);
    const uint8_t keys[][2] = {{'+', 13}, {'-', 12}, {0, 75}, {0, 71}, {'t', 20}};   // Home fits the outline
    for (const auto &k : keys) {
        SCOPED_TRACE(int(k[0] != 0 ? k[0] : k[1]));
        loopKey(k[0], k[1]);
        EXPECT_GT(countInView(bandColour), 150);
    }
}
