// drawing_step_test.cpp: the drawing step pass by pass, with the input state set directly.
//
// Index
//   - Scripts of clicks and the chain they leave (table)
//   - The first corner and undo
//   - Refusals
//   - Both buttons in one pass
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drawing_script.h"
#include "editor/refusals.h"

namespace {

struct Act {
    char kind;                                         // L left, R right, M move, U undo key
    double x, y;
    bool shift = false;
};

struct ScriptCase {
    const char *name;
    bool ortho;                                        // orthoMode for the whole script
    std::vector<Act> acts;
    std::vector<Point2> chain;                         // start corners of the edges, then the last end
    uint8_t mode;                                      // editMode afterwards
};

void play(const std::vector<Act> &acts)
{
    for (const Act &a : acts) {
        DirectPass p;
        p.x = a.x;
        p.y = a.y;
        p.shift = a.shift;
        p.left = a.kind == 'L';
        p.right = a.kind == 'R';
        if (a.kind == 'U') p.key = 8;
        drawPass(p);
    }
}

std::string show(const std::vector<Point2> &pts)
{
    std::ostringstream s;
    for (const Point2 &p : pts) s << "(" << p.x << "," << p.y << ") ";
    return s.str();
}

void PrintTo(const ScriptCase &c, std::ostream *os) { *os << c.name; }

class DrawingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DrawingScript, LeavesTheChain)
{
    const ScriptCase &c = GetParam();
    orthoMode = c.ortho;
    play(c.acts);
    EXPECT_TRUE(samePoints(chainPoints(), c.chain)) << "got " << show(chainPoints()) << " want " << show(c.chain);
    EXPECT_EQ(editMode, c.mode);
}

// A rectangle's first three corners, drawn clockwise from (100, 100) on the screen.
const std::vector<Act> lShape = {{'L', 100, 100}, {'L', 300, 100}, {'L', 300, 300}};

std::vector<Act> plus(std::vector<Act> a, const std::vector<Act> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingScript,
    ::testing::Values(
        ScriptCase{"FirstClickOnlyCorner", true, {{'L', 100, 100}}, {}, Drawing},
        ScriptCase{"SecondClickFirstEdge", true, {{'L', 100, 100}, {'L', 300, 100}}, {{100, 100}, {300, 100}}, Drawing},
        // A click on the last edge's line moves that edge's end; no corner is added.
        ScriptCase{"ExtensionLengthens", true, {{'L', 100, 100}, {'L', 300, 100}, {'L', 400, 100}}, {{100, 100}, {400, 100}}, Drawing},
        ScriptCase{"BackAlongShortens", true, {{'L', 100, 100}, {'L', 300, 100}, {'L', 200, 100}}, {{100, 100}, {200, 100}}, Drawing},
        ScriptCase{"BehindStartReverses", true, {{'L', 100, 100}, {'L', 300, 100}, {'L', 50, 100}}, {{100, 100}, {50, 100}}, Drawing},
        ScriptCase{"ExtensionOfSecondEdge", true, plus(lShape, {{'L', 300, 400}}), {{100, 100}, {300, 100}, {300, 400}}, Drawing},
        // With one edge the first corner lies on the edge's line: the edge shrinks to nothing.
        ScriptCase{"OneEdgeShrinksToZero", false, {{'L', 100, 100}, {'L', 300, 100}, {'L', 100, 100}}, {{100, 100}, {100, 100}}, Drawing},
        // With two, the band touches the first edge at the first corner: refused.
        ScriptCase{"FirstCornerRefused", false, plus(lShape, {{'L', 100, 100}}), {{100, 100}, {300, 100}, {300, 300}}, Drawing},
        // ORTO: |dy| = |dx| gives a vertical edge, |dy| < |dx| a horizontal one.
        ScriptCase{"OrthoTieVertical", true, {{'L', 100, 100}, {'L', 150, 150}}, {{100, 100}, {100, 150}}, Drawing},
        ScriptCase{"OrthoHorizontal", true, {{'L', 100, 100}, {'L', 150, 149}}, {{100, 100}, {150, 100}}, Drawing},
        ScriptCase{"FreeDiagonal", false, {{'L', 100, 100}, {'L', 150, 149}}, {{100, 100}, {150, 149}}, Drawing},
        ScriptCase{"ShiftFreesOrtho", true, {{'L', 100, 100}, {'L', 150, 149, true}}, {{100, 100}, {150, 149}}, Drawing},
        ScriptCase{"ShiftConstrainsFree", false, {{'L', 100, 100}, {'L', 150, 149, true}}, {{100, 100}, {150, 100}}, Drawing},
        // Closing in free direction: one straight edge back from the pointer near the first
        // corner; away from it the band's corner is placed first, then the straight close.
        ScriptCase{"FreeCloseNearTheFirstCorner", false, plus(lShape, {{'R', 104, 96}}),
                   {{100, 100}, {300, 100}, {300, 300}, {100, 100}}, Closed},
        ScriptCase{"FreeClosePlacesTheBandsCornerFirst", false, plus(lShape, {{'R', 480, 20}}),
                   {{100, 100}, {300, 100}, {300, 300}, {480, 20}, {100, 100}}, Closed},
        ScriptCase{"OrthoShiftClosesStraight", true, plus(lShape, {{'R', 104, 96, true}}),
                   {{100, 100}, {300, 100}, {300, 300}, {100, 100}}, Closed},
        ScriptCase{"OrthoShiftPlacesTheBandsCornerFirst", true, plus(lShape, {{'R', 480, 20, true}}),
                   {{100, 100}, {300, 100}, {300, 300}, {480, 20}, {100, 100}}, Closed},
        // The two-edge ORTO close, with the band horizontal: to x of the first corner, then up.
        ScriptCase{"OrthoCloseHorizontalBand", true, plus(lShape, {{'R', 200, 310}}),
                   {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}, Closed},
        ScriptCase{"FreeShiftClosesTwoEdges", false, plus(lShape, {{'R', 200, 310, true}}),
                   {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}, Closed},
        // From (150, 150), first corner (50, 50), last edge horizontal, first edge vertical:
        // a new vertical edge (150, 150)-(150, 50), then the closing edge (150, 50)-(50, 50).
        ScriptCase{"OrthoCloseNewEdge", true,
                   {{'L', 50, 50}, {'L', 50, 250}, {'L', 250, 250}, {'L', 250, 150}, {'L', 150, 150}, {'R', 150, 100}},
                   {{50, 50}, {50, 250}, {250, 250}, {250, 150}, {150, 150}, {150, 50}, {50, 50}}, Closed},
        // The last edge lies on x = 150 itself: its end moves to (150, 50) instead.
        ScriptCase{"OrthoCloseMovesLastEdge", true,
                   {{'L', 50, 50}, {'L', 50, 250}, {'L', 150, 250}, {'L', 150, 150}, {'R', 150, 100}},
                   {{50, 50}, {50, 250}, {150, 250}, {150, 50}, {50, 50}}, Closed},
        // The first edge is horizontal: the closing edge merges into it, which starts at (150, 50).
        ScriptCase{"OrthoCloseMergesFirstEdge", true,
                   {{'L', 50, 50}, {'L', 10, 50}, {'L', 10, 250}, {'L', 250, 250}, {'L', 250, 150}, {'L', 150, 150},
                    {'R', 150, 100}},
                   {{150, 50}, {10, 50}, {10, 250}, {250, 250}, {250, 150}, {150, 150}, {150, 50}}, Closed},
        // A closing edge collinear with the last edge lengthens that edge to the first corner.
        ScriptCase{"CloseAlongLastEdge", false, {{'L', 100, 100}, {'L', 300, 100}, {'L', 300, 300}, {'L', 200, 200}, {'R', 104, 104}},
                   {{100, 100}, {300, 100}, {300, 300}, {100, 100}}, Closed},
        ScriptCase{"RightWithOneEdge", true, {{'L', 100, 100}, {'L', 300, 100}, {'R', 300, 300}}, {{100, 100}, {300, 100}}, Drawing},
        ScriptCase{"RightBeforeAnyCorner", true, {{'R', 300, 300}}, {}, Drawing},
        ScriptCase{"UndoTakesLastEdge", true, plus(lShape, {{'U', 300, 300}, {'L', 300, 50}}),
                   {{100, 100}, {300, 100}, {300, 50}}, Drawing},
        ScriptCase{"UndoAfterFirstCorner", true, {{'L', 100, 100}, {'U', 200, 200}, {'L', 400, 400}, {'L', 400, 300}},
                   {{400, 400}, {400, 300}}, Drawing},
        ScriptCase{"UndoAllTheWay", true, plus(lShape, {{'U', 0, 0}, {'U', 0, 0}, {'U', 0, 0}, {'L', 20, 30}}), {}, Drawing}),
    [](const ::testing::TestParamInfo<ScriptCase> &info) { return std::string(info.param.name); });

//----------------------------------------------------------------------------------
// The first corner and undo
//----------------------------------------------------------------------------------
TEST(DrawingStep, FirstCornerWaitsForTheViewAndTheClick)
{
    DirectPass outside;
    outside.x = 600;
    outside.y = 100;
    outside.left = true;
    outside.inView = false;
    drawPass(outside);                                 // a click on the panel places nothing
    EXPECT_TRUE(awaitingFirstCorner);
    drawPass({120, 80});
    EXPECT_TRUE(awaitingFirstCorner);
    leftAt(120, 80);
    EXPECT_FALSE(awaitingFirstCorner);
    EXPECT_TRUE(pointsEqual(lastCorner, {120, 80}));
    EXPECT_TRUE(listIsEmpty(outline));
}

TEST(DrawingStep, UndoRestoresTheLastCornerAndFreesTheEdge)
{
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    ASSERT_EQ(outline.count, 2);
    undoAt(250, 250);
    EXPECT_EQ(outline.count, 1);
    EXPECT_TRUE(pointsEqual(lastCorner, {300, 100}));
    EXPECT_TRUE(pointsEqual(rubberBand.start, {300, 100})); // the band runs from the restored corner at once
    undoAt(250, 250);
    EXPECT_EQ(outline.count, 0);
    EXPECT_TRUE(pointsEqual(lastCorner, {100, 100}));
    EXPECT_FALSE(awaitingFirstCorner);
    undoAt(250, 250);
    EXPECT_TRUE(awaitingFirstCorner);
}

TEST(DrawingStep, UndoAfterTheCloseReopensTheOutline)
{
    orthoMode = false;
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    rightAt(104, 104);
    ASSERT_EQ(editMode, Closed);
    ASSERT_EQ(outline.count, 3);
    undoAt(200, 200);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 2);
    EXPECT_TRUE(pointsEqual(lastCorner, {300, 300}));
    EXPECT_TRUE(listIsEmpty(ridges));
}

TEST(DrawingStep, NewEdgesCarryTheDefaultSlopeAndCloseSetsEqualSlopes)
{
    orthoMode = false;
    allSlopesEqual = false;
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    rightAt(104, 104);                                 // near the first corner: the close alone
    ASSERT_EQ(editMode, Closed);
    EXPECT_TRUE(allSlopesEqual);
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        EXPECT_DOUBLE_EQ(e->slope, defaultSlope);
    EXPECT_DOUBLE_EQ(defaultSlope, piL / 4);
    EXPECT_TRUE(pointsEqual(lastCorner, {100, 100}));
}

//----------------------------------------------------------------------------------
// Refusals
//----------------------------------------------------------------------------------
// A zigzag whose next edge would cross its first edge: the click changes nothing, and the
// band stays from the same corner.
TEST(DrawingStep, CrossingClickIsRefused)
{
    orthoMode = false;
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    leftAt(200, 50);                                   // crosses (100,100)-(300,100)
    EXPECT_EQ(outline.count, 2);
    EXPECT_TRUE(pointsEqual(lastCorner, {300, 300}));
    leftAt(200, 200);
    EXPECT_EQ(outline.count, 3);
}

TEST(DrawingStep, CrossingCloseIsRefusedAndTheChainStaysOpen)
{
    orthoMode = false;
    // A hook whose straight way back from (300, 250) to (100, 100) crosses (200,300)-(200,150).
    leftAt(100, 100);
    leftAt(400, 100);
    leftAt(400, 300);
    leftAt(200, 300);
    leftAt(200, 150);
    leftAt(300, 150);
    leftAt(300, 250);                                  // back to (100, 100) crosses (200,300)-(200,150)
    int before = outline.count;
    rightAt(300, 250);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, before);
    EXPECT_TRUE(rubberBandStale);                      // the band comes back next step
}

// ORTO close where the first of the two edges is refused: nothing is added. Here the band
// runs down from (300, 100) towards y = 300 across the chain's lower edge.
TEST(DrawingStep, OrthoCloseFirstEdgeRefusedAddsNothing)
{
    orthoMode = true;
    leftAt(100, 300);
    leftAt(100, 200);
    leftAt(400, 200);
    leftAt(400, 100);
    leftAt(300, 100);
    ASSERT_EQ(outline.count, 4);
    rightAt(300, 400);                                 // vertical band to y 300 crosses (100,200)-(400,200)
    EXPECT_EQ(outline.count, 4);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_TRUE(pointsEqual(lastCorner, {300, 100}));
}

// ORTO close where only the second edge is refused: the first stays and the chain is open.
TEST(DrawingStep, OrthoCloseWithNoPlaceableFormAddsNothing)
{
    orthoMode = true;
    leftAt(100, 100);
    leftAt(100, 300);
    leftAt(300, 300);
    leftAt(300, 200);
    leftAt(200, 200);
    leftAt(200, 50);
    leftAt(400, 50);
    ASSERT_EQ(outline.count, 6);
    // Vertical band from (400, 50) to y 100 is free, but the way from (400, 100) to (100, 100)
    // crosses (200, 200)-(200, 50); the other order runs back along the last edge. No form of
    // the close can be placed: nothing is added, and the bell rings.
    int bells = bellsRung;
    rightAt(400, 150);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 6);
    EXPECT_TRUE(pointsEqual(lastCorner, {400, 50}));
    EXPECT_EQ(bellsRung, bells + 1);
    EXPECT_TRUE(refusedLinesShown());
}

TEST(DrawingStep, RightClickOutsideTheViewIsIgnored)
{
    orthoMode = false;
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    DirectPass p;
    p.x = 560;
    p.y = 300;
    p.right = true;
    p.inView = false;
    drawPass(p);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 2);
}

//----------------------------------------------------------------------------------
// Both buttons in one pass
//----------------------------------------------------------------------------------
// The close acts first; the left press of the same pass then adds nothing to the closed outline.
TEST(DrawingStep, BothButtonsCloseAndAddNothing)
{
    orthoMode = false;
    leftAt(100, 100);
    leftAt(300, 100);
    leftAt(300, 300);
    DirectPass p;
    p.x = 104;                                         // near the first corner: the close alone
    p.y = 104;
    p.left = true;
    p.right = true;
    drawPass(p);
    EXPECT_EQ(editMode, Closed);
    EXPECT_EQ(outline.count, 3);
}

// With one edge the right press is ignored and the left press of the same pass places a corner.
TEST(DrawingStep, BothButtonsWithOneEdgePlaceACorner)
{
    orthoMode = true;                                  // with Orto off a right click away from the first corner places one itself
    leftAt(100, 100);
    leftAt(300, 100);
    DirectPass p;
    p.x = 300;
    p.y = 300;
    p.left = true;
    p.right = true;
    drawPass(p);
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 2);
}

} // namespace
