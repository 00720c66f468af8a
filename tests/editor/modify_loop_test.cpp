// modify_loop_test.cpp: moving corners and setting slopes through the started designer's main
// loop, with the headless mouse, keyboard and lock states.
//
// Index
//   - Picking and releasing a corner, with and without Scroll Lock
//   - Dragging: refused and accepted positions, the roof after a move
//   - Setting a slope: distances, step mode, the shown value, the next save
//   - Highlight of the selected edges
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/outline_files.h"
#include "display/buttons.h"
#include "display/status_panel.h"
#include "drawing_loop.h"
#include "editor/modify_modes.h"
#include "editor/solve_command.h"
#include "editor/solve_driver.h"

namespace {

// The rectangle drawn, closed and solved: Modify, with the pointer at its centre.
void solvedRectangle()
{
    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
}

//----------------------------------------------------------------------------------
// Picking and releasing a corner
//----------------------------------------------------------------------------------
TEST(CornerLoop, PickTakesTheNearestCornerHoweverFar)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(510, 470);                                // far from every corner, nearest (300, 300)
    ASSERT_EQ(editMode, MovingCorner);
    EXPECT_EQ(selectedEdge, edgeAt(2));                // the edge leaving (300, 300)
    EXPECT_EQ(selectedPrevEdge, edgeAt(1));
    // The corner follows the pointer from the pick's own pass on.
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {510, 470}, {100, 300}}));
    EXPECT_EQ(selectedNextEdge, listNextAs(outline, selectedEdge));
    EXPECT_EQ(selectedPrevPrevEdge, listPrevAs(outline, selectedPrevEdge));
}

TEST(CornerLoop, EquallyNearCornersGiveTheFirstInListOrder)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(200, 100);                                // as near (100, 100) as (300, 100)
    ASSERT_EQ(editMode, MovingCorner);
    EXPECT_EQ(selectedEdge, listHeadAs<OutlineEdge>(outline));
}

// Without Scroll Lock a press picks only what lies within 8 pixels of it.
struct ReachCase {
    const char *name;
    bool right;                                        // a right press (edge) or a left one (corner)
    int x, y;                                          // where
    double scale;                                      // zoom: the reach is in pixels, not units
    uint8_t mode;                                      // the mode afterwards
};
void PrintTo(const ReachCase &c, std::ostream *os) { *os << c.name; }

class PickReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(PickReach, WithoutScrollLockOnlyNearPresses)
{
    const ReachCase &c = GetParam();
    solvedRectangle();
    if (c.scale != 1.0) {
        view.scale = c.scale;                          // world = screen / scale
        redrawAll();
    }
    if (c.right) loopRight(c.x, c.y);
    else loopLeft(c.x, c.y);
    EXPECT_EQ(editMode, c.mode);
    if (c.mode == Modify) {
        EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickReach,
    ::testing::Values(ReachCase{"CornerOnIt", false, 300, 300, 1.0, MovingCorner},
                      ReachCase{"CornerAtEightPixels", false, 300, 308, 1.0, MovingCorner},
                      ReachCase{"CornerDiagonallyNear", false, 305, 305, 1.0, MovingCorner},
                      ReachCase{"CornerAtNinePixels", false, 309, 300, 1.0, Modify},
                      ReachCase{"CornerFarAway", false, 200, 200, 1.0, Modify},
                      ReachCase{"CornerZoomedInSixUnitsIsTwelvePixels", false, 212, 200, 2.0, Modify},
                      ReachCase{"CornerZoomedOutTwelveUnitsIsSixPixels", false, 156, 150, 0.5, MovingCorner},
                      ReachCase{"EdgeAtEightPixels", true, 200, 108, 1.0, SettingSlope},
                      ReachCase{"EdgeAtNinePixels", true, 200, 91, 1.0, Modify},
                      ReachCase{"EdgeFarAway", true, 200, 200, 1.0, Modify}),
    [](const ::testing::TestParamInfo<ReachCase> &info) { return std::string(info.param.name); });

// A press outside the drawing area picks nothing without Scroll Lock.
TEST(CornerLoop, NoPickFromThePanelWithoutScrollLock)
{
    solvedRectangle();
    loopRight(580, 20);
    EXPECT_EQ(editMode, Modify);
}

TEST(CornerLoop, ReleaseNeedsNoScrollLock)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    setScrollLock(false);
    loopMove(350, 340);
    loopLeft(350, 340);
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 340}, {100, 300}}));
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    loopMove(400, 400);                                // released: the corner stays
    EXPECT_TRUE(pointsEqual(edgeAt(2)->line.start, {350, 340}));
}

//----------------------------------------------------------------------------------
// Dragging
//----------------------------------------------------------------------------------
// The ridges of the current solve as sorted rounded segments, either direction.
std::vector<std::string> ridgeSet()
{
    std::vector<std::string> out;
    for (RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) {
        Point2 a = r->line.start, b = r->line.end;
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        char buf[128];
        std::snprintf(buf, sizeof buf, "%.6f %.6f %.6f %.6f", a.x, a.y, b.x, b.y);
        out.push_back(buf);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CornerLoop, RefusedMoveShowsTheXThenTheValidMoveGoesThrough)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 100);
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(50, 200);                                 // (50,200)-(300,300) would cross the left edge
    EXPECT_EQ(currentPointerShape, &crossPointer);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    EXPECT_EQ(editMode, MovingCorner);
    loopMove(360, 60);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {360, 60}, {300, 300}, {100, 300}}));
    EXPECT_EQ(editMode, MovingCorner);
}

TEST(CornerLoop, RoofAfterAMoveIsTheRoofOfTheMovedOutline)
{
    solvedRectangle();
    std::vector<std::string> before = ridgeSet();
    setScrollLock(true);
    loopLeft(300, 300);
    loopMove(380, 420);
    ASSERT_EQ(editMode, MovingCorner);
    std::vector<std::string> moved = ridgeSet();
    EXPECT_NE(moved, before);
    // A fresh solve of the same corners gives the same roof.
    std::vector<Point2> corners = cornersOf();
    clearAll();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point2 &a = corners[i], &b = corners[(i + 1) % corners.size()];
        addEdgeFromPoints(a.x, a.y, b.x, b.y, defaultSlope);
    }
    designerSolve();
    EXPECT_EQ(ridgeSet(), moved);
}

TEST(CornerLoop, StepModeMovesTheCornerOntoTheGrid)
{
    solvedRectangle();
    loopKey('k', 37);
    setScrollLock(true);
    loopLeft(300, 300);
    loopMove(347, 333);                                // a 10 m grid at one pixel to the metre
    EXPECT_TRUE(pointsEqual(edgeAt(2)->line.start, {350, 330}));
    EXPECT_TRUE(pointsEqual(edgeAt(1)->line.end, {350, 330}));
}

//----------------------------------------------------------------------------------
// Setting a slope
//----------------------------------------------------------------------------------
// Picks the top edge (100,100)-(300,100) with a right click under Scroll Lock.
void pickTopEdge()
{
    solvedRectangle();
    setScrollLock(true);
    loopRight(200, 110);
    ASSERT_EQ(editMode, SettingSlope);
    ASSERT_EQ(selectedEdge, listHeadAs<OutlineEdge>(outline));
}

struct DistanceCase {
    bool step;                                         // Krok on
    int distance;                                      // pixels below the top edge
    double degrees;                                    // the top edge's slope afterwards
    double shown;                                      // shownSlope afterwards
};
void PrintTo(const DistanceCase &c, std::ostream *os) { *os << (c.step ? "step " : "") << c.distance; }

class SlopeLoop : public ::testing::TestWithParam<DistanceCase> {};

// The pick at 10 below the edge keeps 45 degrees; from there a degree per 8 pixels, more
// inwards (down, into the rectangle), less outwards.
TEST_P(SlopeLoop, SlopeFollowsTheDistanceFromThePick)
{
    const DistanceCase &c = GetParam();
    pickTopEdge();
    EXPECT_EQ(radToDeg(selectedEdge->slope), 45.0); // no jump at the pick
    if (c.step) loopKey('k', 37);
    loopMove(200, 150);                                // 40 further in: 50 degrees
    loopMove(200, 100 + c.distance);
    EXPECT_NEAR(radToDeg(selectedEdge->slope), c.degrees, 1e-9);
    EXPECT_DOUBLE_EQ(shownSlope, c.shown);
    EXPECT_EQ(editMode, SettingSlope);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeLoop,
                         ::testing::Values(DistanceCase{false, 10, 45, 45}, DistanceCase{false, 40, 48.75, 48.8},
                                           DistanceCase{false, 0, 43.75, 43.8},
                                           DistanceCase{false, 370, 90, 90},
                                           DistanceCase{true, 40, 50, 50}, DistanceCase{true, 50, 50, 50},
                                           DistanceCase{true, 0, 45, 45}, DistanceCase{true, 90, 55, 55}));

// A slope set picked without Scroll Lock must end the same way: the right click ends it either way.
TEST(SlopeLoopModes, RightClickInSettingSlopeEndsItWithOrWithoutScrollLock)
{
    pickTopEdge();
    setScrollLock(false);
    loopRight(200, 240);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    setScrollLock(true);
    loopRight(200, 110);
    EXPECT_EQ(editMode, SettingSlope);
    loopRight(200, 240);
    EXPECT_EQ(editMode, Modify);
}

TEST(SlopeLoopModes, PickNeedsAnEdgeUnderThePointer)
{
    solvedRectangle();
    setScrollLock(true);
    loopRight(50, 50);                                 // past every corner: no edge
    EXPECT_EQ(editMode, Modify);
}

// In the pass right after the close the edges have not been through a solve yet: the slope
// pick finds no edge (instead of dividing by lengths not yet computed), and the solve runs.
TEST(SlopeLoopModes, SlopePickBeforeTheFirstSolveFindsNothing)
{
    startDesigner();
    setScrollLock(true);
    drawTestRectangle();
    ASSERT_EQ(editMode, Closed);
    loopRight(200, 110);
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
}

// A corner pick in that pass works: the corner's edges need only their end points.
TEST(CornerLoop, CornerPickBeforeTheFirstSolve)
{
    startDesigner();
    setScrollLock(true);
    drawTestRectangle();
    ASSERT_EQ(editMode, Closed);
    loopLeft(320, 330);
    EXPECT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {320, 330}, {100, 300}}));
    EXPECT_GT(ridges.count, 0);
}

TEST(SlopeLoopModes, ShownSlopeHasOneDecimalWhileSettingAndInModify)
{
    pickTopEdge();
    loopMove(200, 163);                                // 51.625
    EXPECT_DOUBLE_EQ(shownSlope, 51.6);
    loopRight(200, 163);                               // back to Modify
    ASSERT_EQ(editMode, Modify);
    loopMove(200, 120);                                // over the top edge: rounded, not cut to 51
    EXPECT_DOUBLE_EQ(shownSlope, 51.6);
    loopMove(120, 200);                                // over the left edge, still 45
    EXPECT_EQ(shownSlope, 45.0);
    loopMove(50, 50);                                  // over none: a dash
    EXPECT_EQ(shownSlope, noSlopeShown);
}

TEST(SlopeLoopModes, OnlyAShownChangeSolves)
{
    pickTopEdge();
    loopMove(200, 160);
    int solvedRidges = ridges.count;
    ASSERT_GT(solvedRidges, 0);
    listClear(ridges);                                 // a solve would fill it again
    loopMove(200, 160);                                // same pointer: the slope stays
    EXPECT_TRUE(listIsEmpty(ridges));
    hlMoveMouse(200, 160);
    pointerWorld = {200, 160.01};
    // 0.01 further is 0.00125 degrees: stored, not shown, not solved.
    slopeSetStep();
    EXPECT_TRUE(listIsEmpty(ridges));
    EXPECT_NEAR(radToDeg(selectedEdge->slope), 45 + 50.01 / 8, 1e-9);
    loopMove(200, 175);                                // 53.1: shown, solved
    EXPECT_GT(ridges.count, 0);
}

TEST(SlopeLoopModes, SlopeAfterSettingIsWhatTheNextSaveWrites)
{
    pickTopEdge();
    loopMove(200, 160);
    loopRight(200, 160);
    ASSERT_EQ(editMode, Modify);
    double setDegrees = radToDeg(listHeadAs<OutlineEdge>(outline)->slope);
    EXPECT_NEAR(setDegrees, 45 + 50.0 / 8, 1e-9);
    const char *name = "slope_after_setting.str";
    ASSERT_TRUE(saveOutline(name));
    std::ifstream in(name);
    std::string first;
    std::getline(in, first);
    char expected[24];
    formatStrNumber(setDegrees, expected);
    EXPECT_NE(first.find(expected), std::string::npos) << first << " / " << expected;
    std::string second;
    std::getline(in, second);
    formatStrNumber(45.0, expected);
    EXPECT_NE(second.find(expected), std::string::npos) << second;
    std::remove(name);
}

// In a triangle no edge is left to refuse a corner dragged onto its neighbour: the edge between
// them shrinks to nothing. The designer goes on: the slope lookup passes over that edge, and the
// corner can be dragged away again.
TEST(CornerLoop, TriangleCornerDraggedOntoItsNeighbourAndBack)
{
    startDesigner();
    loopKey('o', 24);
    drawPolygon({{100, 100}, {300, 100}, {200, 300}}, {104, 104});
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
    setScrollLock(true);
    loopLeft(300, 100);
    loopMove(200, 300);                                // onto the corner (200, 300)
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {200, 300}, {200, 300}}));
    loopLeft(200, 300);                                // released: Modify looks up the edge under the pointer
    ASSERT_EQ(editMode, Modify);
    loopMove(200, 290);
    loopRight(150, 200);                               // a slope pick passes over the empty edge
    EXPECT_EQ(editMode, SettingSlope);
    loopRight(150, 200);
    loopLeft(200, 300);                                // nearest corner: (200, 300), the first edge of the two
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(320, 120);
    loopLeft(320, 120);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(outline.count, 3);
}

//----------------------------------------------------------------------------------
// Highlight of the selected edges
//----------------------------------------------------------------------------------
TEST(CornerLoop, SelectedEdgesShowLightGreenInAFullRedrawAndWhiteAfterRelease)
{
    solvedRectangle();
    setScrollLock(true);
    loopLeft(300, 300);
    loopKey('t', 20);                                  // thick lines on and off redraw everything twice
    loopKey('t', 20);
    EXPECT_EQ(screenColour(300, 200), 10);                  // the right edge arrives at the corner
    EXPECT_EQ(screenColour(200, 300), 10);                  // the bottom edge leaves it
    EXPECT_EQ(screenColour(200, 100), 15);
    loopLeft(300, 300);
    EXPECT_EQ(editMode, Modify);
    EXPECT_EQ(screenColour(300, 200), 15);
    EXPECT_EQ(screenColour(200, 300), 15);
}

} // namespace
