// pauses.h: the designer's two waits and what the message line says while they last: the
// debug display's pause on each level of a solve, which runs commands until a key that is
// none, and Caps Lock's wait for a key after each line a list draws.
//
// Index
//   - Debug pause:      pauseWhileCommands, debugShowAndPause
//   - Caps Lock wait:   capsLockLinePause
//   - Start-up:         installPauses
#pragma once
#include <cstdint>

#include "foundation/item_list.h"

//----------------------------------------------------------------------------------
// Debug pause
//----------------------------------------------------------------------------------
// Input passes until a key that is no command (that key stays in commandKey); the message line
// says the solve waits for it. Nothing in full 3D, which shows no debug display.
void pauseWhileCommands();
// The list shown by every full redraw (debug mode only), then the pause, then the list goes.
void debugShowAndPause(ItemList &list, uint8_t colour);

//----------------------------------------------------------------------------------
// Caps Lock wait
//----------------------------------------------------------------------------------
void capsLockLinePause();                              // with Caps Lock on: says so, then waits for a key

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------
void installPauses();                                  // the display's drawing of lists waits through capsLockLinePause
