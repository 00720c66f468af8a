// screen_after_commands_test.cpp: what the drawing area shows after a command cuts a mode
// short, through the started designer's main loop: no line of the left mode stays behind.
//
// Index
//   - F5 while drawing: the rubber band goes
#include <gtest/gtest.h>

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
