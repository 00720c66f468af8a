// headless.cpp: the backend with no window, for tests and batch tools.
//
// Index
//   - State:    open failures asked for, opens tried, mouse presence
//   - Backend:  open, close, pump (nothing to deliver: tests feed input directly), the title
//   - Feeding:  pointer moves, presses, the wheel, keys, typed text, shift and lock states
//   - Reading:  the framebuffer with the pointer composed, as pixels or a PNG file
#include "headless.h"

#include <png.h>   // Required for: png_create_write_struct(), png_write_row() ...
#include <cstdio>  // Required for: fopen(), fclose()
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "backend.h"
#include "pc_keys.h"
#include "screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static int failOpens = 0;                              // opens still to fail
static int opensTried = 0;                             // since hlReset
static bool mousePresent = true;                       // what a mouse reset answers
static std::string shownTitle;                         // the title a window would show

//----------------------------------------------------------------------------------
// Backend
//----------------------------------------------------------------------------------
int backendOpen(bool)
{
    ++opensTried;
    if (failOpens > 0) {
        --failOpens;
        return -2;                                     // no graphics hardware found
    }
    return 0;
}

void backendClose() {}
void backendPump(int) {}                               // input arrives only through the feed
bool backendInputCanArrive() { return false; }         // a test's keys are all in the buffer already
bool backendMousePresent() { return mousePresent; }
int backendScale() { return 0; }                      // no window
void backendSetTitle(const char *utf8) { shownTitle = utf8 != nullptr ? utf8 : ""; }

//----------------------------------------------------------------------------------
// Feeding
//----------------------------------------------------------------------------------
void hlReset()
{
    pfResetInput();
    failOpens = 0;
    opensTried = 0;
    mousePresent = true;
}

void hlSetMousePresent(bool present) { mousePresent = present; }
void hlMoveMouse(int x, int y) { pfFeedMouseMove(x, y); }

void hlPress(int button, int x, int y)
{
    pfFeedMouseMove(x, y);
    pfFeedMouseButton(button, true);
    pfFeedMouseButton(button, false);
}

void hlWheel(int steps, int x, int y)
{
    pfFeedMouseMove(x, y);
    pfFeedMouseWheel(steps);
}

void hlKey(uint8_t ch, uint8_t scan) { pfFeedKey(ch, scan); }

void hlType(const char *text)
{
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c) {
        uint8_t ch = *c == '\n' ? 13 : *c;             // a line break is the Enter key
        pfFeedKey(ch, pcScanOfChar(ch));
    }
}

void hlSetShift(const ShiftState &state) { pfFeedShiftState(state); }
void hlFailOpen(int times) { failOpens = times; }
int hlOpenCount() { return opensTried; }
const char *hlWindowTitle() { return shownTitle.c_str(); }

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
uint32_t hlPixelWithPointer(int x, int y)
{
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return 0;
    return pfComposePointer(x, y, egaPalette[gfxFramebuffer()[y * screenWidth + x] & 15]);
}

bool hlWritePng(const char *path)
{
    FILE *file = fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {   // libpng reports its errors by a long jump
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, screenWidth, screenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(screenWidth * 3);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            uint32_t rgb = hlPixelWithPointer(x, y);
            row[x * 3] = png_byte(rgb >> 16);
            row[x * 3 + 1] = png_byte(rgb >> 8);
            row[x * 3 + 2] = png_byte(rgb);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(file) == 0;
}
