// modify_step_test.cpp: the edge lookup, the shown slope, the slope set and the corner move,
// with the input state set directly.
//
// Index
//   - Edge under the pointer (tables)
//   - Shown slope
//   - Slope from the pointer's distance (table)
//   - Corner move: refused and accepted positions
#include <gtest/gtest.h>

#include <cmath>

#include "drawing_script.h"
#include "editor/modify_modes.h"

namespace {

// The test square, clockwise on the screen: top, right, bottom, left.
const std::vector<Point2> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};

void pointerAt(double x, double y, bool inView = true)
{
    DirectPass p;
    p.x = x;
    p.y = y;
    p.inView = inView;
    samplePass(p);
}

int indexOf(const OutlineEdge *e)
{
    int i = 0;
    for (OutlineEdge *f = listHeadAs<OutlineEdge>(outline); f != nullptr; f = nextAs(f), ++i)
        if (f == e) return i;
    return -1;
}

//----------------------------------------------------------------------------------
// Edge under the pointer
//----------------------------------------------------------------------------------
struct LookupCase {
    const char *name;
    bool oneEdge;                                      // the single edge (100,100)-(300,100), else the square
    Point2 pointer;
    int edge;                                          // index found, -1 for none
    double distance;
};
void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

class EdgeLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(EdgeLookup, FindsTheEdgeWhoseSpanHoldsTheFoot)
{
    const LookupCase &c = GetParam();
    if (c.oneEdge) buildClosed({{100, 100}, {300, 100}});
    else buildClosed(square);
    if (c.oneEdge) listRemoveLast(outline, true);      // keep only the edge (100,100)-(300,100)
    allSlopesEqual = false;
    pointerAt(c.pointer.x, c.pointer.y);
    double d = findEdgeUnderPointer();
    EXPECT_EQ(indexOf(selectedEdge), c.edge);
    EXPECT_DOUBLE_EQ(d, c.distance);
    EXPECT_FALSE(allSlopesEqual);                      // restored
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeLookup,
    ::testing::Values(
        LookupCase{"FootAtStartExcluded", true, {100, 150}, -1, 1.7e308},
        LookupCase{"FootAtEndIncluded", true, {300, 150}, 0, 50},
        LookupCase{"FootInside", true, {200, 40}, 0, 60},
        LookupCase{"FootBeyondEnd", true, {301, 150}, -1, 1.7e308},
        LookupCase{"NearestWins", false, {150, 200}, 3, 50},
        LookupCase{"TieFirstInListOrder", false, {200, 200}, 0, 100},
        LookupCase{"OutsideNearTheRightEdge", false, {320, 200}, 1, 20},
        LookupCase{"PastEveryCorner", false, {50, 50}, -1, 1.7e308}),
    [](const ::testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// Shown slope
//----------------------------------------------------------------------------------
struct ShownCase {
    double slopeDegrees;
    double shown;
};
class ShownSlope : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownSlope, TenthsOfADegreeOfTheEdgeUnderThePointer)
{
    buildClosed(square, GetParam().slopeDegrees);
    pointerAt(200, 120);
    showSlopeStep();
    EXPECT_EQ(selectedEdge, listHeadAs<OutlineEdge>(outline));
    EXPECT_NEAR(shownSlope, GetParam().shown, 1e-9);
}

// Rounded to the nearest tenth, never cut: 35.33 is 35.3, 44.96 is 45.0, 0.5 stays 0.5; 31,
// 61 and 62 degrees come back from radians a hair below the whole number.
INSTANTIATE_TEST_SUITE_P(Cases, ShownSlope,
                         ::testing::Values(ShownCase{45, 45}, ShownCase{44.7, 44.7}, ShownCase{44.9999, 45}, ShownCase{31, 31},
                                           ShownCase{61, 61}, ShownCase{62, 62}, ShownCase{89.5, 89.5}, ShownCase{0.5, 0.5},
                                           ShownCase{35.33, 35.3}, ShownCase{35.36, 35.4}, ShownCase{44.96, 45},
                                           ShownCase{90, 90}));

TEST(ShownSlope, NoEdgeUnderThePointerShowsADash)
{
    buildClosed(square);
    shownSlope = 45;
    pointerAt(50, 50);
    showSlopeStep();
    EXPECT_EQ(selectedEdge, nullptr);
    EXPECT_EQ(shownSlope, noSlopeShown);
}

TEST(ShownSlope, EmptyOutlineLeavesTheValue)
{
    shownSlope = 33;
    pointerAt(200, 120);
    showSlopeStep();
    EXPECT_EQ(shownSlope, 33);
}

//----------------------------------------------------------------------------------
// Slope from the pointer's distance
//----------------------------------------------------------------------------------
// The slope keeps its value at the pick and follows the pointer's signed distance from the
// edge's line from there (the start view: one unit is one pixel): one degree more per 8 pixels
// inwards (below the top edge), one less per 8 pixels outwards, across the line as well.
struct SlopeCase {
    const char *name;
    double startDegrees;                               // the top edge's slope; it lies on y = 100, x 100..300
    Point2 pick;                                       // where the right press picks it (within 8 pixels)
    Point2 pointer;                                    // where the pointer goes then
    bool step;                                         // Krok on
    double degrees;                                    // the slope afterwards
};
void PrintTo(const SlopeCase &c, std::ostream *os) { *os << c.name; }

class SlopeSet : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeSet, FollowsTheDistanceFromThePick)
{
    const SlopeCase &c = GetParam();
    buildClosed(square, c.startDegrees);
    stepMode = c.step;
    editMode = Modify;
    pointerAt(c.pick.x, c.pick.y);
    pickSlopeEdge();
    ASSERT_EQ(editMode, SettingSlope);
    ASSERT_EQ(selectedEdge, listHeadAs<OutlineEdge>(outline));
    slopeSetStep();                                    // the pick's own pass: no jump
    EXPECT_EQ(selectedEdge->slope, degToRad(c.startDegrees));
    pointerAt(c.pointer.x, c.pointer.y);
    slopeSetStep();
    EXPECT_EQ(editMode, SettingSlope);
    EXPECT_NEAR(radToDeg(selectedEdge->slope), c.degrees, 1e-9);
    // Only the picked edge changes.
    for (OutlineEdge *e = nextAs(selectedEdge); e != nullptr; e = nextAs(e)) EXPECT_EQ(e->slope, degToRad(c.startDegrees));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeSet,
    ::testing::Values(SlopeCase{"SixteenPixelsInwardTwoDegreesMore", 30, {200, 100}, {200, 116}, false, 32},
                      SlopeCase{"EightyPixelsOutwardTenDegreesLess", 30, {200, 100}, {200, 20}, false, 20},
                      SlopeCase{"BackTowardsTheLineFromInsideLowersIt", 30, {200, 106}, {200, 100}, false, 29.25},
                      SlopeCase{"AcrossTheLineKeepsLowering", 30, {200, 104}, {200, 94}, false, 28.75},
                      SlopeCase{"BeyondTheEdgesEnd", 30, {200, 100}, {450, 20}, false, 20},
                      SlopeCase{"FarOutwardStopsAtHalfADegree", 2, {200, 100}, {200, 60}, false, 0.5},
                      SlopeCase{"SteepBeyondNinetyIsAGable", 89, {200, 100}, {200, 116}, false, 90},
                      SlopeCase{"JustShortOfHalfADegreeBelowStaysASlope", 89, {200, 100}, {200, 103}, false, 89.375},
                      SlopeCase{"HalfADegreeBelowBecomesAGable", 89, {200, 100}, {200, 104}, false, 90},
                      SlopeCase{"FromAGableOutwardsComesDown", 90, {200, 100}, {200, 60}, false, 85},
                      SlopeCase{"StepModeWholeFives", 30, {200, 100}, {200, 124}, true, 35},
                      SlopeCase{"StepModeStopsAtFive", 10, {200, 100}, {200, 20}, true, 5},
                      SlopeCase{"StepModeNearTheTopGives85", 84, {200, 100}, {200, 108}, true, 85},
                      SlopeCase{"StepModeReachesTheGable", 86, {200, 100}, {200, 116}, true, 90},
                      SlopeCase{"StepModeStopsAtTheGable", 89, {200, 100}, {200, 140}, true, 90},
                      SlopeCase{"BackToThePickGivesThePickSlope", 31.3, {200, 103}, {200, 103}, true, 31.3}),
    [](const ::testing::TestParamInfo<SlopeCase> &info) { return std::string(info.param.name); });

// Without Scroll Lock only an edge within 8 pixels of the pointer is picked.
TEST(SlopeSet, PickReachesEightPixels)
{
    buildClosed(square, 30);
    editMode = Modify;
    pointerAt(200, 109);
    pickSlopeEdge();
    EXPECT_EQ(editMode, Modify);
    pointerAt(200, 108);
    pickSlopeEdge();
    EXPECT_EQ(editMode, SettingSlope);
}

TEST(SlopeSet, PointerOutsideTheViewChangesNothing)
{
    buildClosed(square, 30);
    editMode = Modify;
    pointerAt(200, 100);
    pickSlopeEdge();
    pointerAt(200, 235, false);
    slopeSetStep();
    EXPECT_EQ(selectedEdge->slope, degToRad(30));
}

// The slope follows the unsnapped pointer, so a small step changes the stored slope.
TEST(SlopeSet, FollowsTheUnsnappedPointer)
{
    buildClosed(square, 30);
    editMode = Modify;
    pointerAt(200, 100);
    pickSlopeEdge();
    pointerAt(200, 115);
    pointerSnapped = {200, 120};                       // as the grid would put it
    slopeSetStep();
    EXPECT_NEAR(radToDeg(selectedEdge->slope), 30 + 15.0 / 8, 1e-9);
}

//----------------------------------------------------------------------------------
// Corner move
//----------------------------------------------------------------------------------
// Picks the corner (300, 100) by hand: the start of the right edge.
void selectRightTopCorner()
{
    selectedEdge = edgeAt(1);
    selectedPrevEdge = edgeAt(0);
    selectedNextEdge = edgeAt(2);
    selectedPrevPrevEdge = edgeAt(3);
    editMode = MovingCorner;
    lastHandledPointer = {300, 100};
}

TEST(CornerMove, AcceptedMoveMovesBothEdgesAndComesBackToTheMode)
{
    buildClosed(square);
    selectRightTopCorner();
    pointerAt(350, 60);
    moveCornerStep();
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {350, 60}, {300, 300}, {100, 300}, {100, 100}}));
    EXPECT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(pointsEqual(lastHandledPointer, {350, 60}));
}

TEST(CornerMove, RefusedMoveThenValidMove)
{
    buildClosed(square);
    selectRightTopCorner();
    pointerAt(50, 200);                                // the edge to (300, 300) would cross the left edge
    moveCornerStep();
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}));
    EXPECT_TRUE(pointsEqual(lastHandledPointer, {300, 100}));
    pointerAt(250, 150);
    moveCornerStep();
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {250, 150}, {300, 300}, {100, 300}, {100, 100}}));
}

// The edge arriving at the corner is tested too: here only it would cross another edge.
TEST(CornerMove, ArrivingEdgeCrossingIsRefused)
{
    buildClosed({{100, 100}, {300, 100}, {300, 300}, {200, 300}, {200, 200}, {100, 200}});
    // Corner (300, 300): edge 2 leaves it, edge 1 arrives.
    selectedEdge = edgeAt(2);
    selectedPrevEdge = edgeAt(1);
    selectedNextEdge = edgeAt(3);
    selectedPrevPrevEdge = edgeAt(0);
    editMode = MovingCorner;
    lastHandledPointer = {300, 300};
    // (150,350)-(200,300) is free; (300,100)-(150,350) crosses (200,300)-(200,200).
    pointerAt(150, 350);
    moveCornerStep();
    EXPECT_TRUE(pointsEqual(edgeAt(2)->line.start, {300, 300}));
    EXPECT_TRUE(pointsEqual(edgeAt(1)->line.end, {300, 300}));
    pointerAt(320, 320);
    moveCornerStep();
    EXPECT_TRUE(pointsEqual(edgeAt(2)->line.start, {320, 320}));
    EXPECT_TRUE(pointsEqual(edgeAt(1)->line.end, {320, 320}));
}

TEST(CornerMove, StillPointerOrOutsideDoesNothing)
{
    buildClosed(square);
    selectRightTopCorner();
    pointerAt(300, 100);                               // where the last move left it
    moveCornerStep();
    pointerAt(350, 60, false);
    moveCornerStep();
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}));
}

} // namespace
