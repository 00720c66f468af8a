// screen.cpp: placeholder until the platform lands.
#include "screen.h"

#include "backend.h"

const uint32_t egaPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
static uint8_t frame[screenWidth * screenHeight];      // colour numbers
static bool open = false;                              // between open and close

int gfxOpen(bool fallback) { int r = backendOpen(fallback); open = r == 0; return r; }
void gfxClose() { if (open) backendClose(); open = false; }
bool gfxIsOpen() { return open; }
const uint8_t *gfxFramebuffer() { return frame; }
uint32_t gfxFrameVersion() { return 0; }
void gfxSetViewport(int, int, int, int, bool) {}
void gfxClearViewport() {}
int gfxMaxX() { return screenWidth - 1; }
int gfxMaxY() { return screenHeight - 1; }
void gfxSetColor(int) {}
int gfxGetColor() { return 0; }
void gfxSetFillSolid(int) {}
void gfxSetLineThickness(int) {}
LineSettings gfxGetLineSettings() { return {1}; }
void gfxSetLineSettings(const LineSettings &) {}
int gfxRegisterStrokeFont() { return 1; }
void gfxSetTextStyle(int, int, int) {}
TextSettings gfxGetTextSettings() { return {1, 0, 1}; }
void gfxLine(int, int, int, int) {}
void gfxRectangle(int, int, int, int) {}
void gfxBar(int, int, int, int) {}
void gfxCircle(int, int, int) {}
void gfxFullPie(int, int, int) {}
int gfxTextWidth(const char *) { return 0; }
int gfxTextHeight(const char *) { return 16; }
void gfxOutText(int, int, const char *) {}
int gfxGetPixel(int, int) { return 0; }
