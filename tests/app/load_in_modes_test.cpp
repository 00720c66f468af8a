// load_in_modes_test.cpp: the Load command given while a corner is moved or a slope is set,
// through the started designer's main loop, in a directory of its own.
//
// Index
//   - A load that gives no outline leaves no mode that follows dropped edges
#include <gtest/gtest.h>

#include "app/outline_files.h"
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

// The picked corner's edges are freed with the outline; the click that would release the
// corner, or the right click that would leave the slope, must not draw them.
TEST_F(LoadInModes, EmptyLoadWhileMovingACornerEndsTheMove)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    writeFileBytes("save1.str", twoRecords);
    loadSlot('1');
    EXPECT_EQ(outline.count, 0);
    EXPECT_NE(editMode, MovingCorner);
    loopLeft(200, 200);                                // would release the dropped corner
    loopMove(250, 250);
    EXPECT_EQ(outline.count, 0);
}

TEST_F(LoadInModes, EmptyLoadWhileSettingASlopeEndsTheSetting)
{
    solvedRectangle();
    setScrollLock(true);
    loopRight(200, 110);                               // the top edge
    ASSERT_EQ(editMode, SettingSlope);
    writeFileBytes("save1.str", twoRecords);
    loadSlot('1');
    EXPECT_EQ(outline.count, 0);
    EXPECT_NE(editMode, SettingSlope);
    loopRight(200, 150);                               // would leave the dropped edge's slope
    loopMove(250, 250);
    EXPECT_EQ(outline.count, 0);
}
