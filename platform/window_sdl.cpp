// window_sdl.cpp: placeholder until the platform lands.
#include "backend.h"

int backendOpen(bool) { return 1; }
void backendClose() {}
void backendPump(int) {}
