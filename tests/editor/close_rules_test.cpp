// close_rules_test.cpp: every natural close through the main loop (the rectangle's close
// positions and the three-corner cases, with Orto on, off and inverted by Shift, and a right
// click near the first corner), and the refusals: the bell once per refused position, the
// refused line in light red with the X pointer until the pointer moves, then the arrow.
//
// Index
//   - Close positions (tables)
//   - Refused closes, corners and moves
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/buttons.h"
#include "drawing_loop.h"
#include "editor/refusals.h"

namespace {

//----------------------------------------------------------------------------------
// Close positions
//----------------------------------------------------------------------------------
struct CloseCase {
    const char *name;
    std::vector<Point2> corners;                       // clicked in order
    bool ortho;                                        // orthoMode
    bool shift;                                        // Shift held at the right click
    Point2 at;                                         // the right click
    std::vector<Point2> closed;                        // the corners of the closed outline
};
void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

const std::vector<Point2> rectangle4 = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
const std::vector<Point2> three = {{100, 100}, {300, 100}, {300, 300}};
const std::vector<Point2> triangle = {{100, 100}, {300, 100}, {300, 300}};

class ClosePosition : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosePosition, ClosesTheNaturalWay)
{
    const CloseCase &c = GetParam();
    startDesigner();
    orthoMode = c.ortho;
    for (const Point2 &p : c.corners) loopLeft(int(p.x), int(p.y));
    setShiftHeld(c.shift);
    int bells = bellsRung;
    loopRight(int(c.at.x), int(c.at.y));
    setShiftHeld(false);
    ASSERT_EQ(editMode, Closed) << "refused";
    EXPECT_EQ(bellsRung, bells);
    EXPECT_TRUE(samePoints(cornersOf(), c.closed));
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    loopMove(200, 200);                                // and the roof is solved
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangle, ClosePosition,
    ::testing::Values(CloseCase{"HalfwayUpTheLastSide", rectangle4, true, false, {100, 200}, rectangle4},
                      CloseCase{"BesideTheLastCorner", rectangle4, true, false, {110, 300}, rectangle4},
                      CloseCase{"OnTheLastCorner", rectangle4, true, false, {100, 300}, rectangle4},
                      CloseCase{"BelowTheLastCorner", rectangle4, true, false, {100, 400}, rectangle4},
                      CloseCase{"OnTheFirstCorner", rectangle4, true, false, {100, 100}, rectangle4},
                      CloseCase{"NearTheFirstCorner", rectangle4, true, false, {106, 95}, rectangle4},
                      CloseCase{"FarRightOfEverything", rectangle4, true, false, {500, 320}, rectangle4},
                      CloseCase{"OrtoOffNearTheFirstCorner", rectangle4, false, false, {105, 95}, rectangle4},
                      CloseCase{"OrtoOffPlacesTheBandsCornerFirst", rectangle4, false, false, {50, 200},
                                {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {50, 200}}},
                      CloseCase{"OrtoWithShift", rectangle4, true, true, {100, 200}, rectangle4}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ThreeCorners, ClosePosition,
    ::testing::Values(CloseCase{"StraightAboveTheLast", three, true, false, {300, 200}, rectangle4},
                      CloseCase{"StraightBelowTheLast", three, true, false, {300, 400}, rectangle4},
                      CloseCase{"SidewaysBand", three, true, false, {200, 310}, rectangle4},
                      CloseCase{"NearTheFirstCorner", three, true, false, {104, 104}, rectangle4},
                      CloseCase{"OrtoOffIsOneEdge", three, false, false, {104, 104}, triangle},
                      CloseCase{"OrtoOffPlacesTheBandsCornerFirst", three, false, false, {150, 320},
                                {{100, 100}, {300, 100}, {300, 300}, {150, 320}}},
                      CloseCase{"OrtoOffOnTheLastEdgesLineShortensIt", three, false, false, {300, 200},
                                {{100, 100}, {300, 100}, {300, 200}}},
                      CloseCase{"ShiftWithOrtoIsOneEdge", three, true, true, {104, 104}, triangle},
                      CloseCase{"ShiftWithOrtoOffIsTwoLegs", three, false, true, {300, 200}, rectangle4}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

// Near the first corner, the order of the two legs follows the way to it: a last corner below
// and to the right gives the vertical leg first when the way is steeper than it is wide.
TEST(CloseNearTheFirstCorner, LegsInTheOrderThatCanBePlaced)
{
    startDesigner();
    for (Point2 p : std::vector<Point2>{{100, 100}, {100, 300}, {400, 300}, {400, 250}, {250, 250}}) loopLeft(int(p.x), int(p.y));
    loopRight(103, 98);                                // the horizontal leg first would end on the first edge
    ASSERT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {100, 300}, {400, 300}, {400, 250}, {250, 250}, {250, 100}}));
}

//----------------------------------------------------------------------------------
// Refusals
//----------------------------------------------------------------------------------
// A spiral whose straight close from (200, 300) to (100, 100) crosses the edge at y = 200.
void drawSpiral()
{
    startDesigner();
    orthoMode = false;
    const std::vector<Point2> spiral = {{100, 100}, {400, 100}, {400, 400}, {100, 400}, {100, 200}, {300, 200}, {300, 300}, {200, 300}};
    for (const Point2 &p : spiral) loopLeft(int(p.x), int(p.y));
    ASSERT_EQ(outline.count, 7);
}

TEST(Refusal, ARefusedCloseRingsAndShowsItsLineUntilThePointerMoves)
{
    drawSpiral();
    int bells = bellsRung;
    loopRight(200, 300);                               // on the last corner: no corner to place, the close alone
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 7);
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(refusedLinesShown());
    EXPECT_EQ(currentPointerShape, &crossPointer);
    EXPECT_EQ(screenColour(175, 250), 12);             // on the refused line (200, 300)-(100, 100)
    loopMove(200, 300);                                // the pointer stands: the line stays
    EXPECT_TRUE(refusedLinesShown());
    loopRight(200, 300);                               // each refused click rings
    EXPECT_EQ(bellsRung, bells + 2);
    loopMove(260, 350);                                // moved: the line goes, the band is allowed
    EXPECT_FALSE(refusedLinesShown());
    EXPECT_NE(screenColour(175, 250), 12);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_TRUE(colourAlong(100, 200, 300, 200, 15));  // what the line crossed is whole again
}

TEST(Refusal, ARefusedCornerRingsAndKeepsTheRedBand)
{
    drawSpiral();
    int bells = bellsRung;
    loopMove(200, 150);                                // the band crosses the edge at y = 200
    EXPECT_EQ(currentPointerShape, &crossPointer);
    loopLeft(200, 150);
    EXPECT_EQ(outline.count, 7);
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(refusedLinesShown());
    EXPECT_EQ(screenColour(200, 250), 12);
    loopMove(250, 350);
    EXPECT_FALSE(refusedLinesShown());
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_EQ(screenColour(200, 250), 0);
}

// A corner move is tested in every pass while the pointer stands: the bell rings once for the
// position, again only for another refused position.
TEST(Refusal, ARefusedMoveRingsOncePerPosition)
{
    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
    loopLeft(300, 300);                                // pick the corner (300, 300)
    ASSERT_EQ(editMode, MovingCorner);
    int bells = bellsRung;
    loopMove(50, 200);                                 // its edges would cross the left edge
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(refusedLinesShown());
    EXPECT_EQ(currentPointerShape, &crossPointer);
    loopMove(50, 200);
    loopMove(50, 200);
    EXPECT_EQ(bellsRung, bells + 1);                   // the same position: no new bell
    loopMove(40, 200);
    EXPECT_EQ(bellsRung, bells + 2);                   // another refused position
    loopMove(320, 320);                                // allowed again
    EXPECT_FALSE(refusedLinesShown());
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_TRUE(pointsEqual(edgeAt(2)->line.start, {320, 320}));
    EXPECT_EQ(bellsRung, bells + 2);
}

} // namespace
