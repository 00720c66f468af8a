// drawing_loop.h: the headless designer (tests/support) driven one main-loop pass per action,
// for the drawing and modify tests; reads back the screen.
//
// Index
//   - Start:    startDesigner
//   - Actions:  loopMove, loopLeft, loopRight, loopKey, loopUndo, setScrollLock, setShiftHeld
//   - Screen:   screenColour, countInView, colourAlong
//   - Outlines: drawPolygon, drawTestRectangle, drawRefusedBand, cornersOf
#pragma once
#include <cstdint>
#include <vector>

#include "app/shell.h"
#include "drawing_script.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "foundation/geometry.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"
#include "tests/support/designer_harness.h"

//----------------------------------------------------------------------------------
// Start
//----------------------------------------------------------------------------------
inline ShiftState heldKeys = {};                       // the shift and lock state the tests hold

inline void startDesigner()
{
    startHeadlessDesigner();
    heldKeys = {};
    hlSetShift(heldKeys);
    hlMoveMouse(260, 240);
    mainLoopPass();
}

//----------------------------------------------------------------------------------
// Actions (each one pass of the main loop)
//----------------------------------------------------------------------------------
inline void loopMove(int x, int y)
{
    hlMoveMouse(x, y);
    mainLoopPass();
}
inline void loopLeft(int x, int y)
{
    hlPress(0, x, y);
    mainLoopPass();
}
inline void loopRight(int x, int y)
{
    hlPress(1, x, y);
    mainLoopPass();
}
inline void loopKey(uint8_t ch, uint8_t scan)
{
    hlKey(ch, scan);
    mainLoopPass();
}
inline void loopUndo() { loopKey(8, 14); }             // Backspace
inline void setScrollLock(bool on)
{
    heldKeys.scrollLock = on;
    hlSetShift(heldKeys);
}
inline void setShiftHeld(bool held)
{
    heldKeys.leftShift = held;
    hlSetShift(heldKeys);
}

//----------------------------------------------------------------------------------
// Screen
//----------------------------------------------------------------------------------
inline int screenColour(int x, int y) { return pixelAt(x, y); }

// Pixels of one colour in the drawing area.
inline int countInView(int colour) { return countColour(0, 0, 519, 479, static_cast<uint8_t>(colour)); }

// Whether every pixel of an axis-parallel run from (x1, y1) to (x2, y2), ends excluded, has the colour.
inline bool colourAlong(int x1, int y1, int x2, int y2, int colour)
{
    int steps = x1 == x2 ? (y2 > y1 ? y2 - y1 : y1 - y2) : (x2 > x1 ? x2 - x1 : x1 - x2);
    int sx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, sy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    for (int i = 1; i < steps; ++i)
        if (screenColour(x1 + sx * i, y1 + sy * i) != colour) return false;
    return true;
}

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
// Clicks the corners in order, then the right button at closeAt.
inline void drawPolygon(const std::vector<Point2> &corners, const Point2 &closeAt)
{
    for (const Point2 &c : corners) loopLeft(static_cast<int>(c.x), static_cast<int>(c.y));
    loopRight(static_cast<int>(closeAt.x), static_cast<int>(closeAt.y));
}

// The test rectangle: four corners clicked with Orto on, closed with the pointer just beside
// the last corner (a horizontal band, so the close is the single edge up to the first corner).
inline void drawTestRectangle()
{
    drawPolygon({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {110, 300});
}

// Three corners clicked with Orto off, (100, 100), (300, 100), (300, 300), and the pointer at
// (200, 50): the band to it would cross the first edge, so it is refused and the X shows.
inline void drawRefusedBand()
{
    orthoMode = false;
    loopLeft(100, 100);
    loopLeft(300, 100);
    loopLeft(300, 300);
    loopMove(200, 50);
}

// The outline's corners in list order.
inline std::vector<Point2> cornersOf()
{
    std::vector<Point2> pts;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) pts.push_back(e->line.start);
    return pts;
}
