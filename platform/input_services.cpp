// input_services.cpp: mouse, keyboard and timer services over the backend's input feed.
//
// Index
//   - State:      pointer, buttons and counts, the wheel, shape, key buffer, shift states, quit
//   - Pumping:    polls deliver the backend's events, at most once a millisecond
//   - Mouse:      reset, show and hide, position, press and release counts, the wheel, shape, composition
//   - Keyboard:   key test, read, flush, shift states, the wait for a key
//   - Timer:      plain waits and the idle sleep
//   - Feed:       what the backends deliver
#include "input_services.h"

#include <csignal> // Required for: sig_atomic_t
#include <ctime>   // Required for: clock_gettime(), nanosleep()
#include <cstring> // Required for: memcpy()

#include "backend.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static const int buttonCount = 3;                      // left, right, middle
static const int keyBufferSize = 32;                   // type-ahead keys kept; more are dropped

struct ButtonCounts {
    bool down;                                         // held now
    int presses, releases;                             // since the last query of each
    int pressX, pressY, releaseX, releaseY;            // where the last of each happened
};

// The default pointer: a plain arrow with its tip at the hot spot.
static const uint16_t defaultScreenMask[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                               0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
static const uint16_t defaultCursorMask[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                               0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

static bool mouseActive = true;                        // a mouse answered the last reset
static int hideLevel = -1;                             // 0: shown; each hide takes one away
static int mouseXPos = 0, mouseYPos = 0;               // screen pixels
static ButtonCounts buttons[buttonCount];              // per button
static int wheelSteps = 0, wheelX = 0, wheelY = 0;     // steps since the last query, where the last came
static uint16_t screenMask[16], cursorMask[16];        // AND and XOR masks, bit 15 leftmost
static int hotSpotX = 0, hotSpotY = 0;                 // the pixel of the shape that is the position
static uint32_t pointerVersion = 1;                    // grows with every visible change of the pointer
static bool shapeSet = false;                          // a shape was installed since the reset

static uint8_t keyChars[keyBufferSize], keyScans[keyBufferSize]; // ring of (character, scan code)
static int keyHead = 0, keyCount = 0;                  // oldest key, keys waiting
static ShiftState shiftState = {};                     // as last fed
static bool quitRequested = false;                     // the window was closed
static volatile sig_atomic_t interruptRequested = 0;   // SIGTERM or SIGINT came: as good as a closed window

static int64_t lastPumpNs = 0;                         // when a poll last pumped the backend
static const int pollsPerClockRead = 8;                // reading the clock costs more than a poll: every eighth reads it
static int pollsSinceClockRead = pollsPerClockRead - 1; // polls since the last that read the clock: the first reads it

static int64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

static const uint16_t *activeScreenMask() { return shapeSet ? screenMask : defaultScreenMask; }
static const uint16_t *activeCursorMask() { return shapeSet ? cursorMask : defaultCursorMask; }

void pfResetInput()
{
    mouseActive = true;
    hideLevel = -1;
    mouseXPos = mouseYPos = 0;
    for (ButtonCounts &b : buttons) b = {};
    wheelSteps = wheelX = wheelY = 0;
    shapeSet = false;
    hotSpotX = hotSpotY = 0;
    ++pointerVersion;
    keyHead = keyCount = 0;
    shiftState = {};
    quitRequested = false;
    interruptRequested = 0;
    lastPumpNs = 0;
    pollsSinceClockRead = pollsPerClockRead - 1;       // the first poll pumps at once
}

//----------------------------------------------------------------------------------
// Pumping
//----------------------------------------------------------------------------------
static const int64_t pumpIntervalNs = 1000000;         // polls pump at most this often

// Deliver the backend's pending events without sleeping, so that a computation that polls
// input keeps its window alive and its progress shown.
static void pollPump()
{
    if (++pollsSinceClockRead < pollsPerClockRead) return;
    pollsSinceClockRead = 0;
    int64_t now = nowNs();
    if (now - lastPumpNs < pumpIntervalNs) return;
    lastPumpNs = now;
    backendPump(0);
}

//----------------------------------------------------------------------------------
// Mouse
//----------------------------------------------------------------------------------
bool pfMouseReset()
{
    mouseActive = backendMousePresent();
    hideLevel = -1;
    for (ButtonCounts &b : buttons) {
        b.presses = b.releases = 0;
        b.pressX = b.pressY = b.releaseX = b.releaseY = 0;
    }
    wheelSteps = 0;
    shapeSet = false;
    hotSpotX = hotSpotY = 0;
    ++pointerVersion;
    return mouseActive;
}

void pfMouseShow()
{
    if (hideLevel < 0 && ++hideLevel == 0) ++pointerVersion;
}

void pfMouseHide()
{
    if (hideLevel-- == 0) ++pointerVersion;
}

bool pfMouseVisible() { return mouseActive && hideLevel == 0; }

void pfMousePosition(int &x, int &y)
{
    pollPump();
    x = mouseXPos;
    y = mouseYPos;
}

static bool validButton(int button) { return button >= 0 && button < buttonCount; }

int pfMousePresses(int button, int &x, int &y)
{
    pollPump();
    x = y = 0;
    if (!validButton(button)) return 0;
    ButtonCounts &b = buttons[button];
    int count = b.presses;
    x = b.pressX;
    y = b.pressY;
    b.presses = 0;
    return count;
}

int pfMouseReleases(int button, int &x, int &y)
{
    pollPump();
    x = y = 0;
    if (!validButton(button)) return 0;
    ButtonCounts &b = buttons[button];
    int count = b.releases;
    x = b.releaseX;
    y = b.releaseY;
    b.releases = 0;
    return count;
}

bool pfMouseButtonDown(int button) { return validButton(button) && buttons[button].down; }

int pfMouseWheel(int &x, int &y)
{
    pollPump();
    x = wheelX;
    y = wheelY;
    int steps = wheelSteps;
    wheelSteps = 0;
    return steps;
}

void pfMouseSetShape(const uint16_t newScreenMask[16], const uint16_t newCursorMask[16], int hotX, int hotY)
{
    memcpy(screenMask, newScreenMask, sizeof screenMask);
    memcpy(cursorMask, newCursorMask, sizeof cursorMask);
    hotSpotX = hotX;
    hotSpotY = hotY;
    shapeSet = true;
    ++pointerVersion;
}

uint32_t pfComposePointer(int x, int y, uint32_t under)
{
    if (!pfMouseVisible()) return under;
    int col = x - (mouseXPos - hotSpotX), row = y - (mouseYPos - hotSpotY);
    if (col < 0 || col > 15 || row < 0 || row > 15) return under;
    int bit = 15 - col;
    bool keep = (activeScreenMask()[row] >> bit) & 1;  // AND: 0 clears the pixel to black
    bool flip = (activeCursorMask()[row] >> bit) & 1;  // XOR: 1 inverts what the AND left
    uint32_t colour = keep ? under : 0;
    return flip ? colour ^ 0xFFFFFF : colour;
}

bool pfPointerBox(int &left, int &top)
{
    left = mouseXPos - hotSpotX;
    top = mouseYPos - hotSpotY;
    return pfMouseVisible();
}

uint32_t pfPointerVersion() { return pointerVersion; }

//----------------------------------------------------------------------------------
// Keyboard
//----------------------------------------------------------------------------------
// A closed window or a termination signal: no key is waited for any more.
static bool inputEnded() { return quitRequested || interruptRequested != 0; }

bool pfKeyWaiting()
{
    pollPump();
    return inputEnded() || keyCount > 0;
}

void pfKeyRead(uint8_t &ch, uint8_t &scan)
{
    for (;;) {
        if (!inputEnded() && keyCount == 0) backendPump(0);
        if (inputEnded() || (keyCount == 0 && !backendInputCanArrive())) {
            ch = 27;                                   // as if Esc was pressed: every wait ends
            scan = 1;
            return;
        }
        if (keyCount > 0) {
            ch = keyChars[keyHead];
            scan = keyScans[keyHead];
            keyHead = (keyHead + 1) % keyBufferSize;
            --keyCount;
            return;
        }
        backendPump(50);                               // sleeps until an event comes
    }
}

void pfKeyFlush()
{
    backendPump(0);
    keyHead = keyCount = 0;
}

ShiftState pfShiftState()
{
    pollPump();
    return shiftState;
}

void pfWaitForKeyPress()
{
    for (;;) {
        backendPump(0);
        if (inputEnded() || keyCount > 0) return;
        if (!backendInputCanArrive()) {
            pfFeedKey(27, 1);                          // nothing more will come: end the wait as Esc would
            return;
        }
        backendPump(50);
    }
}

//----------------------------------------------------------------------------------
// Timer
//----------------------------------------------------------------------------------
void pfWaitMicros(uint32_t micros)
{
    pollPump();
    if (micros == 0) return;
    timespec t = {time_t(micros / 1000000), long(micros % 1000000) * 1000};
    nanosleep(&t, nullptr);
}

void pfIdleWait(int maxMs)
{
    lastPumpNs = nowNs();
    backendPump(maxMs > 0 ? maxMs : 0);
}

bool pfQuitRequested() { return quitRequested; }
void pfCancelQuit() { quitRequested = false; }
void pfFeedInterrupt() { interruptRequested = 1; }
bool pfInterruptRequested() { return interruptRequested != 0; }

//----------------------------------------------------------------------------------
// Feed
//----------------------------------------------------------------------------------
void pfFeedMouseMove(int x, int y)
{
    x = x < 0 ? 0 : (x > 639 ? 639 : x);
    y = y < 0 ? 0 : (y > 479 ? 479 : y);
    if (x == mouseXPos && y == mouseYPos) return;
    mouseXPos = x;
    mouseYPos = y;
    ++pointerVersion;
}

void pfFeedMouseButton(int button, bool down)
{
    if (!validButton(button) || !mouseActive) return;  // without a mouse no press is reported
    ButtonCounts &b = buttons[button];
    if (down == b.down) return;
    b.down = down;
    if (down) {
        ++b.presses;
        b.pressX = mouseXPos;
        b.pressY = mouseYPos;
    } else {
        ++b.releases;
        b.releaseX = mouseXPos;
        b.releaseY = mouseYPos;
    }
}

void pfFeedMouseWheel(int steps)
{
    if (!mouseActive || steps == 0) return;
    const int most = 1000;                             // a stuck wheel cannot overflow the count
    wheelSteps = wheelSteps + steps > most ? most : (wheelSteps + steps < -most ? -most : wheelSteps + steps);
    wheelX = mouseXPos;
    wheelY = mouseYPos;
}

void pfFeedKey(uint8_t ch, uint8_t scan)
{
    if (keyCount == keyBufferSize) return;             // a full buffer drops the key, as the BIOS does
    int tail = (keyHead + keyCount) % keyBufferSize;
    keyChars[tail] = ch;
    keyScans[tail] = scan;
    ++keyCount;
}

void pfFeedShiftState(const ShiftState &state) { shiftState = state; }

void pfFeedQuit() { quitRequested = true; }
