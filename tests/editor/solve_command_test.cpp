// solve_command_test.cpp: the designer's solve around the solver: the hooks set at start-up,
// Esc from the keyboard, the edit mode before, during and after, and the refusal's redraw.
#include <gtest/gtest.h>

#include <random>

#include "editor/dispatch.h"
#include "editor/solve_command.h"
#include "platform/headless.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"
#include "tests/support/designer_harness.h"

namespace {

uint8_t modeSeenBySolver = 0;                          // editMode at the first input pass
bool recordingPass(void *)
{
    if (modeSeenBySolver == 0) modeSeenBySolver = editMode;
    return false;
}
const SolveObserver recordingObserver = {nullptr, recordingPass, nullptr, nullptr, nullptr, nullptr};

} // namespace

TEST(SolveCommand, StartUpInstallsEveryHook)
{
    startHeadlessDesigner();
    const SolveObserver *observer = solveObserverInUse();
    ASSERT_NE(observer, nullptr);
    EXPECT_NE(observer->inputPass, nullptr);
    EXPECT_NE(observer->ridgeAdded, nullptr);
    EXPECT_NE(observer->ridgeMoved, nullptr);
    EXPECT_NE(observer->levelShown, nullptr);
    EXPECT_NE(observer->levelDone, nullptr);
    stopHeadlessDesigner();
}

TEST(SolveCommand, EscKeyKeepsThePartialRoofAndClearsTheKey)
{
    // Esc as the 4th key the solve's input passes read (one pass per level): it lands early.
    startHeadlessDesigner();
    progressMode = false;
    std::mt19937_64 rng(3);
    auto star = outline_gen::randomStar(rng, 12);
    setOutline(star);
    designerSolve();
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    int full = ridges.count;
    for (int i = 0; i < 3; i++) hlKey('q', 16);       // no command
    hlKey(27, 1);
    int beeps = solverBeeps;
    editMode = Closed;
    designerSolve();
    EXPECT_GT(ridges.count, 0);
    EXPECT_LT(ridges.count, full);
    EXPECT_EQ(commandKey, 0);
    EXPECT_EQ(lastSolveOutcome, SolveAborted);
    EXPECT_EQ(solverBeeps, beeps + 1);                 // one beep for the abandoned solve
    EXPECT_EQ(editMode, Modify);
    stopHeadlessDesigner();
}

TEST(SolveCommand, SolvingModeDuringTheSolveAndModifyAfter)
{
    startHeadlessDesigner();
    chainSquare();
    setSolveObserver(&recordingObserver);
    editMode = MovingCorner;
    designerSolve();
    EXPECT_EQ(modeSeenBySolver, Solving);
    EXPECT_EQ(solveCallerMode, MovingCorner);          // the highlight of the mode's edges stays
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(ridges.count, 4);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    stopHeadlessDesigner();
}

TEST(SolveCommand, RefusalTakesTheOldRoofOffTheScreen)
{
    startHeadlessDesigner();
    progressMode = true;
    chainSquare();
    designerSolve();
    ASSERT_EQ(ridges.count, 4);
    ASSERT_EQ(pixelAt(150, 150), 9);                   // on the hip from (100, 100) to (200, 200)
    listHeadAs<OutlineEdge>(outline)->slope = 0.0;     // no roof plane: refused
    int beeps = solverBeeps;
    commandKey = 'x';
    designerSolve();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    EXPECT_TRUE(listIsEmpty(ridges));
    EXPECT_EQ(pixelAt(150, 150), 0);
    EXPECT_EQ(pixelAt(200, 100), 15);                  // the outline stays
    EXPECT_EQ(solverBeeps, beeps + 1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(commandKey, 0);
    stopHeadlessDesigner();
}

// Walls that close round a part of the outline are found only while solving: the ridges
// drawn as they were found (here the hip from the tip at (155, 210)) leave the screen with
// the refusal, as an old roof does.
TEST(SolveCommand, WallsFoundRoundAPartWhileSolvingTakeTheDrawnRidgesOff)
{
    startHeadlessDesigner();
    progressMode = true;
    allSlopesEqual = false;
    startChain();
    const double wall = degToRad(90), slope = degToRad(38);
    addChainPoint(230, 120, wall);
    addChainPoint(170, 240, slope);
    addChainPoint(155, 210, slope);
    addChainPoint(170, 180, wall);
    addChainPoint(50, 180, wall);
    closeChain();
    int beeps = solverBeeps;
    designerSolve();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    EXPECT_TRUE(listIsEmpty(ridges));
    EXPECT_EQ(solverBeeps, beeps + 1);
    EXPECT_EQ(pixelAt(160, 210), 0);                   // the hip's place, drawn while solving
    EXPECT_EQ(outline.count, 5);                       // the outline stays
    stopHeadlessDesigner();
}

