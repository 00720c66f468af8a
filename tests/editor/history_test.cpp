// history_test.cpp: undo and redo through the started designer's main loop, across every kind
// of change (an edge, the close, a corner move, a slope set, Clear, Load), with the outline
// compared after each step; a new change dropping what was undone; undo cancelling an open
// move or slope set; undo waiting for a solve; and the history's bound over many loads.
//
// Index
//   - Snapshots of the screen's outline
//   - Every kind of change, back and forth
//   - Redo dropped, moves cancelled, requests during a solve
//   - The bound
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/outline_files.h"
#include "display/buttons.h"
#include "drawing_loop.h"
#include "editor/history.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"
#include "foundation/item_heap.h"
#include "tests/app/outline_files_temp_dir.h"

namespace {

//----------------------------------------------------------------------------------
// Snapshots
//----------------------------------------------------------------------------------
struct Shot {
    std::vector<Point2> points;                        // start and end of every edge
    std::vector<double> slopes;
    bool drawing;                                      // in drawing mode
    bool awaiting;                                     // the first corner not yet placed
};

Shot shoot()
{
    Shot s;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        s.points.push_back(e->line.start);
        s.points.push_back(e->line.end);
        s.slopes.push_back(e->slope);
    }
    s.drawing = editMode == Drawing;
    s.awaiting = awaitingFirstCorner;
    return s;
}

::testing::AssertionResult same(const Shot &want, const Shot &got)
{
    if (want.drawing != got.drawing) return ::testing::AssertionFailure() << "drawing " << got.drawing;
    if (want.drawing && want.awaiting != got.awaiting) return ::testing::AssertionFailure() << "awaiting " << got.awaiting;
    if (want.slopes != got.slopes) return ::testing::AssertionFailure() << "slopes differ, " << got.slopes.size() << " edges";
    if (!samePoints(want.points, got.points)) return ::testing::AssertionFailure() << "corners differ";
    return ::testing::AssertionSuccess();
}

class History : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        startDesigner();
    }
};

void undoKey() { loopKey('u', 22); }
void redoKey() { loopKey('y', 21); }

//----------------------------------------------------------------------------------
// Every kind of change
//----------------------------------------------------------------------------------
TEST_F(History, EveryKindOfChangeWalksBackToTheEmptyScreenAndForwardAgain)
{
    std::vector<Shot> shots = {shoot()};               // the empty screen
    loopLeft(100, 100);                                // the first corner
    shots.push_back(shoot());
    loopLeft(300, 100);                                // three edges
    shots.push_back(shoot());
    loopLeft(300, 300);
    shots.push_back(shoot());
    loopLeft(100, 300);
    shots.push_back(shoot());
    loopRight(100, 200);                               // the close
    ASSERT_EQ(editMode, Closed);
    shots.push_back(shoot());
    loopMove(200, 200);                                // solved
    ASSERT_EQ(editMode, Modify);
    loopLeft(300, 300);                                // a corner move, from pick to release
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(320, 330);
    loopMove(340, 330);
    loopLeft(340, 330);
    ASSERT_EQ(editMode, Modify);
    shots.push_back(shoot());
    loopRight(200, 104);                               // a slope set, from pick to release
    ASSERT_EQ(editMode, SettingSlope);
    loopMove(200, 64);                                 // outwards, 1 degree down for every 8 pixels
    loopMove(200, 24);
    loopRight(200, 24);
    ASSERT_EQ(editMode, Modify);
    ASSERT_NEAR(radToDeg(listHeadAs<OutlineEdge>(outline)->slope), 35.0, 1e-9);
    shots.push_back(shoot());
    hlType("s1");                                      // a save is no change
    mainLoopPass();
    ASSERT_TRUE(fileExists("save1.str"));
    loopKey('n', 49);                                  // Clear
    shots.push_back(shoot());
    hlType("l");                                       // the cleared screen differs from the save: Load asks first
    mainLoopPass();
    hlType("l1");                                      // Load, solved in the same pass
    mainLoopPass();
    ASSERT_EQ(editMode, Modify);
    shots.push_back(shoot());

    int n = static_cast<int>(shots.size());
    for (int i = n - 2; i >= 0; i--) {
        undoKey();
        EXPECT_TRUE(same(shots[i], shoot())) << "undo to state " << i;
        if (i == 4) {
            EXPECT_TRUE(listIsEmpty(ridges));         // the close undone: the roof is gone
        }
        loopMove(200, 200);                            // a closed state is solved again
        EXPECT_TRUE(same(shots[i], shoot())) << "solved state " << i;
    }
    int bells = bellsRung;
    undoKey();                                         // nothing older: the bell, nothing else
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(same(shots[0], shoot()));
    for (int i = 1; i < n; i++) {
        redoKey();
        EXPECT_TRUE(same(shots[i], shoot())) << "redo to state " << i;
        loopMove(200, 200);
    }
    bells = bellsRung;
    redoKey();
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(same(shots[n - 1], shoot()));
    EXPECT_GT(ridges.count, 0);
}

// The Undo button and Backspace are undo keys as well; the drawing goes on from the corner
// that undo gives back.
TEST_F(History, DrawingGoesOnFromTheCornerUndoGivesBack)
{
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopLeft(580, 270);                                // the Undo button
    EXPECT_EQ(outline.count, 1);
    EXPECT_TRUE(pointsEqual(lastCorner, {300, 100}));
    loopUndo();                                        // Backspace
    EXPECT_EQ(outline.count, 0);
    EXPECT_FALSE(awaitingFirstCorner);
    loopLeft(100, 250);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}}));
    EXPECT_TRUE(pointsEqual(listTailAs<OutlineEdge>(outline)->line.end, {100, 250}));
}

//----------------------------------------------------------------------------------
// Redo dropped, moves cancelled, requests during a solve
//----------------------------------------------------------------------------------
TEST_F(History, ANewChangeDropsWhatWasUndone)
{
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    undoKey();
    loopLeft(300, 50);
    Shot now = shoot();
    int bells = bellsRung;
    redoKey();
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(same(now, shoot()));
}

TEST_F(History, UndoDuringACornerMoveCancelsItBackToThePick)
{
    drawTestRectangle();
    loopMove(200, 200);
    Shot picked = shoot();
    loopLeft(300, 300);
    loopMove(350, 350);
    ASSERT_EQ(editMode, MovingCorner);
    ASSERT_FALSE(same(picked, shoot()));
    undoKey();
    EXPECT_NE(editMode, MovingCorner);
    loopMove(200, 200);
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(same(picked, shoot()));
    undoKey();                                         // the next undo takes the close back
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 3);
}

// F5 ends a corner move without its release: the move is a change all the same, which undo
// takes back and redo brings again.
TEST_F(History, AMoveEndedByF5IsAChangeOfItsOwn)
{
    drawTestRectangle();
    loopMove(200, 200);
    Shot picked = shoot();
    loopLeft(300, 300);
    loopMove(350, 350);
    hlKey(0, 63);                                      // F5
    mainLoopPass();
    ASSERT_EQ(editMode, Modify);
    Shot moved = shoot();
    ASSERT_FALSE(same(picked, moved));
    undoKey();
    loopMove(200, 200);
    EXPECT_TRUE(same(picked, shoot()));
    redoKey();
    loopMove(200, 200);
    EXPECT_TRUE(same(moved, shoot()));
}

TEST_F(History, UndoDuringASlopeSetCancelsIt)
{
    drawTestRectangle();
    loopMove(200, 200);
    Shot picked = shoot();
    loopRight(200, 104);
    loopMove(200, 160);
    ASSERT_EQ(editMode, SettingSlope);
    undoKey();
    loopMove(200, 200);
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(same(picked, shoot()));
    // With nothing changed yet the undo just ends the slope set.
    loopRight(200, 104);
    ASSERT_EQ(editMode, SettingSlope);
    undoKey();
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(same(picked, shoot()));
}

// An undo pressed while a solve runs waits for the solve's end, then takes the change back.
TEST_F(History, UndoDuringASolveWaitsForItsEnd)
{
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
    hlKey(0, 63);                                      // F5: the solve reads the next key itself
    hlKey('u', 22);
    mainLoopPass();
    EXPECT_EQ(editMode, Drawing);                      // the close taken back after the solve
    EXPECT_EQ(outline.count, 3);
}

//----------------------------------------------------------------------------------
// The bound
//----------------------------------------------------------------------------------
// A polygon of n corners on a circle, written as a slot file.
void writeCircle(const char *name, int n, double radius)
{
    listClear(outline);
    startChain();
    for (int i = 0; i < n; i++) {
        double a = 2 * piL * i / n;
        addChainPoint(200 + radius * std::cos(a), 200 + radius * std::sin(a), degToRad(45));
    }
    closeChain();
    ASSERT_TRUE(saveOutline(name));
    listClear(outline);
}

// Loads of a large outline, one after another: the history never takes more than a quarter of
// the item memory, the oldest states go first, and the program never runs out of memory.
class HistoryBound : public TempDirTest {};

TEST_F(HistoryBound, LongRunOfLoadsStaysWithinAQuarterOfTheBudget)
{
    designerHeap.budget = 4ull * 1024 * 1024;               // 4 MiB: a quarter holds a few states of 3000 edges
    startDesigner();
    writeCircle("save1.str", 3000, 150);
    writeCircle("save2.str", 3001, 160);
    uint64_t stateSize = 0;
    for (int i = 0; i < 40; i++) {
        hlType(i % 2 == 0 ? "1" : "2");
        slotCommand(loadButton);                       // no solve in between: only the loads
        ASSERT_FALSE(loadFailureCaptionShown()) << i;
        ASSERT_EQ(outline.count, i % 2 == 0 ? 3000 : 3001);
        EXPECT_LE(historyBytes(), historyLimit()) << i;
        if (i == 0) stateSize = historyBytes();
    }
    ASSERT_GT(stateSize, 0u);
    int32_t kept = historyEntries();
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, 40);                               // the oldest went
    // Undo walks back over what is kept, alternating files, then rings.
    int steps = 0;
    while (historyUndo()) {
        steps++;
        ASSERT_LE(steps, 40);
    }
    EXPECT_EQ(steps, kept - 1);
    EXPECT_TRUE(outline.count == 3000 || outline.count == 3001);
}

// A state larger than the whole bound is not kept: the load goes through all the same, and
// undo, with nothing to go back to, only rings.
TEST_F(HistoryBound, AStateTooLargeForTheBoundIsNotKept)
{
    designerHeap.budget = 2ull * 1024 * 1024;
    startDesigner();
    writeCircle("save1.str", 9000, 150);              // 9000 edges: more than half a MiB as a state
    hlType("1");
    slotCommand(loadButton);
    ASSERT_EQ(outline.count, 9000);
    EXPECT_LE(historyBytes(), historyLimit());
    EXPECT_EQ(historyCursor(), -1);
    EXPECT_TRUE(historyUndo());                        // the empty screen is still kept
    EXPECT_EQ(outline.count, 0);
    EXPECT_FALSE(historyRedo());                       // the large state was never kept
}

} // namespace
