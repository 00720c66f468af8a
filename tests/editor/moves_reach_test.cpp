// moves_reach_test.cpp: corner moves and slope sets as a user expects them, through the real
// main loop: Esc cancels them without asking to exit, a press-drag-release drops the corner
// where the drag ends while a quick click still leaves it following, the panel says what is
// under way and when Scroll Lock is on, the slope follows the pointer at the same rate in
// pixels at any zoom, the Slope row rounds, and an Orto-off right click away from the first
// corner places the band's corner before it closes.
//
// Index
//   - Helpers
//   - Esc during a move or a slope set
//   - Drag and click
//   - The panel: activity caption, Scroll Lock mark, slope text
//   - The slope's rate at two zooms
//   - The Orto-off right-click close
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/exit_question.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "drawing_loop.h"
#include "editor/history.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"

namespace {

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
uint64_t fakeNowMs = 1000;                             // the press-and-release clock the tests drive
uint64_t fakeClock() { return fakeNowMs; }

// The test rectangle (100,100)-(300,300), solved, with the fake clock in use.
void solvedRectangle()
{
    moveClockMs = fakeClock;
    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
}

const std::vector<Point2> rectangle = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};

int rowTop(int row) { return row * (rowHeight + 1); }

// Pixels of a colour in the activity row (row 23), the whole width of the panel.
int activityPixels(uint8_t colour) { return countColour(525, rowTop(23) + 3, 639, rowTop(23) + rowHeight + 2, colour); }

// Pixels of a colour where the Scroll Lock mark stands, between the + and - buttons.
int scrollMarkPixels(uint8_t colour) { return countColour(554, 100, 605, 127, colour); }

} // namespace

//----------------------------------------------------------------------------------
// Esc during a move or a slope set
//----------------------------------------------------------------------------------
TEST(EscCancels, ACornerMoveGoesBackToThePickAndNeverAsksToExit)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 300);                                // a quick click: the corner follows
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(340, 330);
    ASSERT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {340, 330}, {100, 300}}));
    int bells = bellsRung;
    loopKey(27, 1);                                    // Esc
    EXPECT_NE(commandKey, 27);                         // the main loop goes on
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_EQ(bellsRung, bells);                       // no question, no bell
    EXPECT_NE(editMode, MovingCorner);
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
    loopMove(360, 360);                                // the corner follows no more
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
    EXPECT_GT(ridges.count, 0);                        // the roof of the rectangle again
    // Esc at any other time still asks first while the drawing is unsaved, and ends the second time.
    loopKey(27, 1);
    EXPECT_TRUE(exitQuestionOpen());
    EXPECT_NE(commandKey, 27);
    loopKey(27, 1);
    EXPECT_EQ(commandKey, 27);
}

TEST(EscCancels, ASlopeSetGoesBackToThePickAndNeverAsksToExit)
{
    solvedRectangle();
    setScrollLock(true);
    loopRight(200, 110);                               // the top edge
    ASSERT_EQ(editMode, SettingSlope);
    loopMove(200, 190);                                // 80 pixels inwards: 55 degrees
    ASSERT_NEAR(radToDeg(listHeadAs<OutlineEdge>(outline)->slope), 55.0, 1e-9);
    loopKey(27, 1);
    EXPECT_NE(commandKey, 27);
    EXPECT_FALSE(exitQuestionOpen());
    loopMove(200, 250);
    EXPECT_EQ(editMode, Modify);
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        EXPECT_NEAR(radToDeg(e->slope), 45.0, 1e-9);
}

TEST(EscCancels, AMoveWithNoChangeYetJustEnds)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    loopKey(27, 1);                                    // the pointer never moved
    EXPECT_EQ(editMode, Modify);
    EXPECT_NE(commandKey, 27);
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
}

//----------------------------------------------------------------------------------
// Drag and click
//----------------------------------------------------------------------------------
TEST(DragMove, PressDragReleaseDropsTheCornerWhereTheDragEnds)
{
    solvedRectangle();
    pressAt(0, 300, 300);                              // within reach of the corner: no Scroll Lock needed
    runPasses(1);
    ASSERT_EQ(editMode, MovingCorner);
    moveTo(320, 320);
    runPasses(1);
    moveTo(340, 330);
    runPasses(1);
    fakeNowMs += 200;                                  // quick, but far from the press
    releaseAt(0, 340, 330);
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {340, 330}, {100, 300}}));
    loopMove(380, 360);                                // dropped: it follows no more
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {340, 330}, {100, 300}}));
    EXPECT_GT(ridges.count, 0);
    loopUndo();                                        // the drag is one change
    loopMove(200, 200);
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
}

TEST(DragMove, AQuickClickLeavesTheCornerFollowingUntilTheNextClick)
{
    solvedRectangle();
    pressAt(0, 302, 298);
    runPasses(1);
    ASSERT_EQ(editMode, MovingCorner);
    fakeNowMs += 250;
    releaseAt(0, 305, 300);                            // 3.6 pixels and 250 ms: a click
    runPasses(1);
    EXPECT_EQ(editMode, MovingCorner);
    loopMove(340, 330);
    EXPECT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {340, 330}, {100, 300}}));
    loopMove(350, 340);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 340}, {100, 300}}));
    loopLeft(350, 340);                                // the next click drops it
    EXPECT_EQ(editMode, Modify);
    loopMove(200, 200);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 340}, {100, 300}}));
}

TEST(DragMove, AClickInOnePassFollowsToo)
{
    solvedRectangle();
    loopLeft(300, 300);                                // press and release before the pass sees them
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(330, 320);
    EXPECT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {330, 320}, {100, 300}}));
}

TEST(DragMove, ALongHoldInPlaceDropsTheCornerAtItsRelease)
{
    solvedRectangle();
    pressAt(0, 300, 300);
    runPasses(1);
    ASSERT_EQ(editMode, MovingCorner);
    moveTo(310, 305);
    runPasses(1);
    moveTo(301, 301);
    runPasses(1);
    fakeNowMs += 301;                                  // more than 300 ms, though within 4 pixels
    releaseAt(0, 301, 301);
    runPasses(1);
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {301, 301}, {100, 300}}));
}

//----------------------------------------------------------------------------------
// The panel
//----------------------------------------------------------------------------------
struct CaptionCase {
    uint8_t mode;
    bool busy;
    bool english;
    const char *caption;
};

TEST(MovePanel, ActivityCaptionTable)
{
    const CaptionCase cases[] = {
        {MovingCorner, false, false, "Posun rohu"},  {MovingCorner, false, true, "Corner move"},
        {SettingSlope, false, false, "Sklon hrany"}, {SettingSlope, false, true, "Setting slope"},
        {Modify, false, false, ""},                  {Drawing, false, true, ""},
        {Solving, true, false, ". . ."},             {MovingCorner, true, true, ". . ."},
    };
    for (const CaptionCase &c : cases)
        EXPECT_EQ(std::string(activityCaption(c.mode, c.busy, c.english)), c.caption) << int(c.mode) << c.english;
}

TEST(MovePanel, TheActivityRowSaysAMoveOrASlopeSetIsUnderWay)
{
    solvedRectangle();
    EXPECT_EQ(activityPixels(10), 0);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    EXPECT_GT(activityPixels(10), 0);                  // light green "Posun rohu"
    loopMove(320, 320);
    EXPECT_GT(activityPixels(10), 0);                  // still there after the move's re-solve
    EXPECT_EQ(activityPixels(12), 0);                  // and no busy marker left over
    loopLeft(320, 320);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(activityPixels(10), 0);
    loopRight(200, 104);
    ASSERT_EQ(editMode, SettingSlope);
    EXPECT_GT(activityPixels(10), 0);                  // "Sklon hrany"
    loopKey(27, 1);
    EXPECT_EQ(activityPixels(10), 0);
}

TEST(MovePanel, TheScrollLockMarkShowsWhileItIsOn)
{
    solvedRectangle();
    EXPECT_EQ(scrollMarkPixels(14), 0);
    setScrollLock(true);
    runPasses(1);
    EXPECT_GT(scrollMarkPixels(14), 0);
    loopKey('e', 18);                                  // a full refresh in English keeps it
    EXPECT_GT(scrollMarkPixels(14), 0);
    setScrollLock(false);
    runPasses(1);
    EXPECT_EQ(scrollMarkPixels(14), 0);
}

struct RoundCase {
    double degrees;                                    // the edge's slope
    const char *text;                                  // what the Slope row prints
};

// Rounded to a tenth, never cut.
TEST(MovePanel, SlopeRowRoundingTable)
{
    const RoundCase cases[] = {{35.33, "35.3"}, {35.35, "35.4"}, {0.5, " 0.5"}, {90, "90.0"}, {44.96, "45.0"},
                               {31, "31.0"},    {45, "45.0"},    {5.04, " 5.0"}, {89.94, "89.9"}};
    for (const RoundCase &c : cases) EXPECT_EQ(slopeFieldText(shownSlopeOf(degToRad(c.degrees))), c.text) << c.degrees;
}

//----------------------------------------------------------------------------------
// The slope's rate at two zooms
//----------------------------------------------------------------------------------
// The same pixels of pointer travel give the same degrees at the start view and zoomed out.
void slopeAfterPixels(int zoomOuts)
{
    solvedRectangle();
    for (int i = 0; i < zoomOuts; i++) loopKey('-', 12);
    if (zoomOuts > 0) {
        ASSERT_LT(view.scale, 1.0);
    }
    double sx = 0, sy = 0;
    worldToScreen(200, 100, sx, sy);                   // the top edge's middle on the screen
    int x = static_cast<int>(std::lround(sx)), y = static_cast<int>(std::lround(sy));
    loopMove(x, y + 4);
    loopRight(x, y + 4);                               // picked within reach, 4 pixels inside
    ASSERT_EQ(editMode, SettingSlope);
    loopMove(x, y + 44);                               // 40 pixels inwards: 5 degrees more
    EXPECT_NEAR(radToDeg(listHeadAs<OutlineEdge>(outline)->slope), 50.0, 1e-6) << "scale " << view.scale;
    loopMove(x, y - 36);                               // 80 pixels outwards from there: 10 less
    EXPECT_NEAR(radToDeg(listHeadAs<OutlineEdge>(outline)->slope), 40.0, 1e-6) << "scale " << view.scale;
}

TEST(SlopeRate, FortyPixelsAreFiveDegreesAtTheStartView) { slopeAfterPixels(0); }
TEST(SlopeRate, FortyPixelsAreFiveDegreesZoomedOut) { slopeAfterPixels(2); }

// The mapping itself: from the pick's value, a degree per 8 pixels, within 0.5 and 90.
TEST(SlopeRate, MappingTable)
{
    struct Case {
        double pick, pixels;
        bool steps;
        double degrees;
    };
    const Case cases[] = {{45, 0, false, 45},       {45, 8, false, 46},       {45, -8, false, 44},    {45, 356, false, 90},
                          {45, 355, false, 89.375}, {45, -400, false, 0.5},   {2, -12, false, 0.5},   {45, 12, true, 45},
                          {45, 20, true, 50},       {45, 400, true, 90},      {45, -400, true, 5},    {88, 4, true, 90}};
    for (const Case &c : cases)
        EXPECT_NEAR(slopeForPointer(c.pick, c.pixels, c.steps), c.degrees, 1e-12) << c.pick << " " << c.pixels << " " << c.steps;
}

//----------------------------------------------------------------------------------
// The Orto-off right-click close
//----------------------------------------------------------------------------------
TEST(FreeRightClose, AwayFromTheFirstCornerThePointerBecomesTheLastCorner)
{
    startDesigner();
    loopKey('o', 24);                                  // Orto off
    ASSERT_FALSE(orthoMode);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopMove(120, 310);                                // the band shows a fourth corner
    loopRight(120, 310);
    ASSERT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {120, 310}}));
    loopMove(200, 200);
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
}

TEST(FreeRightClose, WithinEightPixelsItClosesAsToday)
{
    startDesigner();
    loopKey('o', 24);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopRight(106, 105);                               // 7.8 pixels from the first corner
    ASSERT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}}));
}

TEST(FreeRightClose, ARefusedCornerRingsAndNothingCloses)
{
    startDesigner();
    drawRefusedBand();                                 // Orto off, the band to (200, 50) crosses the first edge
    int bells = bellsRung;
    loopRight(200, 50);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 2);
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(refusedLinesShown());
}

TEST(FreeRightClose, WithOneEdgeTheCornerIsPlacedAndTheTriangleCloses)
{
    startDesigner();
    loopKey('o', 24);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopRight(200, 250);                               // the band's corner gives the second edge
    ASSERT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {200, 250}}));
}
