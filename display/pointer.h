// pointer.h: the mouse pointer on the screen: shown, hidden, and its shape, over the
// platform's mouse services. Every drawing hides it first and shows it after.
//
// Index
//   - mouseShow, mouseHide, mouseSetShape, currentPointerShape, pointInRect
#pragma once
#include <cstdint>

struct PointerShape;

extern const PointerShape *currentPointerShape;        // the shape last installed
void mouseShow();                                      // the pointer on the screen
void mouseHide();                                      // off it, while something is drawn
void mouseSetShape(const PointerShape *shape, int16_t hotX, int16_t hotY); // a new shape, hot spot in its pixels
bool pointInRect(int x, int y, int x1, int y1, int x2, int y2); // bounds included
