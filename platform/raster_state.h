// raster_state.h: the framebuffer and the drawing state shared by the raster files
// (screen.cpp owns them; raster.cpp and stroke_font.cpp draw through them).
//
// Index
//   - State:     framebuffer, change counter, viewport, colours and styles
//   - Plotting:  clipped pixel and span writes in viewport-relative coordinates
#pragma once
#include <cstdint>

#include "screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
struct ClipRect {
    int x1, y1, x2, y2;                                // absolute, inclusive, inside the screen
};

extern uint8_t frame[screenWidth * screenHeight];      // colour numbers, row by row
extern uint32_t frameVersion;                          // grows with every changed pixel
extern int viewX, viewY;                               // viewport origin: relative (0, 0)
extern ClipRect clipRect;                              // what drawing may touch
extern int drawColour;                                 // lines, outlines and text
extern int fillColour;                                 // bars and disc interiors
extern int lineThickness;                              // 1 or 3
extern TextSettings textSettings;                      // font, direction, size

//----------------------------------------------------------------------------------
// Plotting
//----------------------------------------------------------------------------------
inline void plotAbs(int64_t x, int64_t y, int colour)
{
    if (x < clipRect.x1 || x > clipRect.x2 || y < clipRect.y1 || y > clipRect.y2) return;
    uint8_t &p = frame[y * screenWidth + x];
    if (p != colour) {
        p = static_cast<uint8_t>(colour);
        ++frameVersion;
    }
}

inline void plotRel(int64_t x, int64_t y, int colour) { plotAbs(x + viewX, y + viewY, colour); }

// A horizontal run x1..x2 (inclusive, relative) in one colour.
inline void spanRel(int64_t x1, int64_t x2, int64_t y, int colour)
{
    y += viewY;
    if (y < clipRect.y1 || y > clipRect.y2) return;
    x1 += viewX;
    x2 += viewX;
    if (x1 < clipRect.x1) x1 = clipRect.x1;
    if (x2 > clipRect.x2) x2 = clipRect.x2;
    uint8_t *row = frame + y * screenWidth;
    for (int64_t x = x1; x <= x2; ++x) {
        if (row[x] != colour) {
            row[x] = static_cast<uint8_t>(colour);
            ++frameVersion;
        }
    }
}

void drawThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour); // raster.cpp; 1 pixel, clipped
