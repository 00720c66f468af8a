// load_in_modes_test.cpp: the Load command given while a corner is moved or a slope is set,
// through the started designer's main loop, in a directory of its own.
//
// Index
//   - A load that gives no outline leaves no mode that follows dropped edges
#include <gtest/gtest.h>

#include "app/outline_files.h"
#include "display/buttons.h"
#include "editor/modify_modes.h"
#include "outline_files_temp_dir.h"
#include "tests/editor/drawing_loop.h"

namespace {

// Two records: a file that loads as no outline at all.
const char twoRecords[] = "0 0 45\r\n100 0 45\r\n";

void solvedRectangle()
{
    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
}

// L and the slot key: the Load command of one pass.
void loadSlot(char slot)
{
    hlKey('l', 38);
    hlKey(static_cast<uint8_t>(slot), 2);
    mainLoopPass();
}

} // namespace

//----------------------------------------------------------------------------------
// A load that gives no outline leaves no mode that follows dropped edges
//----------------------------------------------------------------------------------
class LoadInModes : public TempDirTest {
protected:
    void TearDown() override
    {
        stopHeadlessDesigner();
        TempDirTest::TearDown();
    }
};

// A file of two corners is refused whole: the picked corner's edges stay, and the click that
// releases the corner, or the right click that leaves the slope, finds them where they were.
TEST_F(LoadInModes, RefusedLoadWhileMovingACornerKeepsTheMove)
{
    solvedRectangle();
    const int32_t edges = outline.count;
    setScrollLock(true);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    writeFileBytes("save1.str", twoRecords);
    loadSlot('1');
    EXPECT_EQ(outline.count, edges);
    EXPECT_EQ(editMode, MovingCorner);
    loopLeft(200, 200);                                // releases the corner
    loopMove(250, 250);
    EXPECT_EQ(outline.count, edges);
    EXPECT_NE(editMode, MovingCorner);
}

TEST_F(LoadInModes, RefusedLoadWhileSettingASlopeKeepsTheSetting)
{
    solvedRectangle();
    const int32_t edges = outline.count;
    setScrollLock(true);
    loopRight(200, 110);                               // the top edge
    ASSERT_EQ(editMode, SettingSlope);
    writeFileBytes("save1.str", twoRecords);
    loadSlot('1');
    EXPECT_EQ(outline.count, edges);
    EXPECT_EQ(editMode, SettingSlope);
    loopRight(200, 150);                               // leaves the slope
    loopMove(250, 250);
    EXPECT_EQ(outline.count, edges);
    EXPECT_NE(editMode, SettingSlope);
}

//----------------------------------------------------------------------------------
// Corners too far out for the designer's arithmetic
//----------------------------------------------------------------------------------
// Such corners loaded as an outline: the solver refuses it, and picking a corner (the squares of
// the distances), the crossing tests of a move and a few zoom steps (the view's products) then
// overflowed, which ended the designer as a run-time failure. A file of them is refused.
TEST_F(LoadInModes, CornersBeyondTheLargestCoordinateAreRefused)
{
    startDesigner();
    writeFileBytes("save6.str", "0 0 45\r\n1e200 0 45\r\n1e200 1e200 45\r\n0 1e200 45\r\n");
    loadSlot('6');
    EXPECT_EQ(outline.count, 0);                       // refused whole: the second corner is beyond 1E100
    writeFileBytes("save7.str", "0 0 45\r\n1e100 0 45\r\n1e100 1e100 45\r\n-1e100 1e100 45\r\n");
    loadSlot('7');
    ASSERT_EQ(outline.count, 4);                       // the largest coordinate still loads
    mainLoopPass();                                    // the solve refuses it
    setScrollLock(true);
    loopLeft(100, 100);
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(150, 150);
    loopMove(200, 120);
    loopLeft(200, 120);
    for (int i = 0; i < 10; i++) loopKey('+', 13);
    loopRight(200, 110);
    loopMove(220, 160);
    EXPECT_EQ(outline.count, 4);                       // the designer is still running
}

//----------------------------------------------------------------------------------
// The pointer after a load
//----------------------------------------------------------------------------------
// The X of a refused band or corner move belongs to the outline that the load replaces.
TEST_F(LoadInModes, LoadShowsTheArrowAgain)
{
    writeFileBytes("save1.str", "0 0 45\r\n100 0 45\r\n100 100 45\r\n");
    startDesigner();
    drawRefusedBand();                                 // a refused band
    ASSERT_EQ(currentPointerShape, &crossPointer);
    hlKey('l', 38);                                    // the drawing is unsaved: the load asks first
    mainLoopPass();
    loadSlot('1');
    EXPECT_EQ(outline.count, 3);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
}
