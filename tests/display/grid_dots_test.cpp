// grid_dots_test.cpp: the Krok grid as dark grey dots under the drawing: shown with step mode
// on when the points stand at least 8 pixels apart, under every line, back after an erase,
// gone with Krok off; and the toggle captions clear of their discs.
#include <gtest/gtest.h>

#include <cmath>

#include "display/buttons.h"
#include "display/czech_text.h"
#include "display/grid_dots.h"
#include "display/view.h"
#include "document/design_units.h"
#include "editor/input.h"
#include "editor/dispatch.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

namespace {

const uint8_t dotColour = 8;

TEST(GridDots, EveryGridPointIsADotWithKrokOn)
{
    startHeadlessDesigner();
    runPasses(1);
    EXPECT_EQ(countColour(0, 0, 519, 479, dotColour), 0);
    typeKeys("k");
    runPasses(1);
    ASSERT_TRUE(stepMode);
    ASSERT_DOUBLE_EQ(gridStep(), 10.0);                // one pixel to the metre: a 10 m grid
    EXPECT_EQ(pixelAt(20, 20), dotColour);
    EXPECT_EQ(pixelAt(510, 470), dotColour);
    EXPECT_EQ(pixelAt(0, 0), dotColour);
    EXPECT_EQ(pixelAt(15, 20), 0);                     // between the points
    EXPECT_EQ(countColour(0, 0, 519, 439, dotColour), 52 * 44); // x 0..510, y 0..430: above the scale bar's corner
    EXPECT_EQ(countColour(520, 0, 639, 479, dotColour), 0); // never over the panel
    typeKeys("k");
    runPasses(1);
    EXPECT_EQ(countColour(0, 0, 519, 479, dotColour), 0);
}

// Zoomed out until the points stand closer than 8 pixels, the grid is not shown; zoomed in, it
// follows the view.
TEST(GridDots, OnlyWhenThePointsStandEightPixelsApart)
{
    startHeadlessDesigner();
    stepMode = true;
    struct Case {
        double scale;
        bool shown;
    };
    const Case cases[] = {{0.8, true}, {0.79, false}, {0.1, false}, {1.0, true}, {2.0, true}}; // 10 m, the widest step
    for (const Case &c : cases) {
        view = {0.0, 0.0, c.scale};
        redrawAll();
        EXPECT_EQ(gridDotsShown(), c.shown) << c.scale;
        EXPECT_EQ(countColour(0, 0, 519, 479, dotColour) > 0, c.shown) << c.scale;
    }
    view = {0.0, 0.0, 2.0};                            // a 5 m grid, 10 pixels apart
    redrawAll();
    EXPECT_EQ(pixelAt(40, 40), dotColour);             // world (20, 20)
    EXPECT_EQ(pixelAt(10, 20), dotColour);             // world (5, 10)
    EXPECT_EQ(pixelAt(15, 20), 0);
}

// The step is the smallest length of 1, 2, 5 times a power of ten, from 1 cm to 10 m, whose
// points stand at least 8 pixels apart, in world units of the drawing (a file in centimetres
// has a hundred of them to the metre); the dots and the snapping both use it.
TEST(GridDots, TheStepFollowsTheZoom)
{
    startHeadlessDesigner();
    struct Case {
        double pixelsPerUnit, metresPerUnit, step;     // the step in world units
    };
    const Case cases[] = {
        {20.0, 1.0, 0.5},   {16.0, 1.0, 0.5},  {15.9, 1.0, 1.0},  {1.0, 1.0, 10.0},  {0.01, 1.0, 10.0},
        {800.0, 1.0, 0.01}, {1e6, 1.0, 0.01},  {160.0, 1.0, 0.05}, {0.2, 0.01, 50.0}, {0.5, 0.001, 20.0},
    };
    for (const Case &c : cases) {
        metresPerWorldUnit = c.metresPerUnit;
        view = {0.0, 0.0, c.pixelsPerUnit};
        EXPECT_NEAR(gridStep(), c.step, 1e-9 * c.step) << c.pixelsPerUnit << " " << c.metresPerUnit;
    }
    // Over a sweep of zooms: never closer than 8 pixels while a smaller step would do, and a
    // 1-2-5 length.
    metresPerWorldUnit = 1.0;
    for (double scale = 0.85; scale < 2000.0; scale *= 1.07) {
        view = {0.0, 0.0, scale};
        double step = gridStep(), pixels = step * scale;
        EXPECT_GE(pixels, gridDotSpacing) << scale;
        double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9) << step;
        double smaller = std::fabs(mantissa - 2) < 1e-9 ? step / 2 : (std::fabs(mantissa - 5) < 1e-9 ? step * 0.4 : step / 2);
        if (step > gridStepLeastMetres + 1e-12) {
            EXPECT_LT(smaller * scale, gridDotSpacing) << scale;
        }
    }
    // Snapping takes the same step: at 20 pixels to the metre, half a metre.
    view = {0.0, 0.0, 20.0};
    stepMode = true;
    moveTo(113, 47);                                   // world (5.65, 2.35)
    runPasses(1);
    EXPECT_DOUBLE_EQ(pointerSnapped.x, 5.5);
    EXPECT_DOUBLE_EQ(pointerSnapped.y, 2.5);
    redrawAll();
    EXPECT_EQ(pixelAt(110, 50), dotColour);            // a dot at (5.5, 2.5)
    EXPECT_EQ(pixelAt(105, 50), 0);
}

// The dots lie under the drawing: an edge over a point stays white, and a band erased from
// over the points gives them back.
TEST(GridDots, UnderTheLinesAndBackAfterAnErase)
{
    startHeadlessDesigner();
    stepMode = true;
    listClear(outline);
    addEdgeFromPoints(100, 100, 300, 100, 0.785398);
    redrawAll();
    EXPECT_EQ(pixelAt(200, 100), 15);
    LineSeg band = {{40, 40}, {40, 200}, 0, 0, 0, 0};
    drawSegment(band, 10);
    EXPECT_EQ(pixelAt(40, 60), 10);
    eraseAndRedrawOutline(band, true);
    EXPECT_EQ(pixelAt(40, 60), dotColour);
    EXPECT_EQ(pixelAt(40, 55), 0);
    EXPECT_EQ(pixelAt(200, 100), 15);
}

// Nothing of the grid is saved or solved: with Krok on, a solve of the same outline gives the
// same roof as with Krok off.
TEST(GridDots, NotPartOfTheRoof)
{
    startHeadlessDesigner();
    chainSquare();
    editMode = Closed;
    runPasses(1);
    int ridgesOff = ridges.count;
    typeKeys("k");
    runPasses(1);
    pressExtended(63);
    runPasses(1);
    EXPECT_EQ(ridges.count, ridgesOff);
    EXPECT_EQ(outline.count, 4);
}

// Every caption of a button with a disc starts right of the disc with room to spare, in both
// languages ("Progress" is the longest).
TEST(ToggleCaptions, ClearOfTheirDiscs)
{
    for (bool english : {false, true}) {
        startHeadlessDesigner(english);
        for (const Button *b : {orthoButton, stepButton, debugButton, progressButton}) {
            int firstInk = 9999, lastInk = -1;
            for (int y = b->y + 2; y <= b->y + b->height - 2; y++)
                for (int x = b->x + 17; x <= b->x + b->width - 2; x++)
                    if (pixelAt(x, y) == 2) {
                        if (x < firstInk) firstInk = x;
                        if (x > lastInk) lastInk = x;
                    }
            ASSERT_GE(lastInk, 0) << b->captionEn;
            EXPECT_GE(firstInk - (b->x + 15), 10) << b->captionEn << " " << english; // the disc's rim is at x + 15
            EXPECT_LE(lastInk, b->x + b->width - 3) << b->captionEn;
            for (int y = b->y + 2; y <= b->y + b->height - 2; y++) // nothing of the text in the disc's columns
                for (int x = b->x + 16; x <= b->x + 17; x++) EXPECT_NE(pixelAt(x, y), 2) << b->captionEn;
        }
        stopHeadlessDesigner();
        englishUi = false;
    }
}

} // namespace
