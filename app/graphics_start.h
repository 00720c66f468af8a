// graphics_start.h: the screen opened at start-up, or the console message and the end with
// status 8 when no screen can be opened.
//
// Index
//   - startGraphics
#pragma once

bool startGraphics();                                  // opens the screen; false: the message is printed, the program ends with status 8
