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

#include "display/number_text.h"                      // intToText
#include "display/pointer.h"                          // mouseShow, mouseHide, mouseSetShape: the pointer on the screen
#include "document/designer_state.h"                  // buttonPressed, leftPressed, rightPressed, keyAvailable
#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Per-pass state
//----------------------------------------------------------------------------------


void sampleInput();

//----------------------------------------------------------------------------------
// Mouse routines
//----------------------------------------------------------------------------------
extern bool mousePresent;                              // set by mouseReset

void mouseReset();
void mouseClearCounts();
bool mouseReadPresses();                               // sets leftPressed, rightPressed, leftPressX/Y
int16_t mouseX();
int16_t mouseY();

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
double roundToStep(double value, double step);         // halves away from zero
std::string upperAscii(const std::string &text);       // a-z to A-Z, nothing else changes
