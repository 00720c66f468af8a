// Debug display through the real main loop: the solver pauses at each step until a key that
// is no command, carries out commands typed during a pause, and Esc in a pause abandons the
// solve without ending the program.
#include <gtest/gtest.h>

#include "display/view.h"
#include "drawing_loop.h"
#include "editor/solve_driver.h"

namespace {

// The test rectangle drawn with debug mode on; the close leaves the solve for the next pass.
void drawWithDebugOn()
{
    startDesigner();
    loopKey('D', 32);                                 // D, scan code 32
    ASSERT_TRUE(debugMode);
    drawTestRectangle();
    ASSERT_EQ(editMode, Closed);
}

} // namespace

TEST(DebugDisplay, EachPauseTakesOneKeyAndTheSolveCompletes)
{
    drawWithDebugOn();
    for (int i = 0; i < 12; ++i) pressKey(13, 28);   // Enter: no command, so each ends one pause
    runPasses(1);                                     // its input pass takes one Enter, then the solve
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(ridges.count, 4);                       // the four hips of the square
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(debugList, nullptr);
    EXPECT_TRUE(keyWaiting()) << "the square needs only a few pauses";
    EXPECT_GT(countInView(9), 0);                     // the final redraw leaves the roof on the screen
}

TEST(DebugDisplay, CommandsDuringAPauseAreCarriedOutAndThePauseGoesOn)
{
    drawWithDebugOn();
    typeKeys("+");                                    // zoom in during the first pause
    for (int i = 0; i < 12; ++i) pressKey(13, 28);
    pressKey(13, 28);
    runPasses(1);
    EXPECT_NEAR(view.scale, 1.1, 1e-12);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(ridges.count, 4);
}

TEST(DebugDisplay, EscInAPauseAbandonsTheSolveButNotTheProgram)
{
    drawWithDebugOn();
    pressKey(13, 28);                                 // taken by the pass's own input sample
    pressKey(27, 1);                                  // ends the first pause with Esc
    runPasses(1);
    EXPECT_EQ(lastSolveOutcome, SolveAborted);
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(editMode, Modify);
    EXPECT_LT(ridges.count, 4);
    EXPECT_EQ(debugList, nullptr);
}
