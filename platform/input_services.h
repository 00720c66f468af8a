// input_services.h: mouse, keyboard and timer services, fed by the backend in use.
//
// Index
//   - Mouse:     reset, show and hide (nesting), position, press counts, the wheel, pointer shape
//   - Keyboard:  type-ahead buffer of (character, scan code) pairs, flush, shift and lock states
//   - Timer:     waits and the idle sleep
//   - Backend feed: what the window and headless backends call to deliver input
//
// The services pump the backend's events when asked, so that a long computation that polls
// input keeps its window alive; only the key waits and the idle sleep ever sleep.
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Mouse
//----------------------------------------------------------------------------------
bool pfMouseReset();                                   // true: a mouse answered; the pointer is hidden after
void pfMouseShow();                                    // one show undoes one hide
void pfMouseHide();
bool pfMouseVisible();                                 // every hide has had its show
void pfMousePosition(int &x, int &y);                  // screen pixels 0-639, 0-479
int pfMousePresses(int button, int &x, int &y);        // presses since the last query (0 left, 1 right, 2 middle); last press position
int pfMouseReleases(int button, int &x, int &y);       // releases since the last query
void pfMouseSetShape(const uint16_t screenMask[16], const uint16_t cursorMask[16], int hotX, int hotY);
uint32_t pfComposePointer(int x, int y, uint32_t under); // colour at (x, y) with the pointer over `under` (0xRRGGBB)
bool pfPointerBox(int &left, int &top);                // the visible pointer's 16x16 square (top-left)
uint32_t pfPointerVersion();                           // grows when the pointer's look or place changes
bool pfMouseButtonDown(int button);                    // the button is held now
int pfMouseWheel(int &x, int &y);                      // wheel steps since the last query (> 0: turned away from the user); where the last came

//----------------------------------------------------------------------------------
// Keyboard
//----------------------------------------------------------------------------------
struct ShiftState {
    bool rightShift;                                   // Right Shift held
    bool leftShift;                                    // Left Shift held
    bool alt;                                          // Alt held
    bool scrollLock;                                   // Scroll Lock state on (F12 toggles it too)
    bool capsLock;                                     // Caps Lock state on
    bool scrollLockKey;                                // the Scroll Lock key (or F12) held down
};

bool pfKeyWaiting();                                   // a key is in the buffer; pumps events, never sleeps
void pfKeyRead(uint8_t &ch, uint8_t &scan);            // next key; sleeps until one comes; Esc once quit
void pfKeyFlush();                                     // discard every waiting key
ShiftState pfShiftState();
void pfWaitForKeyPress();                              // sleeps until a key waits, leaving it unread; see below
// When no key can come any more (the window closed, or the headless keyboard ran dry),
// pfWaitForKeyPress and pfKeyRead end at once: the waiting key reads as Esc (27, scan 1).

//----------------------------------------------------------------------------------
// Timer
//----------------------------------------------------------------------------------
void pfWaitMicros(uint32_t micros);                    // a plain wait
void pfIdleWait(int maxMs);                            // sleep until the next event or maxMs
bool pfQuitRequested();                                // the window was closed: every key read gives Esc
void pfCancelQuit();                                   // the program goes on after all: keys read as typed again
void pfFeedInterrupt();                                // a termination signal came (safe in a signal handler): waits end as Esc
bool pfInterruptRequested();                           // such a signal came

//----------------------------------------------------------------------------------
// Backend feed (called by the backends only)
//----------------------------------------------------------------------------------
void pfFeedMouseMove(int x, int y);                    // screen pixels
void pfFeedMouseButton(int button, bool down);         // a press or a release at the current position
void pfFeedMouseWheel(int steps);                      // wheel steps at the current position (> 0: away from the user)
void pfFeedKey(uint8_t ch, uint8_t scan);              // one (character, scan code) into the buffer
void pfFeedShiftState(const ShiftState &state);
void pfFeedQuit();                                     // the window is closing
void pfResetInput();                                   // forget every key, press, shape and state (tests, the headless reset)
