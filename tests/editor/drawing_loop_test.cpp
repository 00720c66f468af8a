// drawing_loop_test.cpp: drawing an outline through the started designer's main loop, with the
// headless mouse and keyboard, and what the screen shows meanwhile.
//
// Index
//   - A rectangle: drawn, closed, solved
//   - The rubber band: colours, the X pointer, leaving the drawing area
//   - Modifiers and toggles: Shift, Orto, Krok
//   - Undo keys
#include <gtest/gtest.h>

#include "display/grid_dots.h"

#include "display/buttons.h"
#include "drawing_loop.h"

namespace {

//----------------------------------------------------------------------------------
// A rectangle
//----------------------------------------------------------------------------------
TEST(DrawingLoop, RectangleIsDrawnClosedAndSolved)
{
    startDesigner();
    ASSERT_EQ(editMode, Drawing);
    loopLeft(100, 100);
    EXPECT_TRUE(listIsEmpty(outline));                 // the first click is only a corner
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopLeft(100, 300);
    ASSERT_EQ(outline.count, 3);
    loopRight(110, 300);
    ASSERT_EQ(outline.count, 4);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
    EXPECT_EQ(editMode, Closed);
    loopMove(200, 200);                                // the next pass solves
    EXPECT_EQ(editMode, Modify);
    EXPECT_GT(ridges.count, 0);
    // The four edges are white where the clicks put them.
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
    EXPECT_TRUE(colourAlong(300, 100, 300, 300, 15));
    EXPECT_TRUE(colourAlong(300, 300, 100, 300, 15));
    EXPECT_TRUE(colourAlong(100, 300, 100, 100, 15));
    EXPECT_EQ(countInView(10) + countInView(12), 0);   // no band left on the screen
}

// Right-clicking on the last corner itself: the ORTO band there counts as vertical (the tie),
// runs up to the first corner and touches the first edge, so the close is refused; the
// outline stays open and can be closed from beside the corner.
// The band from a last corner straight below the first one ends on the first corner: that leg
// is the closing edge itself, and the second leg, of no length, is dropped.
TEST(DrawingLoop, OrthoCloseOnAVerticallyAlignedLastCornerIsOneEdge)
{
    startDesigner();
    drawPolygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {100, 300});
    EXPECT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
}

// Three corners and the ORTO close: the band's own direction decides the two closing edges.
TEST(DrawingLoop, ThreeCornersAndTheOrthoClose)
{
    startDesigner();
    drawPolygon({{100, 100}, {300, 100}, {300, 300}}, {200, 310});
    EXPECT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
}

//----------------------------------------------------------------------------------
// The rubber band
//----------------------------------------------------------------------------------
TEST(DrawingLoop, BandIsGreenWhenAllowedAndRedWithTheXWhenItWouldCross)
{
    startDesigner();
    loopKey('o', 24);                                  // Orto off
    ASSERT_FALSE(orthoMode);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopMove(200, 200);
    EXPECT_EQ(screenColour(250, 250), 10);
    EXPECT_EQ(countInView(12), 0);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    loopMove(200, 40);                                 // (300,300)-(200,40) crosses (100,100)-(300,100)
    EXPECT_GT(countInView(12), 0);
    EXPECT_EQ(countInView(10), 0);
    EXPECT_EQ(currentPointerShape, &crossPointer);
    loopLeft(200, 40);                                 // refused
    EXPECT_EQ(outline.count, 2);
    loopMove(220, 220);
    EXPECT_EQ(countInView(12), 0);
    EXPECT_EQ(screenColour(260, 260), 10);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    // The edges under the erased bands are whole again.
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
    EXPECT_TRUE(colourAlong(300, 100, 300, 300, 15));
}

TEST(DrawingLoop, BandLeavesWithThePointerAndComesBack)
{
    startDesigner();
    loopKey('o', 24);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopMove(200, 40);                                 // (300,100)-(200,40): allowed
    ASSERT_GT(countInView(10), 0);
    loopMove(600, 300);                                // over the panel
    EXPECT_EQ(countInView(10) + countInView(12), 0);
    EXPECT_EQ(currentPointerShape, &arrowPointer);
    loopMove(610, 310);
    EXPECT_EQ(countInView(10) + countInView(12), 0);
    loopMove(200, 200);                                // back in the drawing area
    EXPECT_GT(countInView(10), 0);
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
}

TEST(DrawingLoop, XPointerTurnsToTheArrowWhenThePointerLeaves)
{
    startDesigner();
    loopKey('o', 24);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopMove(200, 40);
    ASSERT_EQ(currentPointerShape, &crossPointer);
    loopMove(560, 40);                                 // leaving the area brings the arrow back
    EXPECT_EQ(currentPointerShape, &arrowPointer);
}

//----------------------------------------------------------------------------------
// Modifiers and toggles
//----------------------------------------------------------------------------------
TEST(DrawingLoop, ShiftInvertsOrtoWhileHeld)
{
    startDesigner();
    loopLeft(100, 100);
    setShiftHeld(true);
    loopLeft(200, 150);                                // free while Shift is held
    setShiftHeld(false);
    loopLeft(250, 300);                                // constrained again: vertical from (200, 150)
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {200, 150}}));
    EXPECT_TRUE(pointsEqual(listTailAs<OutlineEdge>(outline)->line.end, {200, 300}));
    setShiftHeld(true);
    loopRight(104, 96);                                // near the first corner: the straight close back to (100, 100)
    EXPECT_EQ(editMode, Closed);
    EXPECT_EQ(outline.count, 3);
}

TEST(DrawingLoop, ShiftWithOrtoOffGivesTheTwoEdgeClose)
{
    startDesigner();
    loopKey('o', 24);
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    setShiftHeld(true);
    loopRight(200, 310);
    EXPECT_EQ(editMode, Closed);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}));
}

TEST(DrawingLoop, StepModePutsEveryCornerOnTheGrid)
{
    startDesigner();
    loopKey('k', 37);
    ASSERT_TRUE(stepMode);
    loopKey('o', 24);
    ASSERT_DOUBLE_EQ(gridStep(), 10.0);                // a 10 m grid at one pixel to the metre
    loopLeft(107, 93);                                 // (110, 90)
    loopLeft(231, 129);                                // (230, 130)
    loopLeft(289, 314);                                // (290, 310)
    loopLeft(151, 246);                                // (150, 250)
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        for (double v : {e->line.start.x, e->line.start.y, e->line.end.x, e->line.end.y})
            EXPECT_EQ(v, 10.0 * static_cast<int>(v / 10.0)) << v;
    EXPECT_TRUE(samePoints(cornersOf(), {{110, 90}, {230, 130}, {290, 310}}));
    EXPECT_TRUE(pointsEqual(listTailAs<OutlineEdge>(outline)->line.end, {150, 250}));
}

//----------------------------------------------------------------------------------
// Undo keys
//----------------------------------------------------------------------------------
TEST(DrawingLoop, UndoKeysTakeEdgesBack)
{
    startDesigner();
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopLeft(100, 300);
    ASSERT_EQ(outline.count, 3);
    loopUndo();                                        // Backspace
    EXPECT_EQ(outline.count, 2);
    loopKey('u', 22);
    EXPECT_EQ(outline.count, 1);
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
    EXPECT_NE(screenColour(300, 200), 15);                  // the taken edges are erased (the band may run there)
    loopKey('z', 44);
    EXPECT_EQ(outline.count, 0);
    EXPECT_FALSE(awaitingFirstCorner);
    loopUndo();
    EXPECT_TRUE(awaitingFirstCorner);
    loopLeft(200, 200);
    loopLeft(200, 400);
    EXPECT_TRUE(samePoints(cornersOf(), {{200, 200}}));
}

} // namespace
