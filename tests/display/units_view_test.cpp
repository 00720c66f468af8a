// units_view_test.cpp: the view at house scale: the start-up view, the wheel zooming about the
// pointer, the middle button's drag, Home fitting the outline, the plan kept clear of the 3D
// inset, the scale bar and the panel's Krok row, and numbers that never clip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/czech_text.h"
#include "display/grid_dots.h"
#include "display/scale_bar.h"
#include "display/status_panel.h"
#include "display/view.h"
#include "display/view3d.h"
#include "display/view_fit.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "tests/support/designer_harness.h"

namespace {

const uint8_t scanHome = 71;

// Every corner of the outline, mapped to the screen.
std::vector<Point2> screenCorners()
{
    std::vector<Point2> out;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double sx, sy;
        worldToScreen(e->line.start.x, e->line.start.y, sx, sy);
        out.push_back({sx, sy});
    }
    return out;
}

void rectangle(double x1, double y1, double x2, double y2)
{
    startChain();
    addChainPoint(x1, y1, 0.785398);
    addChainPoint(x2, y1, 0.785398);
    addChainPoint(x2, y2, 0.785398);
    addChainPoint(x1, y2, 0.785398);
    closeChain();
}

//----------------------------------------------------------------------------------
// The start-up view
//----------------------------------------------------------------------------------
// 20 pixels to the metre: a 12 x 9 m house is 240 x 180 pixels, near half the drawing area's
// width, with room around it; a drawing in centimetres shows as large.
TEST(StartUpView, AHouseFillsAGoodPartOfTheDrawingArea)
{
    startHeadlessDesigner();
    typeKeys("r");
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.scale, 20.0);
    rectangle(2, 3, 14, 12);
    double x1, y1, x2, y2;
    worldToScreen(2, 3, x1, y1);
    worldToScreen(14, 12, x2, y2);
    EXPECT_GE((x2 - x1) / 520.0, 0.4);
    EXPECT_GE((y2 - y1) / 480.0, 0.35);
    EXPECT_LE(x2, 519.0);
    EXPECT_LE(y2, 479.0);
    metresPerWorldUnit = 0.01;
    resetView();
    EXPECT_DOUBLE_EQ(view.scale, 0.2);                 // 20 pixels to the metre in centimetres too
    metresPerWorldUnit = 1.0;
}

//----------------------------------------------------------------------------------
// The wheel
//----------------------------------------------------------------------------------
// A wheel step over the plan zooms by one step about the pointer: the world point under it
// stays under it, at any place and over several steps either way.
TEST(Wheel, ZoomsAboutThePointerKeepingTheWorldPointUnderIt)
{
    startHeadlessDesigner();
    resetView();
    struct Case {
        int x, y, steps;
    };
    const Case cases[] = {{123, 77, 1}, {500, 20, -1}, {3, 470, 3}, {260, 240, -2}, {77, 301, 5}};
    for (const Case &c : cases) {
        runPasses(1);
        double wx, wy;
        ViewTransform before = view;
        wx = (c.x + 0.5 - view.originX) / view.scale;  // the pixel's middle in the world
        wy = (c.y + 0.5 - view.originY) / view.scale;
        wheelAt(c.steps, c.x, c.y);
        runPasses(1);
        EXPECT_NEAR(view.scale, before.scale * std::pow(1.1, c.steps), 1e-9 * view.scale) << c.x;
        double sx, sy;
        worldToScreen(wx, wy, sx, sy);
        EXPECT_NEAR(sx, c.x + 0.5, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(sy, c.y + 0.5, 1e-9) << c.x << "," << c.y;
    }
}

TEST(Wheel, OverThePanelOrTheInsetTheWheelLeavesThePlanAndInFull3dItZoomsThe3dView)
{
    startHeadlessDesigner();
    chainSquare();
    ViewTransform before = view;
    wheelAt(2, 600, 300);                              // over the panel
    runPasses(1);
    EXPECT_EQ(view.scale, before.scale);
    typeKeys("w");                                     // the inset
    runPasses(1);
    before = view;
    wheelAt(1, 400, 400);
    runPasses(1);
    EXPECT_EQ(view.scale, before.scale);
    typeKeys("w");                                     // full 3D
    runPasses(1);
    int steps = camera3d.zoomSteps;
    wheelAt(2, 200, 200);
    runPasses(1);
    EXPECT_EQ(camera3d.zoomSteps, steps + 2);
    EXPECT_EQ(view.scale, before.scale);
}

//----------------------------------------------------------------------------------
// The middle button
//----------------------------------------------------------------------------------
// Held down, the middle button drags the plan with the pointer; the drag ends where it comes
// up. One that begins over the panel moves nothing.
TEST(MiddleButton, DragsThePlanWithThePointer)
{
    startHeadlessDesigner();
    chainSquare();
    pressAt(2, 100, 100);
    runPasses(1);
    moveTo(150, 130);
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.originX, 50.0);
    EXPECT_DOUBLE_EQ(view.originY, 30.0);
    EXPECT_EQ(pixelAt(150, 200), 15);                  // the square's left edge went with it
    releaseAt(2, 170, 90);
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.originX, 70.0);
    EXPECT_DOUBLE_EQ(view.originY, -10.0);
    moveTo(300, 300);                                  // released: the plan stays
    runPasses(2);
    EXPECT_DOUBLE_EQ(view.originX, 70.0);
    EXPECT_EQ(outline.count, 4);                       // and nothing was drawn or picked
    EXPECT_EQ(editMode, Drawing);

    pressAt(2, 600, 300);                              // begun over the panel
    runPasses(1);
    moveTo(100, 100);
    runPasses(1);
    releaseAt(2, 100, 100);
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.originX, 70.0);
}

//----------------------------------------------------------------------------------
// Home and the inset
//----------------------------------------------------------------------------------
// Home brings the whole outline into the drawing area, as large as fits with a margin; with
// the inset shown, into the part it leaves. Without an outline it is the start-up view.
TEST(HomeKey, FitsTheOutlineIntoThePlansFreeArea)
{
    startHeadlessDesigner();
    pressExtended(scanHome);
    runPasses(1);
    EXPECT_DOUBLE_EQ(view.scale, startUpView().scale);
    rectangle(5000, -3000, 5040, -2990);               // 40 x 10, far out of view
    pressExtended(scanHome);
    runPasses(1);
    EXPECT_NEAR(view.scale, 0.9 * 519.0 / 40.0, 1e-9);
    for (const Point2 &p : screenCorners()) {
        EXPECT_GE(p.x, 0.0);
        EXPECT_LE(p.x, 519.0);
        EXPECT_GE(p.y, 0.0);
        EXPECT_LE(p.y, 479.0);
    }
    EXPECT_GT(countColour(0, 0, 519, 479, 15), 900);   // drawn where it now lies
    typeKeys("w");
    runPasses(1);
    pressExtended(scanHome);
    runPasses(1);
    for (const Point2 &p : screenCorners()) EXPECT_TRUE(p.x < insetLeft || p.y < insetTop) << p.x << "," << p.y;
    // An outline of the top part's own shape: fitted there, it keeps clear of the message
    // line's first row too (it stood at y = 12, under the line, before).
    clearAll();
    rectangle(0, 0, 52, 24);
    pressExtended(scanHome);
    runPasses(1);
    for (const Point2 &p : screenCorners()) {
        EXPECT_LT(p.y, insetTop) << p.x << "," << p.y;
        EXPECT_GE(p.y, 20.0) << p.x << "," << p.y;
    }
}

// The inset takes the lower-right quarter: an outline under it moves into the part left over
// (the larger one for its shape), so every corner can still be seen and picked; back in the
// plan alone, the view is as it was.
TEST(InsetRoom, ThePlanMovesClearOfTheInsetAndBack)
{
    struct Case {
        double x1, y1, x2, y2;                         // pixel view: world = screen
        bool moves;
    };
    const Case cases[] = {
        {100, 100, 300, 300, true},                    // the square crosses into the inset
        {300, 260, 500, 460, true},                    // wholly under it
        {20, 20, 240, 460, false},                     // left of it: nothing moves
        {20, 20, 500, 220, false},                     // above it
        {10, 300, 500, 320, true},                     // a long strip through it
    };
    for (const Case &c : cases) {
        startHeadlessDesigner();
        rectangle(c.x1, c.y1, c.x2, c.y2);
        editMode = Closed;
        runPasses(1);
        ViewTransform plan = view;
        typeKeys("w");
        runPasses(1);
        ASSERT_EQ(view3dState, PlanWithInset);
        EXPECT_EQ(view.originX != plan.originX || view.scale != plan.scale, c.moves) << c.x1 << "," << c.y1;
        for (const Point2 &p : screenCorners()) {
            EXPECT_FALSE(pointOn3dView(static_cast<int>(p.x), static_cast<int>(p.y))) << p.x << "," << p.y;
            EXPECT_GE(p.x, 0.0);
            EXPECT_GE(p.y, 0.0);
        }
        typeKeys("w");
        runPasses(1);
        typeKeys("w");                                 // full 3D, then the plan alone
        runPasses(1);
        EXPECT_EQ(view.originX, plan.originX);
        EXPECT_EQ(view.scale, plan.scale);
        stopHeadlessDesigner();
        view3dState = PlanOnly;
    }
}

//----------------------------------------------------------------------------------
// The scale bar and the Krok row
//----------------------------------------------------------------------------------
TEST(ScaleBar, ARoundLengthOfAtMost120PixelsInTheDesignersUnit)
{
    struct Case {
        double pixelsPerMetre, metres;
    };
    const Case cases[] = {{20.0, 5.0}, {1.0, 100.0}, {24.0, 5.0}, {25.0, 2.0}, {1000.0, 0.1}, {0.001, 100000.0}};
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(scaleBarMetres(c.pixelsPerMetre), c.metres) << c.pixelsPerMetre;

    startHeadlessDesigner();
    resetView();
    redrawAll();
    int lit = countColour(0, scaleBarRow, 519, scaleBarRow, scaleBarColour);
    EXPECT_EQ(lit, 101);                               // 5 m at 20 pixels to the metre, both ends
    EXPECT_EQ(pixelAt(scaleBarLeft + 100, scaleBarRow - 4), scaleBarColour); // the end ticks
    struct Unit {
        uint8_t unit;
        const char *label;
    };
    for (const Unit &u : {Unit{UnitMetre, "5 m"}, Unit{UnitCentimetre, "500 cm"}, Unit{UnitMillimetre, "5000 mm"}}) {
        designUnit = u.unit;
        EXPECT_EQ(lengthInUnitText(5.0), u.label);
    }
    designUnit = UnitMetre;
}

// A rubber band erased where it ran over the scale bar gives the bar back whole.
TEST(ScaleBar, ComesBackAfterABandIsErasedOverIt)
{
    startHeadlessDesigner();
    resetView();
    redrawAll();
    ASSERT_EQ(countColour(0, scaleBarRow, 519, scaleBarRow, scaleBarColour), 101);
    LineSeg band = {};
    band.start = {0.5, 460.0 / 20.0};                  // (10, 460) to (160, 478): across the bar
    band.end = {8.0, 478.0 / 20.0};
    drawSegment(band, 10);
    EXPECT_LT(countColour(0, scaleBarRow, 519, scaleBarRow, scaleBarColour), 101);
    eraseAndRedrawOutline(band, true);
    EXPECT_EQ(countColour(0, scaleBarRow, 519, scaleBarRow, scaleBarColour), 101);
    EXPECT_EQ(countColour(0, 440, 519, 479, 10), 0);   // and no band left
}

// The activity row shows the Krok grid's step in the designer's unit while nothing is under
// way; J changes its unit at once, the zoom its length.
TEST(KrokRow, ThePanelShowsTheStepInTheDesignersUnit)
{
    startHeadlessDesigner();
    resetView();
    runPasses(1);
    EXPECT_EQ(gridStepCaption(false), "Krok 0.5 m");
    auto rowShowsText = [](const char *text) {
        std::vector<uint8_t> before(gfxFramebuffer(), gfxFramebuffer() + screenWidth * screenHeight);
        int top = 23 * (rowHeight + 1);
        int lit = countColour(525, top + 3, 639, top + rowHeight + 2, 7) + countColour(525, top + 3, 639, top + rowHeight + 2, 15);
        drawPanelField(23, text, "", 7, 0);            // the row drawn again with that text: no change when it shows it
        bool same = std::equal(before.begin(), before.end(), gfxFramebuffer());
        return lit > 0 && same;
    };
    EXPECT_TRUE(rowShowsText("Krok 0.5 m"));
    typeKeys("j");
    runPasses(1);
    EXPECT_EQ(gridStepCaption(false), "Krok 50 cm");
    EXPECT_TRUE(rowShowsText("Krok 50 cm"));
    typeKeys("+");
    runPasses(1);
    typeKeys("+");
    runPasses(1);
    EXPECT_EQ(gridStepCaption(true), "Step 50 cm");    // 24.2 pixels to the metre: still half a metre
    for (int i = 0; i < 8; ++i) {
        typeKeys("-");
        runPasses(1);
    }
    EXPECT_EQ(gridStepCaption(false), "Krok 100 cm");  // 11.3 pixels to the metre: 50 cm would be 5.6 apart
    EXPECT_TRUE(rowShowsText("Krok 100 cm"));
    designUnit = UnitMetre;
}

//----------------------------------------------------------------------------------
// Numbers that never clip
//----------------------------------------------------------------------------------
TEST(PanelNumbers, WideCountsEndAtThePanelsEdgeWhole)
{
    for (int count : {4000, 12345}) {
        startHeadlessDesigner();
        for (int i = 0; i < count; ++i) addEdgeFromPoints(i, 0, i + 1, 0, 0.785);
        refreshPanel(false);
        std::string text = std::to_string(count);
        gfxSetTextStyle(textFont, 0, 1);
        int left = 640 - gfxTextWidth(text.c_str());
        int top = 2 * (rowHeight + 1);
        // Every column the text takes has ink, and the last digit's ink reaches its place.
        int first = -1, last = -1;
        for (int x = 600; x <= 639; ++x)
            if (countColour(x, top + 3, x, top + rowHeight + 2, 15) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_GE(first, left - 1) << count;
        EXPECT_GE(last, 632) << count;
        std::vector<uint8_t> before(gfxFramebuffer(), gfxFramebuffer() + screenWidth * screenHeight);
        drawPanelField(2, text.c_str(), "", 15, left - 525); // the whole number drawn at its place: nothing changes
        EXPECT_TRUE(std::equal(before.begin(), before.end(), gfxFramebuffer())) << count;
        stopHeadlessDesigner();
    }
}

} // namespace
