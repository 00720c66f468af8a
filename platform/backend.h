// backend.h: the one header of the two backends, window (SDL2) and headless, chosen at link time.
#pragma once

int backendOpen(bool fallback);                        // 0: a screen to show the framebuffer on
void backendClose();
void backendPump(int waitMs);                          // deliver pending events; waitMs > 0 sleeps up to that for one; presents on change
bool backendInputCanArrive();                          // false: no key will ever come (headless, or the window closed)
bool backendMousePresent();                            // what a mouse reset answers
void backendSetTitle(const char *utf8);                // the window's title (headless: kept for tests)
int backendScale();                                    // pixels per framebuffer pixel now; 0 when no window
