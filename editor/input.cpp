// input.cpp: the per-pass input sample, and the mouse, keyboard, timer and utility routines
// through which the whole designer reaches the platform's input services.
//
// Index
//   - Per-pass state
//   - sampleInput
//   - Mouse routines:    reset, show/hide, press counts, position, pointer shape
//   - Keyboard routines: flush, key reads and waits, shift and lock states
//   - Utilities:         intToText, pointInRect, roundToStep, upperAscii
#include "input.h"

#include <cmath>    // Required for: std::round()

#include "display/buttons.h"
#include "display/grid_dots.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "platform/input_services.h"

//----------------------------------------------------------------------------------
// Per-pass state
//----------------------------------------------------------------------------------
bool mousePresent = false;                             // set by mouseReset

static const int drawingRight = 519;                   // last column of the drawing area
static const int drawingBottom = 479;                  // last row of the drawing area

//----------------------------------------------------------------------------------
// sampleInput
//----------------------------------------------------------------------------------
void sampleInput()
{
    scrollLockShown = scrollLockOn();                  // the panel shows the lock as this sample found it
    int px = 0, py = 0;
    pfMousePosition(px, py);                           // one query: both coordinates of the same instant
    pointerX = static_cast<int16_t>(px);
    pointerY = static_cast<int16_t>(py);

    screenToWorld(pointerX, pointerY, pointerWorld.x, pointerWorld.y);
    if (stepMode) {
        double step = gridStep();                      // follows the zoom
        pointerSnapped.x = roundToStep(pointerWorld.x, step);
        pointerSnapped.y = roundToStep(pointerWorld.y, step);
    } else {
        pointerSnapped = pointerWorld;
    }

    buttonPressed = mouseReadPresses();                // also leftPressX/Y when a press came

    if (capsLockOn() && scrollLockKeyDown()) {         // Caps Lock + held Scroll Lock: a click per pass
        buttonPressed = true;
        leftPressed = true;
        leftPressX = pointerX;
        leftPressY = pointerY;
    }

    keyAvailable = keyWaiting();
    if (keyAvailable) commandKey = readKey();          // at most one key per sample

    freeDirection = (!orthoMode) != (leftShiftDown() || rightShiftDown()); // Shift inverts Orto while held

    pointerEnteredView = false;
    pointerLeftView = false;
    if (pointInRect(pointerX, pointerY, 0, 0, drawingRight, drawingBottom)) {
        if (pointerOutsideView) pointerEnteredView = true;
        pointerOutsideView = false;
    } else {
        if (!pointerOutsideView) pointerLeftView = true;
        pointerOutsideView = true;
    }

    if (pointerLeftView) showArrowPointer();           // the X never stays over the panel
}

//----------------------------------------------------------------------------------
// Mouse routines
//----------------------------------------------------------------------------------
void mouseReset() { mousePresent = pfMouseReset(); }   // the pointer is hidden afterwards

void mouseClearCounts()
{
    int x = 0, y = 0;
    for (int button = 0; button < 3; ++button) {       // left, right, middle
        pfMousePresses(button, x, y);
        pfMouseReleases(button, x, y);
    }
}

bool mouseReadPresses()
{
    leftPressed = false;
    rightPressed = false;
    int lx = 0, ly = 0, rx = 0, ry = 0;
    if (mousePresent) {
        leftPressed = pfMousePresses(0, lx, ly) > 0;   // reading resets the count
        rightPressed = pfMousePresses(1, rx, ry) > 0;
        if (!leftPressed) lx = ly = 0;
    }
    bool any = leftPressed || rightPressed;
    if (any) {                                         // the right button's position is not kept
        leftPressX = static_cast<int16_t>(lx);
        leftPressY = static_cast<int16_t>(ly);
    }
    return any;
}

int16_t mouseX()
{
    int x = 0, y = 0;
    pfMousePosition(x, y);
    return static_cast<int16_t>(x);
}

int16_t mouseY()
{
    int x = 0, y = 0;
    pfMousePosition(x, y);
    return static_cast<int16_t>(y);
}

//----------------------------------------------------------------------------------
// Keyboard and timer routines
//----------------------------------------------------------------------------------
void flushKeyboard() { pfKeyFlush(); }

// The platform's key read sleeps until a key comes (and answers Esc once the window is closed,
// or when a headless script has run dry), so neither wait below ever spins.
void waitForKey()
{
    flushKeyboard();
    uint8_t ch = 0, scan = 0;
    pfKeyRead(ch, scan);                               // the key that ends the wait is discarded
    flushKeyboard();
}

uint8_t readKey()
{
    uint8_t c = 0, s = 0;
    pfKeyRead(c, s);
    if (c >= 1 && c <= 127) return c;                  // a character as typed
    if (c >= 128) return 0;                            // national letters are no commands
    if (s <= 127) return static_cast<uint8_t>(s + 128); // extended key: scan code + 128
    return 0;
}

bool keyWaiting() { return pfKeyWaiting(); }

void waitMs(uint16_t ms) { pfWaitMicros(static_cast<uint32_t>(ms / 64) * 65536u); }

bool rightShiftDown() { return pfShiftState().rightShift; }
bool leftShiftDown() { return pfShiftState().leftShift; }
bool altDown() { return pfShiftState().alt; }
bool scrollLockOn() { return pfShiftState().scrollLock; }
bool capsLockOn() { return pfShiftState().capsLock; }
bool scrollLockKeyDown() { return pfShiftState().scrollLockKey; }

//----------------------------------------------------------------------------------
// Utilities
//----------------------------------------------------------------------------------
// The nearest integer is formed in doubles (std::round: halves away from zero), never in a
// 32-bit integer, so a quotient beyond 2^31 still gives the nearest multiple of the step;
// from 2^52 on every double is a whole number and the value comes back as it was.
double roundToStep(double value, double step) { return std::round(value / step) * step; }

std::string upperAscii(const std::string &text)
{
    std::string s = text;
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
