// sdl_keymap.cpp: placeholder until the window lands.
#include "sdl_keymap.h"
bool sdlKeyDownToPc(int32_t, uint16_t, PcKey &) { return false; }
bool sdlTextToPc(const char *, uint16_t, PcKey &) { return false; }
bool sdlIsScrollLockKey(int32_t) { return false; }
