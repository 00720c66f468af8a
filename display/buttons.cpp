// buttons.cpp: placeholder until the frame lands.
#include "buttons.h"

ItemList buttons = {nullptr, nullptr, 0, buttonItemSize, buttonsTag}; // the button bar
Button *orthoButton = nullptr;                         // Orto
Button *stepButton = nullptr;                          // Krok / Step
Button *loadButton = nullptr;                          // Load
Button *saveButton = nullptr;                          // Save
Button *debugButton = nullptr;                         // Debug
Button *progressButton = nullptr;                      // Postup / Progress

const PointerShape arrowPointer = {{0}, {0}, 0, 0};    // placeholder
const PointerShape crossPointer = {{0}, {0}, 7, 0};    // placeholder

Button *createButton(uint8_t, const char *, const char *, int16_t, int16_t, int16_t, int16_t, bool *) { return nullptr; }
void createAllButtons() {}
void drawButton(const Button *, const char *) {}
void redrawButtons() {}
bool buttonHit(const Button *b, int px, int py) { return px >= b->x && px <= b->x + b->width && py >= b->y && py <= b->y + b->height; }
void showArrowPointer() {}
void showCrossPointer() {}
