// screen.h: the 640x480, 16-colour graphics surface and its raster operations.
//
// Index
//   - Screen:     gfxOpen, gfxClose, the framebuffer and its change counter, the window title
//   - Viewport:   gfxSetViewport, gfxClearViewport, gfxMaxX, gfxMaxY
//   - Styles:     colour, solid fill, line thickness, text style
//   - Drawing:    line, rectangle, bar, circle, full pie slice, text, pixel read, image put
//
// Drawing is pure computation on our own framebuffer of colour numbers; a backend
// (window or headless, chosen at link time) shows it. Coordinates are viewport-relative.
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Screen
//----------------------------------------------------------------------------------
constexpr int screenWidth = 640;                       // pixels
constexpr int screenHeight = 480;                      // pixels
extern const uint32_t egaPalette[16];                  // 0xRRGGBB of the standard EGA/VGA colours

int gfxOpen(bool fallback);                            // 0: ready; else no graphics. fallback: the second try
void gfxClose();                                       // back to the text console; no effect when closed
bool gfxIsOpen();                                      // between a successful open and the close
const uint8_t *gfxFramebuffer();                       // screenWidth * screenHeight colour numbers, row by row
uint32_t gfxFrameVersion();                            // grows with every change of the framebuffer
void gfxSetWindowTitle(const char *utf8);              // the window's title; kept for a window opened later
const char *gfxWindowTitle();                          // the title last set ("KALVEDO" before any)

//----------------------------------------------------------------------------------
// Viewport
//----------------------------------------------------------------------------------
void gfxSetViewport(int x1, int y1, int x2, int y2, bool clip); // later coordinates relative to (x1, y1)
void gfxClearViewport();                               // fill the viewport with colour 0
int gfxMaxX();                                         // 639
int gfxMaxY();                                         // 479

//----------------------------------------------------------------------------------
// Styles
//----------------------------------------------------------------------------------
struct LineSettings {
    int thickness;                                     // 1 or 3 pixels; lines are always solid
};
struct TextSettings {
    int font;                                          // font number from gfxRegisterStrokeFont
    int direction;                                     // 0: horizontal
    int size;                                          // 1 in this program
};

void gfxSetColor(int colour);                          // lines, outlines, text
int gfxGetColor();
void gfxSetFillSolid(int colour);                      // bars and disc interiors
int gfxGetFillColor();                                 // the solid fill colour in force
void gfxSetLineThickness(int thickness);               // solid lines of 1 or 3 pixels
LineSettings gfxGetLineSettings();
void gfxSetLineSettings(const LineSettings &settings);
int gfxRegisterStrokeFont();                           // the built-in stroked font; gives its number
void gfxSetTextStyle(int font, int direction, int size);
TextSettings gfxGetTextSettings();

//----------------------------------------------------------------------------------
// Drawing (end points and corners inclusive, clipped to the viewport)
//----------------------------------------------------------------------------------
void gfxLine(int x1, int y1, int x2, int y2);          // in the colour and thickness in force
void gfxRectangle(int x1, int y1, int x2, int y2);     // outline only
void gfxBar(int x1, int y1, int x2, int y2);           // filled with the fill colour, no outline
void gfxCircle(int x, int y, int radius);              // outline, aspect 1:1
void gfxFullPie(int x, int y, int radius);             // disc: filled with the fill colour, outlined in the colour
int gfxTextWidth(const char *text);                    // pixels in the current text style
int gfxTextHeight(const char *text);                   // the font's height, whatever the string
void gfxOutText(int x, int y, const char *text);       // (x, y) is the top-left corner; strokes only
int gfxGetPixel(int x, int y);                         // colour number; 0 outside the screen
void gfxPutImage(int x, int y, int width, int height, const uint8_t *pixels); // colour numbers row by row, top-left at (x, y)
