// screen.cpp: opening and closing the screen, the framebuffer, the viewport and the styles.
//
// Index
//   - State:     the framebuffer and the drawing state (declared in raster_state.h)
//   - Screen:    open, close, framebuffer access
//   - Viewport:  set, clear, maximum coordinates, pixel read, image put
//   - Styles:    colour, fill, line thickness, text style
#include "screen.h"

#include <cstring>  // Required for: memset()
#include <string>

#include "backend.h"
#include "raster_state.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
const uint32_t egaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

uint8_t frame[screenWidth * screenHeight];             // colour numbers, row by row
uint32_t frameVersion = 0;                             // grows with every changed pixel
int viewX = 0, viewY = 0;                              // viewport origin
ClipRect clipRect = {0, 0, screenWidth - 1, screenHeight - 1}; // drawing limits
int drawColour = 15;                                   // white, as a fresh screen has it
int fillColour = 15;                                   // white solid fill
int lineThickness = 1;                                 // thin solid lines
TextSettings textSettings = {0, 0, 1};                 // font, direction, size

static bool screenOpen = false;                        // between a good open and the close
static std::string windowTitle = "KALVEDO";            // what the window's title bar shows
static ClipRect viewportRect = {0, 0, screenWidth - 1, screenHeight - 1}; // the viewport itself

// Back to the state of a freshly opened screen: full viewport, white, thin lines, black picture.
static void resetDrawingState()
{
    viewX = viewY = 0;
    viewportRect = {0, 0, screenWidth - 1, screenHeight - 1};
    clipRect = viewportRect;
    drawColour = 15;
    fillColour = 15;
    lineThickness = 1;
    textSettings = {0, 0, 1};
    memset(frame, 0, sizeof frame);
    ++frameVersion;
}

//----------------------------------------------------------------------------------
// Screen
//----------------------------------------------------------------------------------
int gfxOpen(bool fallback)
{
    if (screenOpen) return 0;
    int result = backendOpen(fallback);
    if (result != 0) return result;
    screenOpen = true;
    resetDrawingState();
    return 0;
}

void gfxSetWindowTitle(const char *utf8)
{
    if (utf8 == nullptr || windowTitle == utf8) return;
    windowTitle = utf8;
    backendSetTitle(windowTitle.c_str());
}

const char *gfxWindowTitle() { return windowTitle.c_str(); }

void gfxClose()
{
    if (!screenOpen) return;
    backendClose();
    screenOpen = false;
}

bool gfxIsOpen() { return screenOpen; }
const uint8_t *gfxFramebuffer() { return frame; }
uint32_t gfxFrameVersion() { return frameVersion; }

//----------------------------------------------------------------------------------
// Viewport
//----------------------------------------------------------------------------------
void gfxSetViewport(int x1, int y1, int x2, int y2, bool clip)
{
    if (x1 < 0 || y1 < 0 || x2 >= screenWidth || y2 >= screenHeight || x1 > x2 || y1 > y2) return; // refused
    viewX = x1;
    viewY = y1;
    viewportRect = {x1, y1, x2, y2};
    clipRect = clip ? viewportRect : ClipRect{0, 0, screenWidth - 1, screenHeight - 1};
}

void gfxClearViewport()
{
    // Row by row: a branch-free test for any ink, then one fill (the solver clears the drawing
    // area at the end of every re-solve, so this runs at drag speed).
    size_t width = static_cast<size_t>(viewportRect.x2 - viewportRect.x1 + 1);
    for (int y = viewportRect.y1; y <= viewportRect.y2; ++y) {
        uint8_t *row = frame + y * screenWidth + viewportRect.x1;
        uint8_t ink = 0;
        for (size_t i = 0; i < width; ++i) ink |= row[i];
        if (ink != 0) {
            std::memset(row, 0, width);
            ++frameVersion;
        }
    }
}

int gfxMaxX() { return screenWidth - 1; }
int gfxMaxY() { return screenHeight - 1; }

int gfxGetPixel(int x, int y)
{
    long ax = static_cast<long>(x) + viewX, ay = static_cast<long>(y) + viewY;
    if (ax < 0 || ay < 0 || ax >= screenWidth || ay >= screenHeight) return 0;
    return frame[ay * screenWidth + ax];
}

// A picture rendered elsewhere (the 3D view) goes onto the screen row by row; only the rows
// that differ count as a change, so putting the same picture again is no change at all.
void gfxPutImage(int x, int y, int width, int height, const uint8_t *pixels)
{
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    long left = static_cast<long>(x) + viewX, top = static_cast<long>(y) + viewY;
    long x1 = left < clipRect.x1 ? clipRect.x1 : left;
    long x2 = left + width - 1 > clipRect.x2 ? clipRect.x2 : left + width - 1;
    if (x1 > x2) return;
    size_t run = static_cast<size_t>(x2 - x1 + 1);
    for (long row = 0; row < height; ++row) {
        long ay = top + row;
        if (ay < clipRect.y1 || ay > clipRect.y2) continue;
        uint8_t *dst = frame + ay * screenWidth + x1;
        const uint8_t *src = pixels + row * static_cast<long>(width) + (x1 - left);
        if (std::memcmp(dst, src, run) == 0) continue;
        std::memcpy(dst, src, run);
        ++frameVersion;
    }
}

//----------------------------------------------------------------------------------
// Styles
//----------------------------------------------------------------------------------
void gfxSetColor(int colour) { drawColour = colour & 15; }
int gfxGetColor() { return drawColour; }
void gfxSetFillSolid(int colour) { fillColour = colour & 15; }
int gfxGetFillColor() { return fillColour; }
void gfxSetLineThickness(int thickness) { lineThickness = thickness >= 3 ? 3 : 1; }
LineSettings gfxGetLineSettings() { return {lineThickness}; }
void gfxSetLineSettings(const LineSettings &settings) { gfxSetLineThickness(settings.thickness); }

void gfxSetTextStyle(int font, int direction, int size)
{
    textSettings.font = font;
    textSettings.direction = direction;
    textSettings.size = size < 1 ? 1 : (size > 10 ? 10 : size);
}

TextSettings gfxGetTextSettings() { return textSettings; }
