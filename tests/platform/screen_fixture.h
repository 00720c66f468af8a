// screen_fixture.h: a freshly opened headless screen for the platform tests.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/screen.h"

struct ScreenTest : ::testing::Test {
    void SetUp() override
    {
        hlReset();
        ASSERT_EQ(gfxOpen(false), 0);
    }
    void TearDown() override { gfxClose(); }
};

inline int pixel(int x, int y) { return gfxFramebuffer()[y * screenWidth + x]; } // absolute

inline int countColour(int colour)
{
    int n = 0;
    for (int i = 0; i < screenWidth * screenHeight; ++i) n += gfxFramebuffer()[i] == colour;
    return n;
}

inline std::vector<uint8_t> frameCopy()
{
    return std::vector<uint8_t>(gfxFramebuffer(), gfxFramebuffer() + screenWidth * screenHeight);
}

// The lit box of a colour: false when no pixel has it.
inline bool inkBox(int colour, int &x1, int &y1, int &x2, int &y2)
{
    x1 = y1 = 100000;
    x2 = y2 = -1;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pixel(x, y) == colour) {
                if (x < x1) x1 = x;
                if (x > x2) x2 = x;
                if (y < y1) y1 = y;
                if (y > y2) y2 = y;
            }
    return x2 >= 0;
}
