// raster.cpp: lines, rectangles, bars, circles and discs on the framebuffer.
//
// Index
//   - Lines:      Bresenham with inclusive end points, far lines clipped first, 3-pixel lines,
//                 only the steps that can reach the clip rectangle walked
//   - Rectangles: outline and filled bar
//   - Circles:    midpoint circle, thick circle, the disc of a full pie slice
//
// All coordinates are relative to the viewport and every pixel is clipped to the clip rectangle.
#include <algorithm> // Required for: std::min(), std::max()
#include <cmath>     // Required for: std::floor()
#include <cstdlib>   // Required for: std::llabs()
#include <vector>    // Required for: std::vector

#include "raster_state.h"
#include "screen.h"

//----------------------------------------------------------------------------------
// Lines
//----------------------------------------------------------------------------------
static const int64_t nearLimit = 8192;                 // lines within this box are walked unclipped

// Liang-Barsky: cut the segment to the box [lo, hi] in both axes; false when nothing is left.
static bool clipToBox(double &x1, double &y1, double &x2, double &y2, double lo, double hi)
{
    double t0 = 0.0, t1 = 1.0, dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lo, hi - x1, y1 - lo, hi - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;              // parallel and outside
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) { if (t > t0) t0 = t; }
        else if (t < t1) t1 = t;
    }
    if (t0 > t1) return false;
    double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    return true;
}

// The minor axis's steps after `k` steps along the main one (major >= minor >= 0, major > 0).
// The walk's error term stays in a window one major length wide, so the count is
// ceil((2 k minor - major) / (2 major)), exactly the walk's own.
static int64_t minorSteps(int64_t k, int64_t major, int64_t minor)
{
    int64_t num = 2 * k * minor - major, den = 2 * major;
    return num >= 0 ? (num + den - 1) / den : -(-num / den); // the ceiling for either sign
}

// The first main-axis step whose minor count reaches `j` (major + 1 if none does).
static int64_t firstStepReaching(int64_t j, int64_t major, int64_t minor)
{
    int64_t lo = 0, hi = major + 1;                    // the count only grows along the line
    while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (minorSteps(mid, major, minor) >= j) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// The steps k (0..major) whose coordinate a + s k lies in [lo, hi].
static void stepsWithin(int64_t a, int64_t s, int64_t lo, int64_t hi, int64_t &first, int64_t &last)
{
    first = s > 0 ? lo - a : a - hi;
    last = s > 0 ? hi - a : a - lo;
}

// The pixels of a line from (x1, y1) to (x2, y2), both ends included; `thick` widens it
// across its main direction to 3 pixels. Only the run of steps that can touch the clip
// rectangle is walked, from the walk's own state there, so the pixels are those of the
// whole walk.
static void walkLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, bool thick)
{
    bool far = std::llabs(x1) > nearLimit || std::llabs(y1) > nearLimit || std::llabs(x2) > nearLimit ||
               std::llabs(y2) > nearLimit;
    if (far) {                                         // cut far lines down to a box around the screen
        double fx1 = double(x1), fy1 = double(y1), fx2 = double(x2), fy2 = double(y2);
        if (!clipToBox(fx1, fy1, fx2, fy2, -double(nearLimit), double(nearLimit))) return;
        x1 = int64_t(std::floor(fx1 + 0.5));
        y1 = int64_t(std::floor(fy1 + 0.5));
        x2 = int64_t(std::floor(fx2 + 0.5));
        y2 = int64_t(std::floor(fy2 + 0.5));
    }
    int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool mostlyX = dx >= dy;                           // thick lines widen vertically then
    int64_t major = mostlyX ? dx : dy, minor = mostlyX ? dy : dx;
    int64_t pad = thick ? 1 : 0;                       // the widening reaches one pixel across
    int64_t xLo = clipRect.x1 - viewX, xHi = clipRect.x2 - viewX, yLo = clipRect.y1 - viewY, yHi = clipRect.y2 - viewY;
    int64_t first = 0, last = major;                   // the steps that can touch the clip rectangle
    int64_t left = std::min(x1, x2) - (mostlyX ? 0 : pad), right = std::max(x1, x2) + (mostlyX ? 0 : pad);
    int64_t top = std::min(y1, y2) - (mostlyX ? pad : 0), bottom = std::max(y1, y2) + (mostlyX ? pad : 0);
    if (right < xLo || left > xHi || bottom < yLo || top > yHi) return; // wholly outside
    bool inside = left >= xLo && right <= xHi && top >= yLo && bottom <= yHi; // wholly inside: every step
    if (major > 0 && !inside) {
        int64_t mFirst, mLast, jFirst, jLast;
        if (mostlyX) {
            stepsWithin(x1, sx, xLo, xHi, mFirst, mLast);
            stepsWithin(y1, sy, yLo - pad, yHi + pad, jFirst, jLast);
        } else {
            stepsWithin(y1, sy, yLo, yHi, mFirst, mLast);
            stepsWithin(x1, sx, xLo - pad, xHi + pad, jFirst, jLast);
        }
        if (jLast < 0 || jFirst > minor || mLast < 0 || mFirst > major) return;
        if (mFirst > first) first = mFirst;
        if (mLast < last) last = mLast;
        int64_t kFirst = firstStepReaching(jFirst, major, minor);
        int64_t kLast = firstStepReaching(jLast + 1, major, minor) - 1;
        if (kFirst > first) first = kFirst;
        if (kLast < last) last = kLast;
        if (first > last) return;
    }
    int64_t j = first > 0 ? minorSteps(first, major, minor) : 0; // no step taken yet: none across either
    int64_t err = mostlyX ? dx - dy - first * dy + j * dx : dx - dy + first * dx - j * dy;
    x1 += sx * (mostlyX ? first : j);
    y1 += sy * (mostlyX ? j : first);
    for (int64_t k = first;; ++k) {
        if (thick) {
            if (mostlyX) {
                plotRel(x1, y1 - 1, colour);
                plotRel(x1, y1, colour);
                plotRel(x1, y1 + 1, colour);
            } else {
                plotRel(x1 - 1, y1, colour);
                plotRel(x1, y1, colour);
                plotRel(x1 + 1, y1, colour);
            }
        } else {
            plotRel(x1, y1, colour);
        }
        if (k == last) break;
        int64_t e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x1 += sx; }
        if (e2 < dx) { err += dx; y1 += sy; }
    }
}

void drawThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) { walkLine(x1, y1, x2, y2, colour, false); }

void gfxLine(int x1, int y1, int x2, int y2) { walkLine(x1, y1, x2, y2, drawColour, lineThickness == 3); }

//----------------------------------------------------------------------------------
// Rectangles
//----------------------------------------------------------------------------------
void gfxRectangle(int x1, int y1, int x2, int y2)
{
    int64_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    int64_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    bool thick = lineThickness == 3;
    int64_t reach = thick ? 1 : 0;                     // thick top and bottom edges cover the corners
    walkLine(left - reach, top, right + reach, top, drawColour, thick);
    walkLine(right, top, right, bottom, drawColour, thick);
    walkLine(right + reach, bottom, left - reach, bottom, drawColour, thick);
    walkLine(left, bottom, left, top, drawColour, thick);
}

void gfxBar(int x1, int y1, int x2, int y2)
{
    int64_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    int64_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    int64_t firstRow = top + viewY < clipRect.y1 ? clipRect.y1 - viewY : top;    // skip rows above the clip
    int64_t lastRow = bottom + viewY > clipRect.y2 ? clipRect.y2 - viewY : bottom;
    for (int64_t y = firstRow; y <= lastRow; ++y) spanRel(left, right, y, fillColour);
}

//----------------------------------------------------------------------------------
// Circles
//----------------------------------------------------------------------------------
static const int largestRadius = 1 << 22;              // larger circles are far beyond any view

// True when the square around a circle misses the clip rectangle.
static bool circleOutside(int64_t cx, int64_t cy, int64_t r)
{
    cx += viewX;
    cy += viewY;
    return cx + r < clipRect.x1 || cx - r > clipRect.x2 || cy + r < clipRect.y1 || cy - r > clipRect.y2;
}

// Visit the first octant of the midpoint circle: (x, y) with x >= y >= 0.
template <typename Visit> static void midpointOctant(int64_t r, Visit visit)
{
    int64_t x = r, y = 0, err = 1 - r;
    while (x >= y) {
        visit(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

static void plotCircle(int64_t cx, int64_t cy, int64_t r, int colour, bool thick)
{
    auto dot = [&](int64_t x, int64_t y) {
        plotRel(cx + x, cy + y, colour);
        if (thick) {                                   // a small plus makes the ring 3 pixels wide
            plotRel(cx + x - 1, cy + y, colour);
            plotRel(cx + x + 1, cy + y, colour);
            plotRel(cx + x, cy + y - 1, colour);
            plotRel(cx + x, cy + y + 1, colour);
        }
    };
    midpointOctant(r, [&](int64_t x, int64_t y) {
        dot(x, y);   dot(-x, y);  dot(x, -y);  dot(-x, -y);
        dot(y, x);   dot(-y, x);  dot(y, -x);  dot(-y, -x);
    });
}

void gfxCircle(int x, int y, int radius)
{
    if (radius < 0 || radius > largestRadius || circleOutside(x, y, radius + 1)) return;
    plotCircle(x, y, radius, drawColour, lineThickness == 3);
}

void gfxFullPie(int x, int y, int radius)
{
    if (radius < 0 || radius > largestRadius || circleOutside(x, y, radius + 1)) return;
    std::vector<int64_t> halfWidth(size_t(radius) + 1, 0); // per row offset: the outline's reach
    midpointOctant(radius, [&](int64_t px, int64_t py) {
        if (halfWidth[size_t(py)] < px) halfWidth[size_t(py)] = px;
        if (halfWidth[size_t(px)] < py) halfWidth[size_t(px)] = py;
    });
    for (int64_t dy = -radius; dy <= radius; ++dy) {
        int64_t w = halfWidth[size_t(dy < 0 ? -dy : dy)];
        spanRel(x - w, x + w, y + dy, fillColour);
    }
    plotCircle(x, y, radius, drawColour, lineThickness == 3);
}
