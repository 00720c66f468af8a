// pointer.cpp: the pointer's visibility and shape over the platform's mouse services.
//
// Index
//   - State
//   - Routines
#include "pointer.h"

#include "display/buttons.h"
#include "platform/input_services.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
const PointerShape *currentPointerShape = nullptr;     // the shape last installed

//----------------------------------------------------------------------------------
// Routines
//----------------------------------------------------------------------------------
bool pointInRect(int x, int y, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }

void mouseShow() { pfMouseShow(); }
void mouseHide() { pfMouseHide(); }

void mouseSetShape(const PointerShape *shape, int16_t hotX, int16_t hotY)
{
    pfMouseHide();                                     // no half-changed pointer is ever shown
    currentPointerShape = shape;
    pfMouseSetShape(shape->screenMask, shape->cursorMask, hotX, hotY);
    pfMouseShow();
}
