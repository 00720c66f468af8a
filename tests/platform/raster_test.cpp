// raster_test.cpp: the pixels of each drawing primitive, clipping and the change counter.
#include <gtest/gtest.h>

#include "foundation/fp_env.h"
#include "screen_fixture.h"

using Raster = ScreenTest;

// Uses plain TEST instead of the Raster fixture, whose SetUp would already have opened the screen.
// hlReset therefore has to be called here, so that the open count starts afresh.
TEST(ScreenOpen, ResultCodesAndFallbackAttempts)
{
    hlReset();
    // Makes just one open fail: the first attempt returns non-zero and leaves the screen closed,
    // the second succeeds. The open count of 2 below shows that the failed attempt is counted too.
    hlFailOpen(1);
    EXPECT_NE(gfxOpen(false), 0);
    EXPECT_FALSE(gfxIsOpen());
    EXPECT_EQ(gfxOpen(true), 0);
    EXPECT_TRUE(gfxIsOpen());
    EXPECT_EQ(hlOpenCount(), 2);
    gfxClose();
    EXPECT_FALSE(gfxIsOpen());
    gfxClose();                                        // closing twice is harmless
}

TEST_F(Raster, FreshScreenIsBlackWithFullViewport)
{
    EXPECT_EQ(countColour(0), screenWidth * screenHeight);
    EXPECT_EQ(gfxMaxX(), 639);
    EXPECT_EQ(gfxMaxY(), 479);
    EXPECT_EQ(gfxGetLineSettings().thickness, 1);
}

// An end-inclusive line lights one pixel per step along its longer axis, so its count is max(|dx|,
// |dy|) + 1. For (100,100) to (110,104) that is max(10, 4) + 1 = 11, and a line whose ends
// coincide still lights one pixel.
TEST_F(Raster, LinesIncludeBothEnds)
{
    struct Case { int x1, y1, x2, y2, pixels; } cases[] = {
        {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {5, 5, 5, 5, 1}, {0, 0, 5, 5, 6},
        {30, 40, 30, 30, 11}, {100, 100, 110, 104, 11}, {100, 100, 104, 110, 11},
    };
    for (const Case &c : cases) {
        // Without this the count of colour 14 would include the lines of the earlier cases.
        gfxClearViewport();
        gfxSetColor(14);
        gfxLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pixel(c.x1, c.y1), 14) << c.x1 << "," << c.y1;
        EXPECT_EQ(pixel(c.x2, c.y2), 14) << c.x2 << "," << c.y2;
        EXPECT_EQ(countColour(14), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(Raster, ThickLinesWidenAcrossTheirMainDirection)
{
    gfxSetColor(12);
    gfxSetLineThickness(3);
    gfxLine(10, 20, 30, 20);                           // horizontal: rows 19-21
    for (int x = 10; x <= 30; ++x)
        for (int y = 19; y <= 21; ++y) EXPECT_EQ(pixel(x, y), 12) << x << "," << y;
    EXPECT_EQ(countColour(12), 21 * 3);
    gfxClearViewport();
    gfxLine(50, 10, 50, 30);                           // vertical: columns 49-51
    EXPECT_EQ(countColour(12), 21 * 3);
    EXPECT_EQ(pixel(49, 10), 12);
    EXPECT_EQ(pixel(51, 30), 12);
    gfxClearViewport();
    gfxLine(100, 100, 140, 110);                       // mostly horizontal: three pixels per column
    // Thickness is measured straight down the column, not at right angles to the slope. The centre
    // line stays within rows 100-110, so its widened pixels lie in 99-111 and the scan of 95-115
    // catches any excess.
    for (int x = 100; x <= 140; ++x) {
        int lit = 0;
        for (int y = 95; y <= 115; ++y) lit += pixel(x, y) == 12;
        EXPECT_EQ(lit, 3) << x;
    }
}

TEST_F(Raster, LineSettingsReadAndRestored)
{
    gfxSetLineThickness(3);
    LineSettings saved = gfxGetLineSettings();
    gfxSetLineThickness(1);
    EXPECT_EQ(gfxGetLineSettings().thickness, 1);
    gfxSetLineSettings(saved);
    EXPECT_EQ(gfxGetLineSettings().thickness, 3);
}

// The viewport covers columns 100-199, so local x = 0 is absolute 100. The line from -50 to 500
// spans absolute 50 to 600: clipped it keeps 100 pixels, unclipped it keeps them all. Turning
// clipping off leaves the origin where it was, hence row 20 landing on 70.
TEST_F(Raster, ViewportMakesCoordinatesRelativeAndClips)
{
    gfxSetViewport(100, 50, 199, 149, true);
    gfxSetColor(15);
    gfxLine(0, 0, 10, 0);
    EXPECT_EQ(pixel(100, 50), 15);
    EXPECT_EQ(pixel(110, 50), 15);
    EXPECT_EQ(gfxGetPixel(10, 0), 15);                 // reads are relative too
    gfxClearViewport();
    EXPECT_EQ(countColour(15), 0);
    gfxLine(-50, 10, 500, 10);                         // cut at both viewport edges
    EXPECT_EQ(countColour(15), 100);
    EXPECT_EQ(pixel(100, 60), 15);
    EXPECT_EQ(pixel(199, 60), 15);
    EXPECT_EQ(pixel(99, 60), 0);
    EXPECT_EQ(pixel(200, 60), 0);
    gfxSetViewport(100, 50, 199, 149, false);          // no clipping: the screen edge only
    gfxLine(-50, 20, 500, 20);
    EXPECT_EQ(pixel(50, 70), 15);
    EXPECT_EQ(pixel(600, 70), 15);
    EXPECT_EQ(pixel(601, 70), 0);
}

TEST_F(Raster, DrawingAreaEdgeAt519)
{
    gfxSetViewport(0, 0, 519, 479, true);
    gfxSetColor(10);
    gfxSetLineThickness(3);
    // At thickness 3 the line needs columns 518-520; the last must be clipped away although the
    // line's own column is inside.
    gfxLine(519, 0, 519, 479);                         // its right neighbour column lies outside
    EXPECT_EQ(pixel(518, 100), 10);
    EXPECT_EQ(pixel(519, 100), 10);
    EXPECT_EQ(pixel(520, 100), 0);
    gfxSetFillSolid(9);
    gfxBar(510, 470, 600, 600);
    EXPECT_EQ(pixel(519, 479), 9);
    EXPECT_EQ(pixel(520, 479), 0);
}

TEST_F(Raster, ClearViewportTouchesOnlyTheViewport)
{
    gfxSetFillSolid(3);
    gfxBar(0, 0, 639, 479);
    gfxSetViewport(0, 0, 519, 479, true);
    gfxClearViewport();
    EXPECT_EQ(pixel(519, 479), 0);
    EXPECT_EQ(pixel(520, 0), 3);
    // Columns 520-639 lie right of the viewport: 120 of them, each 480 rows high, keep the bar's
    // colour.
    EXPECT_EQ(countColour(3), 120 * 480);
}

// The ends lie so far apart that their difference, 4000000000 in the first line, does not fit a
// 32-bit int. Clipping must still hit the exact pixels, without walking the whole length.
TEST_F(Raster, FarLinesAreClippedQuicklyAndExactlyOnScreen)
{
    gfxSetColor(7);
    gfxLine(-2000000000, 5, 2000000000, 5);
    EXPECT_EQ(countColour(7), 640);
    gfxClearViewport();
    // The lowest int is written as -2147483647 - 1 because 2147483648 is no int literal. Both axes
    // cover the same range, so the line is x = y and leaves the screen at the bottom row, after
    // 480 pixels.
    gfxLine(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647); // the diagonal through the screen
    EXPECT_EQ(pixel(0, 0), 7);
    EXPECT_EQ(pixel(479, 479), 7);
    EXPECT_EQ(countColour(7), 480);
}

TEST_F(Raster, RectangleCornersInclusiveAndHollow)
{
    gfxSetColor(2);
    gfxRectangle(525, 100, 553, 127);
    EXPECT_EQ(pixel(525, 100), 2);
    EXPECT_EQ(pixel(553, 127), 2);
    EXPECT_EQ(pixel(554, 127), 0);
    EXPECT_EQ(pixel(540, 110), 0);
    // The box is 29 wide and 28 high. The two sides add only 26 each because the corners already
    // belong to the top and bottom rows.
    EXPECT_EQ(countColour(2), 2 * 29 + 2 * 26);
    gfxClearViewport();
    gfxSetLineThickness(3);
    gfxRectangle(20, 20, 40, 30);
    EXPECT_EQ(pixel(19, 19), 2);                       // thick corners fill out
    EXPECT_EQ(pixel(41, 31), 2);
    EXPECT_EQ(pixel(30, 25), 0);
}

TEST_F(Raster, BarFillsInclusiveWithTheFillColourOnly)
{
    gfxSetColor(2);
    gfxSetFillSolid(10);
    gfxBar(527, 102, 551, 125);
    EXPECT_EQ(countColour(10), 25 * 24);
    EXPECT_EQ(countColour(2), 0);                      // no outline
    EXPECT_EQ(pixel(527, 102), 10);
    EXPECT_EQ(pixel(551, 125), 10);
    gfxClearViewport();
    // Swapped corners cover columns 20-30 and rows 35-40, so 11 * 6 = 66 pixels.
    gfxBar(30, 40, 20, 35);                            // corners in either order
    EXPECT_EQ(countColour(10), 11 * 6);
}

TEST_F(Raster, CircleOfRadiusThree)
{
    gfxSetColor(2);
    gfxCircle(537, 193, 3);
    // The map is centred on the circle: expected[3][3] is the pixel (537, 193), so its top left
    // corner is (534, 190).
    const int expected[7][7] = {
        {0, 0, 1, 1, 1, 0, 0}, {0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 1},
        {1, 0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 1, 0, 0},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(pixel(534 + c, 190 + r), expected[r][c] ? 2 : 0) << c << "," << r;
    // The map has 16 lit cells; counting the whole screen also rules out stray pixels outside the
    // 7 by 7 window.
    EXPECT_EQ(countColour(2), 16);
}

TEST_F(Raster, CircleIsRoundAndSymmetric)
{
    gfxSetColor(15);
    gfxCircle(300, 200, 50);
    int x1, y1, x2, y2;
    ASSERT_TRUE(inkBox(15, x1, y1, x2, y2));
    EXPECT_EQ(x1, 250);
    EXPECT_EQ(x2, 350);
    EXPECT_EQ(y1, 150);
    EXPECT_EQ(y2, 250);
    // Comparing each pixel with its left-right mirror and with the one at swapped offsets is
    // enough for all eight octants, since the other symmetries are combinations of these two.
    for (int dy = -50; dy <= 50; ++dy)
        for (int dx = -50; dx <= 50; ++dx) {
            int p = pixel(300 + dx, 200 + dy);
            EXPECT_EQ(p, pixel(300 - dx, 200 + dy));
            EXPECT_EQ(p, pixel(300 + dy, 200 + dx));
        }
}

TEST_F(Raster, FullPieIsAnOutlinedDisc)
{
    gfxSetColor(2);
    gfxSetFillSolid(10);
    gfxFullPie(537, 193, 3);
    EXPECT_EQ(countColour(2), 16);                     // the circle's own outline
    EXPECT_EQ(pixel(537, 193), 10);
    // The radius 3 disc has rows of 3, 5, 7, 7, 7, 5 and 3 pixels, 37 in all, of which 16 are
    // outline.
    EXPECT_EQ(countColour(10), 37 - 16);               // every pixel inside the outline filled
    gfxClearViewport();
    // With outline and fill in one colour, any gap between the two shows up as a pixel that is not
    // 4.
    gfxSetColor(4);
    gfxSetFillSolid(4);
    gfxFullPie(100, 100, 20);
    for (int dy = -19; dy <= 19; ++dy)
        for (int dx = -19; dx <= 19; ++dx)
            if (dx * dx + dy * dy <= 19 * 19) {
                EXPECT_EQ(pixel(100 + dx, 100 + dy), 4) << dx << "," << dy;
            }
    EXPECT_EQ(pixel(121, 100), 0);
}

TEST_F(Raster, PixelReadOutsideTheScreenIsZero)
{
    // The screen is filled first so that a 0 can only come from the bounds check. Without that
    // check x = 640 in row 0 would index the first pixel of row 1, which holds 5.
    gfxSetFillSolid(5);
    gfxBar(0, 0, 639, 479);
    EXPECT_EQ(gfxGetPixel(639, 479), 5);
    EXPECT_EQ(gfxGetPixel(-1, 0), 0);
    EXPECT_EQ(gfxGetPixel(640, 0), 0);
    EXPECT_EQ(gfxGetPixel(0, 480), 0);
}

TEST_F(Raster, FrameVersionGrowsOnlyWithChanges)
{
    gfxSetColor(9);
    uint32_t before = gfxFrameVersion();
    gfxLine(0, 0, 100, 0);
    uint32_t afterLine = gfxFrameVersion();
    EXPECT_GT(afterLine, before);
    gfxLine(0, 0, 100, 0);                             // the same pixels again: no change
    EXPECT_EQ(gfxFrameVersion(), afterLine);
    // The version is compared with afterLine again below, so setting a viewport must not count as
    // a change either.
    gfxSetViewport(0, 0, 519, 479, true);
    gfxLine(600, 10, 630, 10);                         // wholly clipped
    EXPECT_EQ(gfxFrameVersion(), afterLine);
}

TEST_F(Raster, OpeningAgainStartsFresh)
{
    gfxSetColor(3);
    gfxSetViewport(0, 0, 519, 479, true);
    gfxLine(0, 0, 10, 10);
    gfxClose();
    ASSERT_EQ(gfxOpen(false), 0);
    EXPECT_EQ(countColour(0), screenWidth * screenHeight);
    gfxSetColor(3);
    // This line lies wholly right of column 519, so it would vanish if the viewport set before
    // closing had survived.
    gfxLine(600, 0, 610, 0);                           // full screen viewport again
    EXPECT_EQ(pixel(605, 0), 3);
}

// Extreme coordinates and sizes go through each primitive while floating-point traps are armed.
// The traps must still be armed afterwards, so drawing may not pass by switching them off.
TEST_F(Raster, DrawingNeverTrapsWithTheTrapsArmed)
{
    fpTrapsArm();                                      // the designer draws with the traps on
    gfxSetColor(15);
    gfxSetLineThickness(3);
    gfxLine(-2147483647 - 1, 7, 2147483647, 9);
    gfxLine(5, -2147483647 - 1, 5, 2147483647);
    gfxRectangle(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);
    gfxBar(-2147483647 - 1, 100, 2147483647, 101);
    gfxCircle(320, 240, 1 << 21);
    gfxFullPie(2000000000, 240, 5);
    gfxOutText(-2000000000, 10, "Zpet");
    gfxOutText(600, 2000000000, "Zpet");
    EXPECT_TRUE(fpTrapsArmed());
    fpTrapsDisarm();
    // The first line rises from y = 7 to 9 over the whole int range, so at x = 0, its middle, it
    // is at 8. None of the later shapes reaches this pixel.
    EXPECT_EQ(pixel(0, 8), 15);
}
