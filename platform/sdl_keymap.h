// sdl_keymap.h: SDL key and text events turned into PC (character, scan code) pairs.
//
// Uses SDL's key constants only, so the headless tests can check the table too.
#pragma once
#include <cstdint>

struct PcKey {
    uint8_t ch;                                        // character, 0 for an extended key
    uint8_t scan;                                      // PC scan code
};

// A key going down: true when it gives a key of its own. Keys that type characters give
// theirs as text instead, apart from Ctrl and Alt combinations, which come only from here.
bool sdlKeyDownToPc(int32_t sym, uint16_t mod, PcKey &key);
// Typed text (UTF-8) into at most maxKeys keys; gives the count. Text typed while Alt or Ctrl
// is held is dropped: those combinations come as key events.
int sdlTextToPc(const char *utf8, uint16_t mod, PcKey *keys, int maxKeys);
bool sdlIsScrollLockKey(int32_t sym);                  // Scroll Lock, or F12 standing in for it
