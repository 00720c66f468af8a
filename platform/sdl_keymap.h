// sdl_keymap.h: SDL key and text events turned into PC (character, scan code) pairs.
//
// Uses SDL's key constants only, so the headless tests can check the table too.
#pragma once
#include <cstdint>

struct PcKey {
    uint8_t ch;                                        // character, 0 for an extended key
    uint8_t scan;                                      // PC scan code
};

// A key going down: true when it gives a key of its own (text keys give theirs as text).
bool sdlKeyDownToPc(int32_t sym, uint16_t mod, PcKey &key);
// Typed text (UTF-8): true when it gives a key. Text typed with Alt or Ctrl held is dropped,
// since those combinations come as key events.
bool sdlTextToPc(const char *utf8, uint16_t mod, PcKey &key);
bool sdlIsScrollLockKey(int32_t sym);                  // Scroll Lock, or F12 standing in for it
