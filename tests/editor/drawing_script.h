// drawing_script.h: one-pass drivers for the drawing and modify tests that set the per-pass
// input state directly, as the input sample leaves it, and then run one mode step.
//
// Index
//   - A sampled pass:  DirectPass, samplePass
//   - Mode steps:      drawPass
//   - Outline helpers: edgeAt, corners, buildClosed
#pragma once
#include <vector>

#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/input.h"
#include "foundation/geometry.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// A sampled pass
//----------------------------------------------------------------------------------
struct DirectPass {
    double x = 0, y = 0;                               // pointer, world = screen at the start view
    bool left = false, right = false;                  // presses in this pass
    int key = -1;                                      // command code, -1 for none
    bool shift = false;                                // a Shift key held
    bool inView = true;                                // pointer inside the drawing area
};

// What the input sample leaves behind, without the grid (the tests here draw off grid).
inline void samplePass(const DirectPass &p)
{
    pointerWorld = {p.x, p.y};
    pointerSnapped = pointerWorld;
    buttonPressed = p.left || p.right;
    leftPressed = p.left;
    rightPressed = p.right;
    keyAvailable = p.key >= 0;
    if (keyAvailable) commandKey = static_cast<uint8_t>(p.key);
    freeDirection = (!orthoMode) != p.shift;
    pointerEnteredView = false;
    pointerLeftView = false;
    if (p.inView) {
        if (pointerOutsideView) pointerEnteredView = true;
        pointerOutsideView = false;
    } else {
        if (!pointerOutsideView) pointerLeftView = true;
        pointerOutsideView = true;
    }
}

//----------------------------------------------------------------------------------
// Mode steps
//----------------------------------------------------------------------------------
// The undo code is carried out as the dispatch does, before the step. The history's first
// state is the empty screen these scripts start from.
inline void drawPass(const DirectPass &p)
{
    if (historyEntries() == 0 && listIsEmpty(outline) && awaitingFirstCorner) historyReset();
    samplePass(p);
    if (p.key == 8) historyUndo();
    drawingStep();
}
inline void moveTo(double x, double y) { drawPass({x, y}); }
inline void leftAt(double x, double y) { DirectPass p; p.x = x; p.y = y; p.left = true; drawPass(p); }
inline void rightAt(double x, double y, bool shift = false)
{
    DirectPass p; p.x = x; p.y = y; p.right = true; p.shift = shift; drawPass(p);
}
inline void undoAt(double x, double y) { DirectPass p; p.x = x; p.y = y; p.key = 8; drawPass(p); }

//----------------------------------------------------------------------------------
// Outline helpers
//----------------------------------------------------------------------------------
inline OutlineEdge *edgeAt(int index)
{
    OutlineEdge *e = listHeadAs<OutlineEdge>(outline);
    for (int i = 0; i < index && e != nullptr; ++i) e = nextAs(e);
    return e;
}

// The start corner of every edge, and the end of the last one.
inline std::vector<Point2> chainPoints()
{
    std::vector<Point2> pts;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) pts.push_back(e->line.start);
    if (!listIsEmpty(outline)) pts.push_back(listTailAs<OutlineEdge>(outline)->line.end);
    return pts;
}

// A closed outline through the given corners, derived fields as a solve leaves them.
inline void buildClosed(const std::vector<Point2> &corners, double slopeDegrees = 45.0)
{
    listClear(outline);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point2 &a = corners[i];
        const Point2 &b = corners[(i + 1) % corners.size()];
        OutlineEdge *e = addEdgeFromPoints(a.x, a.y, b.x, b.y, degToRad(slopeDegrees));
        updateLineSeg(e->line);
        e->slopeTan = tangent(e->slope);
    }
}

inline bool samePoints(const std::vector<Point2> &a, const std::vector<Point2> &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!pointsEqual(a[i], b[i])) return false;
    return true;
}
