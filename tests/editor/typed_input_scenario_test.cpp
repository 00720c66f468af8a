// typed_input_scenario_test.cpp: typed input through the started designer's main loop, one
// key per pass as the keyboard gives them: corners placed at typed lengths with and without
// Orto and by length<angle, the outline closed by a typed corner and solved, a picked corner
// moved by absolute and relative coordinates, a picked edge's slope typed three ways, the
// field's own Backspace and Esc, G's gable and back with Undo, and M's labels.
//
// Index
//   - Helpers:         typing, the 12 x 9 house's figures
//   - Drawing:         lengths along the band, length<angle, the close by a typed corner
//   - Corner and edge: coordinates, slopes, refusals
//   - The field:       Backspace, Esc, + and -, the overlay
//   - G and M
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/exit_question.h"
#include "display/input_field.h"
#include "display/key_table.h"
#include "display/roof_view_model.h"
#include "display/view.h"
#include "document/design_units.h"
#include "document/message_line.h"
#include "document/typed_field.h"
#include "drawing_loop.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"
#include "editor/typed_input.h"
#include "solver/roof_solve.h"

namespace {

//----------------------------------------------------------------------------------
// Helpers
//----------------------------------------------------------------------------------
void typeText(const char *text)
{
    for (const char *p = text; *p != '\0'; ++p) loopKey(static_cast<uint8_t>(*p), 0);
}
void enter() { loopKey(13, 28); }
void typeLine(const char *text)
{
    typeText(text);
    enter();
}

const std::vector<Point2> rectangle = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};

// The rectangle drawn, closed and solved: Modify, with the pointer at its centre.
void solvedRectangle()
{
    startDesigner();
    drawTestRectangle();
    loopMove(200, 200);
    ASSERT_EQ(editMode, Modify);
}

// A rectangle a by b with every slope at 45 degrees, by hand: the plan a*b, the roof the plan
// over cos 45, the height half the short side, the volume the ridge's prism plus the pyramid
// the two hipped ends make together.
struct HouseFigures {
    double plan, roof, height, volume;
};
HouseFigures hippedRectangle(double a, double b)
{
    double h = b / 2.0;
    return {a * b, a * b / std::cos(degToRad(45.0)), h, b * h / 2.0 * (a - b) + b * b * h / 3.0};
}

void expectRoofFigures(const HouseFigures &want)
{
    const RoofModel &m = buildDesignerRoofModel();
    ASSERT_TRUE(m.built);
    EXPECT_TRUE(m.checksPassed) << m.message;
    EXPECT_NEAR(m.figures.planArea, want.plan, 1e-6 * want.plan);
    EXPECT_NEAR(m.figures.roofArea, want.roof, 1e-6 * want.roof);
    EXPECT_NEAR(m.figures.height, want.height, 1e-6 * want.height);
    EXPECT_NEAR(m.figures.volume, want.volume, 1e-6 * want.volume);
}

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// With Orto the length goes along the band's axis, whatever the pointer's distance; the last
// length lands on the first corner, which closes the outline and solves it as a right click.
TEST(TypedDrawing, FourOrtoLengthsDrawAndCloseTheHouse)
{
    startDesigner();
    ASSERT_TRUE(orthoMode);
    loopLeft(100, 100);
    loopMove(400, 130);                                // east, a little off the axis
    typeLine("120");
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {220, 100}}));
    loopMove(240, 420);                                // south
    typeLine("90");
    loopMove(10, 200);                                 // west
    typeLine("120");
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {220, 100}, {220, 190}, {100, 190}}));
    EXPECT_EQ(editMode, Drawing);
    loopMove(90, 20);                                  // north
    typeLine("90");
    EXPECT_EQ(editMode, Modify);                       // closed and solved in that pass
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {220, 100}, {220, 190}, {100, 190}}));
    EXPECT_FALSE(typedFieldOpen);
    EXPECT_GT(ridges.count, 0);
    expectRoofFigures(hippedRectangle(120, 90));
    loopUndo();                                        // the close is one change, as a right click's
    EXPECT_EQ(editMode, Drawing);
    EXPECT_EQ(outline.count, 3);
}

// The typed figure is in the designer's unit: centimetres, or metres over a world unit of a
// centimetre, give the same world corner.
TEST(TypedDrawing, LengthsAreInTheDesignersUnit)
{
    struct UnitCase {
        uint8_t unit;
        double metresPerWorld;
        const char *typed;
        double world;                                  // the edge's length in world units
    };
    const UnitCase cases[] = {{UnitCentimetre, 1.0, "250", 2.5}, {UnitMetre, 0.01, "1.5", 150.0}, {UnitMillimetre, 0.1, "300", 3.0}};
    for (const UnitCase &c : cases) {
        startDesigner();
        designUnit = c.unit;
        metresPerWorldUnit = c.metresPerWorld;
        loopLeft(100, 100);
        loopMove(100, 400);                            // south
        typeLine(c.typed);
        std::vector<Point2> pts = chainPoints();
        ASSERT_EQ(pts.size(), 2u) << c.typed;
        EXPECT_DOUBLE_EQ(pts[1].x, 100.0) << c.typed;
        EXPECT_NEAR(pts[1].y, 100.0 + c.world, 1e-12) << c.typed;
        designUnit = UnitMetre;
        metresPerWorldUnit = 1.0;
        stopHeadlessDesigner();                        // the next start begins with nothing kept
    }
}

// Without Orto the length goes along the band to the pointer; length<angle ignores the
// pointer, its angle counter-clockwise from east with y up as on paper (up is the screen's -y).
TEST(TypedDrawing, FreeBandsAndLengthAngle)
{
    startDesigner();
    orthoMode = false;
    loopLeft(100, 100);
    loopMove(130, 140);                                // the band (3, 4) * 10
    typeLine("50");
    std::vector<Point2> pts = chainPoints();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[1].x, 130.0, 1e-12);
    EXPECT_NEAR(pts[1].y, 140.0, 1e-12);
    loopMove(500, 470);                                // the pointer plays no part in length<angle
    typeLine("100<90");                                // straight up the paper
    pts = chainPoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[2].x, 130.0);                        // exactly: cos 90 degrees is no drift
    EXPECT_EQ(pts[2].y, 40.0);
    typeLine("20<-30");                                // down and to the east
    pts = chainPoints();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts[3].x, 130.0 + 20.0 * std::cos(degToRad(30.0)), 1e-9);
    EXPECT_NEAR(pts[3].y, 40.0 + 10.0, 1e-9);
    typeLine("-10<0");                                 // a negative length goes the other way: west
    pts = chainPoints();
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_NEAR(pts[4].x, pts[3].x - 10.0, 1e-9);
    EXPECT_NEAR(pts[4].y, pts[3].y, 1e-12);
}

// A closing corner typed by length<angle onto the first corner closes a triangle.
TEST(TypedDrawing, ATypedCornerOnTheFirstClosesByAngleToo)
{
    startDesigner();
    orthoMode = false;
    loopLeft(100, 300);
    typeLine("200<0");                                 // (300, 300)
    typeLine("200<90");                                // (300, 100)
    ASSERT_EQ(outline.count, 2);
    typeLine("282.842712474619<-135");                 // back to (100, 300) within a rounding
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 300}, {300, 300}, {300, 100}}));
    EXPECT_GT(ridges.count, 0);
}

// What cannot be placed is refused on the message line with the bell; the field stays open
// with the text, so it can be put right.
TEST(TypedDrawing, RefusedCornersKeepTheFieldOpen)
{
    startDesigner();
    englishUi = true;
    orthoMode = false;
    loopLeft(100, 100);
    typeLine("100<0");                                 // (200, 100)
    typeLine("100<-90");                               // (200, 200)
    int bells = bellsRung;
    typeLine("200<135");                               // to (58.6, 58.6): across the first edge
    EXPECT_TRUE(typedFieldOpen);
    EXPECT_STREQ(typedFieldText, "200<135");
    EXPECT_EQ(std::string(messageText()), "The edge would cross the outline");
    EXPECT_GT(bellsRung, bells);
    EXPECT_EQ(outline.count, 2);
    for (int i = 0; i < 7; ++i) loopUndo();            // Backspace empties the field
    EXPECT_STREQ(typedFieldText, "");
    EXPECT_EQ(outline.count, 2);
    typeLine("0");
    EXPECT_EQ(std::string(messageText()), "An edge of no length gives no corner");
    for (int i = 0; i < 1; ++i) loopUndo();
    typeLine("3,4");
    EXPECT_EQ(std::string(messageText()), "While drawing type a length or length<angle");
    EXPECT_TRUE(typedFieldOpen);
    loopKey(27, 1);
    EXPECT_FALSE(typedFieldOpen);
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(outline.count, 2);
}

// The first corner comes from a click: before it there is no band to measure along, and a
// digit is no command.
TEST(TypedDrawing, NoFieldBeforeTheFirstCorner)
{
    startDesigner();
    double scale = view.scale;
    loopKey('5', 6);
    EXPECT_FALSE(typedFieldOpen);
    loopKey('-', 12);                                  // still zooms out
    EXPECT_FALSE(typedFieldOpen);
    EXPECT_LT(view.scale, scale);
}

//----------------------------------------------------------------------------------
// Corner and edge
//----------------------------------------------------------------------------------
// A picked corner goes to typed coordinates (y up: the world's y is their negative), or by
// @dx,dy from where the pick found it however the pointer moved it since; either drops it and
// solves, and Undo takes the move back as one change.
TEST(TypedCorner, AbsoluteAndRelativeCoordinatesMoveAndDropIt)
{
    solvedRectangle();
    loopLeft(300, 300);                                // within reach: the corner follows
    ASSERT_EQ(editMode, MovingCorner);
    typeLine("350,-320");
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 320}, {100, 300}}));
    EXPECT_GT(ridges.count, 0);
    loopMove(200, 200);                                // dropped: it follows no more
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 320}, {100, 300}}));

    loopLeft(100, 300);
    ASSERT_EQ(editMode, MovingCorner);
    loopMove(60, 420);                                 // the corner follows the pointer there
    typeLine("@-20,30");                               // from (100, 300): 20 west, 30 up
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 320}, {80, 270}}));
    loopUndo();
    EXPECT_TRUE(samePoints(cornersOf(), {{100, 100}, {300, 100}, {350, 320}, {100, 300}}));
    loopUndo();
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
}

TEST(TypedCorner, APositionThatCrossesIsRefusedAndTheMoveGoesOn)
{
    solvedRectangle();
    englishUi = true;
    loopLeft(300, 300);
    ASSERT_EQ(editMode, MovingCorner);
    typeLine("200,-50");                               // (200, 50): the edges to it cross the top edge
    EXPECT_EQ(editMode, MovingCorner);
    EXPECT_TRUE(typedFieldOpen);
    EXPECT_EQ(std::string(messageText()), "The corner there would make the outline cross itself");
    for (int i = 0; i < 7; ++i) loopUndo();
    typeLine("35");                                    // one number is no position
    EXPECT_EQ(std::string(messageText()), "Move the corner by typing x,y or @dx,dy");
    loopKey(27, 1);                                    // the field goes; the move stays under way
    EXPECT_EQ(editMode, MovingCorner);
    loopKey(27, 1);                                    // and the next Esc cancels it
    EXPECT_EQ(editMode, Modify);
    EXPECT_TRUE(samePoints(cornersOf(), rectangle));
}

// A picked edge's slope typed in degrees, as a rise per run or in per cent; the roof is
// solved with it and the set ends. Out of range is refused and the slope stays.
TEST(TypedSlope, DegreesRisePerRunAndPercentSetTheSlope)
{
    struct Case {
        const char *typed;
        double degrees;                                // hand-computed
    };
    const Case cases[] = {{"35", 35.0}, {"7:12", radToDeg(std::atan(7.0 / 12.0))}, {"35%", radToDeg(std::atan(0.35))}, {"90", 90.0}};
    for (const Case &c : cases) {
        solvedRectangle();
        loopRight(200, 103);                           // the top edge, within reach
        ASSERT_EQ(editMode, SettingSlope) << c.typed;
        typeLine(c.typed);
        EXPECT_EQ(editMode, Modify) << c.typed;
        EXPECT_FALSE(typedFieldOpen);
        OutlineEdge *top = edgeAt(0);
        EXPECT_NEAR(radToDeg(top->slope), c.degrees, 1e-9) << c.typed;
        for (OutlineEdge *e = nextAs(top); e != nullptr; e = nextAs(e)) EXPECT_NEAR(radToDeg(e->slope), 45.0, 1e-9);
        EXPECT_GT(ridges.count, 0) << c.typed;
        loopUndo();                                    // one change
        EXPECT_NEAR(radToDeg(edgeAt(0)->slope), 45.0, 1e-9) << c.typed;
        stopHeadlessDesigner();
    }
}

TEST(TypedSlope, OutOfRangeIsRefusedOnTheMessageLine)
{
    const char *refused[] = {"95", "0.2", "-10", "0:12", "-5%", "0.5%", "3,4", "1:0", "12<3"};
    solvedRectangle();
    englishUi = true;
    loopRight(200, 103);
    ASSERT_EQ(editMode, SettingSlope);
    for (const char *typed : refused) {
        typeLine(typed);
        EXPECT_EQ(editMode, SettingSlope) << typed;
        EXPECT_TRUE(typedFieldOpen) << typed;
        EXPECT_TRUE(messageShown()) << typed;
        EXPECT_NEAR(radToDeg(edgeAt(0)->slope), 45.0, 1e-9) << typed;
        for (size_t i = 0; i < std::string(typed).size(); ++i) loopUndo();
    }
    typeLine("95");
    EXPECT_EQ(std::string(messageText()), "A slope of 95.0 is outside 0.5 to 90 degrees");
}

//----------------------------------------------------------------------------------
// The field
//----------------------------------------------------------------------------------
// Backspace deletes in the field and never undoes; Esc closes the field and never asks to
// exit; both leave the outline alone.
TEST(TypedField, BackspaceDeletesAndEscClosesOnlyTheField)
{
    startDesigner();
    loopLeft(100, 100);
    loopMove(400, 100);
    typeLine("50");
    ASSERT_EQ(outline.count, 1);
    loopMove(150, 400);
    typeText("95");
    loopUndo();                                        // "9"
    EXPECT_STREQ(typedFieldText, "9");
    loopUndo();
    loopUndo();                                        // an empty open field takes it too
    EXPECT_TRUE(typedFieldOpen);
    EXPECT_EQ(outline.count, 1);
    typeLine("7");
    EXPECT_TRUE(samePoints(chainPoints(), {{100, 100}, {150, 100}, {150, 107}}));

    typeText("12");
    loopKey(27, 1);
    EXPECT_FALSE(typedFieldOpen);
    EXPECT_NE(commandKey, 27);
    EXPECT_FALSE(exitQuestionOpen());
    EXPECT_EQ(outline.count, 2);
    loopKey(27, 1);                                    // with no field Esc asks, as always
    EXPECT_TRUE(exitQuestionOpen());
}

// With the field open + and - are characters; without one, where no field can open, they
// zoom; '-' opens the field while drawing.
TEST(TypedField, PlusAndMinusZoomOnlyWhereNoFieldIsOpen)
{
    solvedRectangle();
    double scale = view.scale;
    loopKey('+', 13);
    EXPECT_GT(view.scale, scale);
    loopKey('-', 12);
    EXPECT_NEAR(view.scale, scale, 1e-12);
    EXPECT_FALSE(typedFieldOpen);

    stopHeadlessDesigner();
    startDesigner();
    loopLeft(100, 100);
    scale = view.scale;
    loopKey('-', 12);
    EXPECT_TRUE(typedFieldOpen);
    loopKey('+', 13);
    EXPECT_STREQ(typedFieldText, "-+");
    EXPECT_EQ(view.scale, scale);
}

// The field and the readout stand beside the pointer; taken off, the pixels under them are
// as before.
TEST(TypedField, TheFieldAndReadoutAreDrawnBesideThePointerAndGoAgain)
{
    startDesigner();
    englishUi = true;
    loopLeft(100, 100);
    loopMove(300, 100);
    std::vector<PlanText> shown = typedOverlayShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "200.000 m <0.0");
    EXPECT_EQ(shown[0].x, 312);
    EXPECT_EQ(shown[0].y, 112);
    typeText("12.5");
    shown = typedOverlayShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "12.5_");
    EXPECT_TRUE(shown[1].boxed);
    EXPECT_GT(countColour(300, 110, 519, 160, 1), 0); // the field's box
    loopKey(27, 1);
    EXPECT_EQ(countColour(300, 110, 519, 160, 1), 0);
    loopMove(100, 300);                                // the band turns south
    EXPECT_EQ(typedOverlayShown()[0].text, "200.000 m <270.0");
    // Off in Modify: the readout's pixels are gone, the plan under them whole.
    loopUndo();                                        // the first corner goes: the rectangle starts afresh
    drawTestRectangle();
    loopMove(450, 450);
    ASSERT_EQ(editMode, Modify);
    ASSERT_TRUE(samePoints(cornersOf(), rectangle));
    EXPECT_TRUE(typedOverlayShown().empty());
    EXPECT_EQ(countColour(0, 0, 519, 479, 11), 0);     // no readout cyan left anywhere
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
    EXPECT_TRUE(colourAlong(100, 300, 300, 300, 15));
}

// The readout gives the moving corner's position as x,y would type it (y up), and the picked
// edge's slope as it follows the pointer, in the designer's unit.
TEST(TypedField, TheReadoutFollowsTheCornerAndTheSlope)
{
    solvedRectangle();
    englishUi = true;
    designUnit = UnitCentimetre;                       // a world unit is a metre: 100 cm
    loopLeft(300, 300);
    loopMove(320, 310);
    EXPECT_STREQ(typedReadoutText(), "32000.0, -31000.0 cm");
    loopKey(27, 1);                                    // the move cancelled: no readout in Modify
    loopMove(200, 200);
    EXPECT_STREQ(typedReadoutText(), "");
    loopRight(200, 103);
    ASSERT_EQ(editMode, SettingSlope);
    loopMove(200, 143);                                // 40 pixels inwards: 5 degrees steeper
    EXPECT_STREQ(typedReadoutText(), "slope 50.0 deg");
    englishUi = false;
    EXPECT_STREQ(typedReadoutText(), "sklon 50.0 st.");
    designUnit = UnitMetre;
}

// A designer that stands still draws nothing: the readout, the open field and the labels are
// not drawn again while nothing changed, so the idle pass still sleeps.
TEST(TypedField, NothingIsDrawnAgainWhileNothingChanges)
{
    startDesigner();
    loopLeft(100, 100);
    loopMove(300, 100);
    typeText("12");
    loopKey('m', 50);                                  // a character in the open field, not the labels
    EXPECT_STREQ(typedFieldText, "12m");
    loopMove(300, 100);
    loopMove(300, 100);
    uint32_t before = frameVersion();
    for (int i = 0; i < 5; ++i) loopMove(300, 100);
    EXPECT_EQ(frameVersion(), before);
    loopKey(27, 1);
    loopUndo();                                        // the first corner goes too: a fresh start
    drawTestRectangle();
    loopMove(200, 200);                                // the pass that solves it
    ASSERT_EQ(editMode, Modify);
    loopKey('m', 50);
    ASSERT_TRUE(dimensionLabelsOn);
    ASSERT_EQ(typedOverlayShown().size(), 4u);
    loopMove(450, 450);
    loopMove(450, 450);
    before = frameVersion();
    for (int i = 0; i < 5; ++i) loopMove(450, 450);
    EXPECT_EQ(frameVersion(), before);
}

// The key table drawn over a readout is the key table as it is drawn with none: taking the
// readout off touches none of the table's letters, even those in the readout's colour.
TEST(TypedField, TheKeyTableOverTheReadoutIsLeftWhole)
{
    auto tableShown = [](int x, int y) {
        startDesigner();
        loopLeft(100, 100);
        loopMove(x, y);                                // (600, 300) is outside the drawing area: no readout
        EXPECT_EQ(typedOverlayShown().size(), x < 520 ? 1u : 0u);
        loopKey(0, 59);                                // F1
        EXPECT_TRUE(keyTableShown);
        std::vector<uint8_t> area;
        for (int py = 0; py < 480; ++py)
            for (int px = 0; px < 520; ++px) area.push_back(static_cast<uint8_t>(screenColour(px, py)));
        closeKeyTable();                               // the next start finds no table up
        stopHeadlessDesigner();
        return area;
    };
    std::vector<uint8_t> withoutReadout = tableShown(600, 300);
    for (int y = 20; y < 460; y += 4) {
        std::vector<uint8_t> overReadout = tableShown(260, y);
        size_t differing = 0;
        for (size_t i = 0; i < overReadout.size(); ++i) differing += overReadout[i] != withoutReadout[i];
        EXPECT_EQ(differing, 0u) << "readout at y " << y;
    }
}

//----------------------------------------------------------------------------------
// G and M
//----------------------------------------------------------------------------------
// G makes the edge under the pointer a gable and back to the slope it had (not the default),
// each a change that Undo takes back; the roof follows each time.
TEST(GableKey, TogglesAGableAndBackWithUndo)
{
    solvedRectangle();
    loopRight(200, 103);
    typeLine("30");                                    // the top edge at 30 degrees
    ASSERT_NEAR(radToDeg(edgeAt(0)->slope), 30.0, 1e-9);
    loopMove(200, 104);
    loopKey('g', 34);
    EXPECT_TRUE(slopeIsGable(edgeAt(0)->slope));
    EXPECT_EQ(editMode, Modify);
    const RoofModel &gabled = buildDesignerRoofModel();
    ASSERT_TRUE(gabled.built);
    EXPECT_FALSE(gabled.walls.empty());                // a gable's wall stands on the top edge
    loopKey('G', 34);
    EXPECT_NEAR(radToDeg(edgeAt(0)->slope), 30.0, 1e-9);
    EXPECT_TRUE(buildDesignerRoofModel().walls.empty());
    loopUndo();
    loopMove(200, 200);
    EXPECT_TRUE(slopeIsGable(edgeAt(0)->slope));
    loopUndo();
    loopMove(200, 201);
    EXPECT_NEAR(radToDeg(edgeAt(0)->slope), 30.0, 1e-9);
    loopMove(200, 104);
    loopKey('G', 34);                                  // the memory outlived the undo
    loopKey('G', 34);
    EXPECT_NEAR(radToDeg(edgeAt(0)->slope), 30.0, 1e-9);
}

TEST(GableKey, NoEdgeWithinReachIsRefusedAndSaid)
{
    solvedRectangle();
    englishUi = true;
    int bells = bellsRung;
    loopMove(200, 200);                                // 100 pixels from every edge
    loopKey('G', 34);
    EXPECT_GT(bellsRung, bells);
    EXPECT_EQ(std::string(messageText()), "No edge under the pointer");
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) EXPECT_NEAR(radToDeg(e->slope), 45.0, 1e-9);
}

// M puts a label of its length beside every edge, outside the outline, and takes them off
// again leaving the plan as it was.
TEST(DimensionLabels, MTogglesTheEdgeLengths)
{
    solvedRectangle();
    metresPerWorldUnit = 0.05;                         // 200 world units are 10 m
    int before = countColour(0, 0, 519, 479, 14);
    loopKey('m', 50);
    ASSERT_TRUE(dimensionLabelsOn);
    std::vector<PlanText> labels = typedOverlayShown();
    ASSERT_EQ(labels.size(), 4u);
    for (const PlanText &l : labels) EXPECT_EQ(l.text, "10.00");
    EXPECT_LT(labels[0].y + 5, 100);                   // the top edge's label above it
    EXPECT_GT(labels[2].y, 300);                       // the bottom edge's below it
    EXPECT_GT(countColour(150, 80, 250, 99, 14), 0);   // drawn in yellow above the top edge
    EXPECT_GT(countColour(301, 150, 360, 250, 14), 0); // and right of the right edge
    loopKey('m', 50);
    EXPECT_FALSE(dimensionLabelsOn);
    EXPECT_TRUE(typedOverlayShown().empty());
    EXPECT_EQ(countColour(0, 0, 519, 479, 14), before);
    EXPECT_TRUE(colourAlong(100, 100, 300, 100, 15));
    metresPerWorldUnit = 1.0;
}

} // namespace
