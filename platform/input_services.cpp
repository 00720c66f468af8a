// input_services.cpp: placeholder until the platform lands.
#include "input_services.h"

bool pfMouseReset() { return true; }
void pfMouseShow() {}
void pfMouseHide() {}
bool pfMouseVisible() { return false; }
void pfMousePosition(int &x, int &y) { x = 0; y = 0; }
int pfMousePresses(int, int &x, int &y) { x = 0; y = 0; return 0; }
int pfMouseReleases(int, int &x, int &y) { x = 0; y = 0; return 0; }
void pfMouseSetShape(const uint16_t *, const uint16_t *, int, int) {}
uint32_t pfComposePointer(int, int, uint32_t under) { return under; }
bool pfKeyWaiting() { return false; }
void pfKeyRead(uint8_t &ch, uint8_t &scan) { ch = 27; scan = 1; }
void pfKeyFlush() {}
ShiftState pfShiftState() { return {}; }
void pfWaitMicros(uint32_t) {}
void pfIdleWait(int) {}
bool pfQuitRequested() { return false; }
void pfFeedMouseMove(int, int) {}
void pfFeedMouseButton(int, bool) {}
void pfFeedKey(uint8_t, uint8_t) {}
void pfFeedShiftState(const ShiftState &) {}
void pfFeedQuit() {}
