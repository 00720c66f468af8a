// put_image_test.cpp: a picture rendered elsewhere put onto the screen: at its place,
// relative to the viewport and clipped to it, and no change counted when it is already there.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/screen_fixture.h"

struct PutImage : ScreenTest {};

TEST_F(PutImage, LandsAtItsPlaceClippedToTheViewportAndCountsOnlyRealChanges)
{
    std::vector<uint8_t> picture(30 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) picture[static_cast<size_t>(y * 30 + x)] = static_cast<uint8_t>((x + y) % 15 + 1);
    gfxSetViewport(0, 0, 519, 479, true);
    gfxPutImage(500, 470, 30, 20, picture.data());     // runs over the viewport's right and bottom edges
    EXPECT_EQ(pixel(500, 470), 1);
    EXPECT_EQ(pixel(519, 479), (19 + 9) % 15 + 1);
    EXPECT_EQ(pixel(520, 470), 0);                     // beyond the viewport: untouched
    EXPECT_EQ(countColour(0), screenWidth * screenHeight - 20 * 10);

    uint32_t version = gfxFrameVersion();
    gfxPutImage(500, 470, 30, 20, picture.data());     // the same again: no change
    EXPECT_EQ(gfxFrameVersion(), version);

    gfxSetViewport(100, 50, 639, 479, true);           // relative to the viewport, left and top cut
    gfxPutImage(-10, -5, 30, 20, picture.data());
    EXPECT_EQ(pixel(100, 50), (10 + 5) % 15 + 1);
    EXPECT_EQ(pixel(99, 50), 0);
    EXPECT_GT(gfxFrameVersion(), version);
    gfxPutImage(0, 0, 0, 5, picture.data());           // nothing to put
    gfxPutImage(0, 0, 5, 5, nullptr);
}
