// headless.h: the test and batch side of the headless backend.
//
// Tests push pointer moves, presses, keys and lock states, and read or save the framebuffer.
// When the headless keyboard runs dry inside a key wait, it answers as a closed window does
// (Esc), so a script can never hang a test.
#pragma once
#include <cstdint>

#include "input_services.h"

void hlReset();                                        // forget all input, counts and shapes; mouse present
void hlSetMousePresent(bool present);                  // what the next pfMouseReset answers
void hlMoveMouse(int x, int y);                        // screen pixels
void hlPress(int button, int x, int y);                // move there, then a press and a release
void hlWheel(int steps, int x, int y);                 // move there, then wheel steps (> 0: away from the user, zoom in)
void hlKey(uint8_t ch, uint8_t scan);                  // one key into the buffer
void hlType(const char *text);                         // characters with their PC scan codes
void hlSetShift(const ShiftState &state);              // shift and lock states from now on
void hlFailOpen(int times);                            // the next `times` opens of the screen fail
int hlOpenCount();                                     // opens tried since hlReset
const char *hlWindowTitle();                           // the title last given to the backend ("" before any)
bool hlWritePng(const char *path);                     // the framebuffer (pointer composed) as a PNG file
uint32_t hlPixelWithPointer(int x, int y);             // 0xRRGGBB as the window would show it
