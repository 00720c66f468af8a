// line_clip_test.cpp: lines that cross the clip rectangle light exactly the pixels of the
// plain walk, which visits every pixel from end to end and clips each one by itself.
//
// Index
//   - The plain walk: the oracle, on a picture of its own
//   - Lines across the clip rectangle's sides and corners, long and far, thick and thin
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "screen_fixture.h"

namespace {

//----------------------------------------------------------------------------------
// The plain walk
//----------------------------------------------------------------------------------
// The clip rectangle (absolute, inclusive) and the viewport origin of one drawing.
struct Clip {
    int x1, y1, x2, y2;
    int viewX, viewY;
};

// One picture of the screen's size, drawn by the oracle.
struct Picture {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(screenWidth) * screenHeight, 0);
    uint32_t changes = 0;                              // pixels that changed colour
};

void plotPlain(Picture &pic, const Clip &c, int64_t x, int64_t y, int colour)
{
    x += c.viewX;
    y += c.viewY;
    if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
    uint8_t &p = pic.pixels[size_t(y) * screenWidth + size_t(x)];
    if (p != colour) {
        p = uint8_t(colour);
        ++pic.changes;
    }
}

// Lines far outside are first cut to the +-8192 box and their ends rounded; the walk then takes
// every pixel of the line, both ends included, widened across its main direction when thick.
void walkPlain(Picture &pic, const Clip &c, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, bool thick)
{
    const int64_t nearLimit = 8192;
    if (std::llabs(x1) > nearLimit || std::llabs(y1) > nearLimit || std::llabs(x2) > nearLimit ||
        std::llabs(y2) > nearLimit) {
        double fx1 = double(x1), fy1 = double(y1), fx2 = double(x2), fy2 = double(y2);
        double t0 = 0.0, t1 = 1.0, dx = fx2 - fx1, dy = fy2 - fy1, lo = -double(nearLimit), hi = double(nearLimit);
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {fx1 - lo, hi - fx1, fy1 - lo, hi - fy1};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0) return;
                continue;
            }
            double t = q[i] / p[i];
            if (p[i] < 0.0) { if (t > t0) t0 = t; }
            else if (t < t1) t1 = t;
        }
        if (t0 > t1) return;
        x1 = int64_t(std::floor(fx1 + t0 * dx + 0.5));
        y1 = int64_t(std::floor(fy1 + t0 * dy + 0.5));
        x2 = int64_t(std::floor(fx1 + t1 * dx + 0.5));
        y2 = int64_t(std::floor(fy1 + t1 * dy + 0.5));
    }
    int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool mostlyX = dx >= dy;
    int64_t err = dx - dy;
    for (;;) {
        plotPlain(pic, c, x1, y1, colour);
        if (thick) {
            plotPlain(pic, c, mostlyX ? x1 : x1 - 1, mostlyX ? y1 - 1 : y1, colour);
            plotPlain(pic, c, mostlyX ? x1 : x1 + 1, mostlyX ? y1 + 1 : y1, colour);
        }
        if (x1 == x2 && y1 == y2) break;
        int64_t e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x1 += sx; }
        if (e2 < dx) { err += dx; y1 += sy; }
    }
}

struct Line {
    int64_t x1, y1, x2, y2;
};

// Draws each line with the screen's own walk and with the oracle, and compares the pictures
// pixel by pixel and the count of changed pixels.
void expectSamePixels(const Clip &c, const std::vector<Line> &lines, bool thick)
{
    gfxSetViewport(0, 0, screenWidth - 1, screenHeight - 1, true);
    gfxClearViewport();
    gfxSetViewport(c.x1, c.y1, c.x2, c.y2, true);      // the clip rectangle, its origin at the viewport
    ASSERT_EQ(c.viewX, c.x1);
    ASSERT_EQ(c.viewY, c.y1);
    gfxSetLineThickness(thick ? 3 : 1);
    Picture pic;
    uint32_t before = gfxFrameVersion();
    int colour = 1;
    for (const Line &l : lines) {
        colour = colour % 15 + 1;                      // neighbours in other colours: overdraw shows
        gfxSetColor(colour);
        gfxLine(int(l.x1), int(l.y1), int(l.x2), int(l.y2));
        walkPlain(pic, c, l.x1, l.y1, l.x2, l.y2, colour, thick);
    }
    EXPECT_EQ(gfxFrameVersion() - before, pic.changes) << "thick " << thick;
    const uint8_t *frame = gfxFramebuffer();
    int wrong = 0;
    for (int i = 0; i < screenWidth * screenHeight && wrong < 5; ++i)
        if (frame[i] != pic.pixels[size_t(i)]) {
            ++wrong;
            ADD_FAILURE() << "pixel " << i % screenWidth << "," << i / screenWidth << ": " << int(frame[i])
                          << " against " << int(pic.pixels[size_t(i)]) << " (thick " << thick << ")";
        }
}

//----------------------------------------------------------------------------------
// Lines across the clip rectangle
//----------------------------------------------------------------------------------
using LineClip = ScreenTest;

// Every line of the table one by one, thin and thick: the ones that run through a corner of the
// clip rectangle, graze a side by one pixel, start and end inside, outside or on a side, in
// all eight directions; long ones from thousands of pixels away and far ones cut first.
TEST_F(LineClip, TableOfLinesAcrossSidesAndCorners)
{
    const Clip c = {100, 60, 419, 299, 100, 60};       // relative (0, 0)-(319, 239)
    const std::vector<Line> table = {
        {-50, -50, 400, 300},     {400, 300, -50, -50},     {-1, -1, 320, 240},       // through both corners
        {-30, 250, 350, -10},     {319, -1, -1, 239},       {-5, 0, 324, 0},          // the other diagonal, a top row
        {-1, -100, -1, 400},      {320, -100, 320, 400},    {-2, -100, -2, 400},      // just outside left and right
        {0, -100, 0, 400},        {319, 400, 319, -100},    {-100, 240, 500, 240},    // on the sides, just below
        {-100, 239, 500, 239},    {-100, -1, 500, -1},      {10, 10, 300, 200},       // bottom row, above, inside
        {-4000, 120, 4000, 121},  {160, -4000, 161, 4000},  {-4000, -3000, 4000, 3000},
        {-3000, 7000, 3500, -7900}, {5000, 5000, 5000, -5000}, {-8192, 8192, 8192, -8192},
        {-8191, -8192, 8192, 8190}, {6000, 239, -6000, 240}, {-200, 100, -10, 150},   // long, one pixel off, outside left
        {330, 100, 600, 200},     {100, -300, 120, -2},     {100, 600, 120, 241},     // outside right, above, below
        {-1, 120, 320, 120},      {-7, 3, 2, -6},           {317, 243, 326, 234},     // across corners by a hair
        {160, 120, 160, 120},     {-1, -1, -1, -1},         {320, 240, 320, 240},     // points in and out
        {0, 0, 319, 239},         {319, 0, 0, 239},         {-9000, 120, 9000, 119},  // corner to corner, far both ways
        {-20000, -15000, 20000, 15010}, {2000000, 1, -2000000, 3}, {150, -9000, 170, 9000},
        {-10, 241, 330, 238},     {-10, -2, 330, 1},        {-2, -10, 1, 250},        // graze a side, thick reaches in
        {321, -10, 318, 250},     {-100, -50, 100, 50},     {50, 100, -50, 200},
    };
    for (bool thick : {false, true}) expectSamePixels(c, table, thick);
}

// Seeded random lines with ends near the clip rectangle, thousands of pixels off and beyond the
// far limit, under a viewport whose origin is not the screen's.
TEST_F(LineClip, SeededRandomLinesMatchThePlainWalk)
{
    const Clip c = {37, 21, 518, 470, 37, 21};
    std::mt19937 rng(20261225);
    auto near = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
    const int64_t reaches[] = {40, 600, 6000, 12000, 300000};
    for (int64_t reach : reaches) {
        std::vector<Line> lines;
        for (int i = 0; i < 300; ++i)
            lines.push_back({near(-reach, 481 + reach), near(-reach, 449 + reach), near(-reach, 481 + reach),
                             near(-reach, 449 + reach)});
        for (bool thick : {false, true}) expectSamePixels(c, lines, thick);
    }
}

} // namespace
