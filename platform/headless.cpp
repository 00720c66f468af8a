// headless.cpp: placeholder until the platform lands.
#include "headless.h"

#include "backend.h"

int backendOpen(bool) { return 0; }
void backendClose() {}
void backendPump(int) {}

void hlReset() {}
void hlSetMousePresent(bool) {}
void hlMoveMouse(int, int) {}
void hlPress(int, int, int) {}
void hlKey(uint8_t, uint8_t) {}
void hlType(const char *) {}
void hlSetShift(const ShiftState &) {}
void hlFailOpen(int) {}
int hlOpenCount() { return 0; }
bool hlWritePng(const char *) { return false; }
uint32_t hlPixelWithPointer(int, int) { return 0; }
