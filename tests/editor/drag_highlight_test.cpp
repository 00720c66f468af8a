// While a corner moves or a slope is set, the two selected edges stay light green, also after
// the re-solve's own redraws in progress mode.
#include <gtest/gtest.h>

#include "drawing_loop.h"
#include "editor/modify_modes.h"

namespace {

void solvedRectangle()
{
    startDesigner();
    drawTestRectangle();                              // (100,100)-(300,300), solved in the next pass
    loopMove(200, 50);
    ASSERT_EQ(editMode, Modify);
    ASSERT_TRUE(progressMode);
    setScrollLock(true);
}

} // namespace

TEST(DragHighlight, MovedCornerEdgesStayLightGreenInProgressMode)
{
    solvedRectangle();
    loopLeft(300, 300);                               // pick the corner (300, 300)
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(300, 320);                               // a move that re-solves; both edges stay axis-parallel
    ASSERT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(colourAlong(300, 100, 300, 320, 10)); // the edge into the corner
    EXPECT_EQ(screenColour(200, 310), 10);            // the edge out of the corner, now from (300, 320) to (100, 300)
    loopLeft(300, 320);                               // release: the edges turn white again
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(colourAlong(300, 100, 300, 320, 15));
}

TEST(DragHighlight, SlopeEdgeStaysLightGreenInProgressMode)
{
    solvedRectangle();
    rightClickAt(200, 100);                           // the top edge
    runPasses(1);
    ASSERT_EQ(editMode, SettingSlope);
    loopMove(200, 160);                               // 60 units away: 70 degrees, a re-solve
    ASSERT_EQ(editMode, SettingSlope);
    for (int x : {120, 160, 200, 240, 280}) EXPECT_EQ(screenColour(x, 100), 10) << x; // hips leave the corners flat
    loopRight(200, 160);                              // leave the mode: white again
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(screenColour(200, 100), 15);
}
