// input.h: the per-pass input sample and the mouse, keyboard and utility routines over the
// platform's services.
//
// Index
//   - Per-pass state and sampleInput
//   - Mouse routines
//   - Keyboard, timer and utility routines
#pragma once
#include <cstdint>
#include <string>

#include "foundation/geometry.h"

struct PointerShape;

//----------------------------------------------------------------------------------
// Per-pass state
//----------------------------------------------------------------------------------
constexpr double gridStep = 20.0;                      // world units of the Krok grid

extern int16_t pointerX, pointerY;                     // pointer in screen pixels
extern Point2 pointerWorld;                            // pointer in world coordinates
extern Point2 pointerSnapped;                          // pointerWorld, on the grid in step mode
extern bool buttonPressed;                             // a left or right press in this pass
extern bool leftPressed, rightPressed;                 // which buttons were pressed since the last sample
extern int16_t leftPressX, leftPressY;                 // screen position of the last left press
extern bool keyAvailable;                              // a key was taken in this pass
extern bool freeDirection;                             // new edges may take any direction in this pass
extern bool pointerOutsideView;                        // the pointer is outside the drawing area
extern bool pointerEnteredView, pointerLeftView;       // it came in / went out in this pass

void sampleInput();

//----------------------------------------------------------------------------------
// Mouse routines
//----------------------------------------------------------------------------------
extern bool mousePresent;                              // set by mouseReset
extern const PointerShape *currentPointerShape;        // the shape last installed

void mouseReset();
void mouseShow();
void mouseHide();
void mouseClearCounts();
bool mouseReadPresses();                               // sets leftPressed, rightPressed, leftPressX/Y
int16_t mouseX();
int16_t mouseY();
void mouseSetShape(const PointerShape *shape, int16_t hotX, int16_t hotY);

//----------------------------------------------------------------------------------
// Keyboard, timer and utility routines
//----------------------------------------------------------------------------------
void flushKeyboard();
void waitForKey();                                     // the key that ends the wait is discarded
uint8_t readKey();                                     // waits; 1-127 characters, scan + 128 extended, else 0
bool keyWaiting();
void waitMs(uint16_t ms);                              // whole steps of 65.536 ms; below 64 no delay
bool rightShiftDown();
bool leftShiftDown();
bool altDown();
bool scrollLockOn();
bool capsLockOn();
bool scrollLockKeyDown();
std::string intToText(int32_t value, int width);       // right-aligned in width, never cut
bool pointInRect(int x, int y, int x1, int y1, int x2, int y2); // bounds included
double roundToStep(double value, double step);         // halves away from zero
std::string upperAscii(const std::string &text);       // a-z to A-Z, nothing else changes
