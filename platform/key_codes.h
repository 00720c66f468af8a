// key_codes.h: the codes the designer reads its keys as, one table for every part of it. A
// character key gives its character (1-127, letters as typed), an extended key its PC scan
// code + 128 (F1 is scan 59, so 187).
//
// Index
//   - Characters with a fixed meaning
//   - Extended keys
#pragma once
#include <cstdint>

#include "platform/pc_keys.h"

//----------------------------------------------------------------------------------
// Characters with a fixed meaning
//----------------------------------------------------------------------------------
constexpr uint8_t keyUndo = 8;                         // Backspace
constexpr uint8_t keyEnter = 13;
constexpr uint8_t keyCtrlY = 25;                       // redo
constexpr uint8_t keyCtrlZ = 26;                       // undo (redo with Shift)
constexpr uint8_t keyEsc = 27;                         // cancels, abandons a solve, asks to exit

//----------------------------------------------------------------------------------
// Extended keys (scan code + 128)
//----------------------------------------------------------------------------------
constexpr uint8_t extendedKey(uint8_t scan) { return static_cast<uint8_t>(scan + 128); }
constexpr uint8_t keyF1 = extendedKey(pcScan::f1);     // 187: the key table
constexpr uint8_t keyF2 = extendedKey(pcScan::f1 + 1); // save
constexpr uint8_t keyF3 = extendedKey(pcScan::f1 + 2); // load
constexpr uint8_t keyF4 = extendedKey(pcScan::f1 + 3); // the 3D view's states (with W)
constexpr uint8_t keyF5 = extendedKey(pcScan::f1 + 4); // solve
constexpr uint8_t keyAltL = extendedKey(0x26);         // Alt+L: load (scan of L)
constexpr uint8_t keyHome = extendedKey(pcScan::home);
constexpr uint8_t keyUp = extendedKey(pcScan::up);     // 200
constexpr uint8_t keyLeft = extendedKey(pcScan::left); // 203
constexpr uint8_t keyRight = extendedKey(pcScan::right); // 205
constexpr uint8_t keyDown = extendedKey(pcScan::down); // 208
constexpr uint8_t keyW = 'W';                          // the 3D view's states (with F4)
static_assert(keyF1 == 187 && keyF2 == 188 && keyF5 == 191 && keyAltL == 166 && keyUp == 200 && keyDown == 208);
