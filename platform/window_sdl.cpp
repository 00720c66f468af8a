// window_sdl.cpp: placeholder until the window lands.
#include "backend.h"

int backendOpen(bool) { return 1; }
void backendClose() {}
void backendPump(int) {}
bool backendInputCanArrive() { return false; }
bool backendMousePresent() { return true; }
