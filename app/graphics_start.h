// graphics_start.h: the screen opened at start-up, or the console message and the end with
// status 8 when no screen can be opened.
//
// Index
//   - startGraphics
#pragma once

void startGraphics();                                  // opens the screen or ends the program with status 8
