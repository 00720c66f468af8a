// view.cpp: the world-to-screen view, the two viewports, every drawing of line records and
// the debug display that the solver's pauses use.
//
// Index
//   - State
//   - View:         mapping, the start-up view, reset, pan, zoom about (260, 240) or a point
//   - Viewports
//   - Drawing:      segments, point marks, the rubber-band eraser, lists, the roof's lines, the full redraw
//   - Debug display: debugShowList (the editor's pause waits on it)
#include "view.h"

#include <cmath>    // Required for: std::fabs(), std::isnan(), std::nearbyint()

#include "display/grid_dots.h"
#include "display/key_table.h"
#include "display/message_line_view.h"
#include "display/pointer.h"
#include "display/scale_bar.h"
#include "display/status_panel.h"
#include "display/view3d.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "document/outline_document.h"
#include "document/solve_modes.h"
#include "model/class_colours.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
ViewTransform view = {0.0, 0.0, 1.0};                  // the view in force
double zoomShiftX = 26.0;                              // 0.1 of x 260
double zoomShiftY = 24.0;                              // 0.1 of y 240
bool redrawPending = false;                            // a full redraw is due
ItemList *debugList = nullptr;                         // the solver's debug list
uint8_t debugListColour = 0;                           // its colour
Point2 *debugPoint = nullptr;                          // the solver's marked corner
void (*lineDrawnPause)() = nullptr;                    // the editor's wait after each line of a list
bool planClassColours = false;                         // key B: the plan's roof lines in their classes' colours

static const double coordinateLimit = 32767.0;         // the 16-bit range the raster takes
static const double zoomFactor = 1.1;                  // one zoom step

// Items whose payload begins with a line record: outline edges, ridges, bisector records.
struct LineItem {
    ItemHeader header;
    LineSeg line;
};

//----------------------------------------------------------------------------------
// View
//----------------------------------------------------------------------------------
void worldToScreen(double x, double y, double &sx, double &sy)
{
    sx = view.scale * x + view.originX;
    sy = view.scale * y + view.originY;
}

void screenToWorld(int px, int py, double &wx, double &wy)
{
    wx = (px - view.originX) / view.scale;
    wy = (py - view.originY) / view.scale;
}

// The scale follows the drawing's world unit, so a file in centimetres shows as large as one in
// metres.
ViewTransform startUpView() { return {0.0, 0.0, startUpPixelsPerMetre * metresPerWorldUnit}; }

void resetView() { view = startUpView(); }              // the R command asks for the redraw itself

void panView(ViewTransform &v, double dx, double dy)
{
    v.originX += dx;
    v.originY += dy;
    redrawPending = true;
}

// Beyond these scales nothing of a drawing could be shown any more, and a few thousand further
// steps would overflow the view's doubles (zoom in) or make the scale zero (zoom out), which
// would end the designer as a run-time failure: such a step is refused and leaves the view.
static const double largestScale = 1e150;
static const double smallestScale = 1e-150;

void zoomIn(ViewTransform &v)
{
    if (!(v.scale < largestScale)) return;
    v.scale = zoomFactor * v.scale;
    v.originX = zoomFactor * v.originX - zoomShiftX;
    v.originY = zoomFactor * v.originY - zoomShiftY;
    redrawPending = true;
}

void zoomOut(ViewTransform &v)
{
    if (!(v.scale > smallestScale)) return;
    v.scale = v.scale / zoomFactor;
    v.originX = (v.originX + zoomShiftX) / zoomFactor;
    v.originY = (v.originY + zoomShiftY) / zoomFactor;
    redrawPending = true;
}

void zoomAbout(ViewTransform &v, double px, double py, double factor)
{
    if (factor > 1.0 && !(v.scale < largestScale)) return;
    if (factor < 1.0 && !(v.scale > smallestScale)) return;
    v.scale = factor * v.scale;
    v.originX = px - (px - v.originX) * factor;        // the world point at (px, py) stays there
    v.originY = py - (py - v.originY) * factor;
    redrawPending = true;
}

//----------------------------------------------------------------------------------
// Viewports
//----------------------------------------------------------------------------------
void useDrawingViewport() { gfxSetViewport(0, 0, 519, 479, true); }
void useFullScreenViewport() { gfxSetViewport(0, 0, gfxMaxX(), gfxMaxY(), true); }

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// A mapped coordinate the raster cannot take: one that rounds (halves to even) beyond the 16-bit
// range, so 32767.4 is still drawn and 32767.5 is not; or not a number at all (a NaN would
// otherwise reach the integer conversion). Drawing itself truncates.
static bool outOfRange(double v) { return std::isnan(v) || std::fabs(std::nearbyint(v)) > coordinateLimit; }

void drawSegment(const LineSeg &seg, uint8_t colour)
{
    if (planHidden()) return;                          // full 3D or the key table covers the plan
    double x1, y1, x2, y2;
    worldToScreen(seg.start.x, seg.start.y, x1, y1);
    worldToScreen(seg.end.x, seg.end.y, x2, y2);
    if (outOfRange(x1) || outOfRange(y1) || outOfRange(x2) || outOfRange(y2)) return; // never cut here
    gfxSetColor(colour);
    mouseHide();
    gfxSetLineThickness(thickLines ? 3 : 1);
    gfxLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)); // truncation
    mouseShow();
}

void drawPointMark(const Point2 &p, uint8_t colour)
{
    if (planHidden()) return;
    double x, y;
    worldToScreen(p.x, p.y, x, y);
    gfxSetColor(colour);
    if (outOfRange(x) || outOfRange(y)) return;
    mouseHide();
    gfxCircle(static_cast<int>(x), static_cast<int>(y), 2);
    mouseShow();
}

// A gable edge shows a short tick across its middle, in its own colour; one collinear with a
// sloped neighbour carries that roof (no wall) and has none.
static constexpr double gableTickPixels = 4.0;         // half the tick's length on the screen

static bool carriesNeighbourRoof(const OutlineEdge *e, const OutlineEdge *n)
{
    if (n == nullptr || n == e || slopeIsGable(n->slope) || segmentDegenerate(n->line)) return false;
    double ax = e->line.end.x - e->line.start.x, ay = e->line.end.y - e->line.start.y;
    double bx = n->line.end.x - n->line.start.x, by = n->line.end.y - n->line.start.y;
    double cr = ax * by - ay * bx, dot = ax * bx + ay * by;
    return dot > 0.0 && std::fabs(cr) <= 1e-12 * (ax * ax + ay * ay + bx * bx + by * by);
}

static void drawGableTick(const OutlineEdge *e, uint8_t colour)
{
    if (!slopeIsGable(e->slope) || segmentDegenerate(e->line)) return;
    if (carriesNeighbourRoof(e, listPrevAs(outline, e)) || carriesNeighbourRoof(e, listNextAs(outline, e))) return;
    double x1, y1, x2, y2;
    worldToScreen(e->line.start.x, e->line.start.y, x1, y1);
    worldToScreen(e->line.end.x, e->line.end.y, x2, y2);
    double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0)) return;
    double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0, nx = -dy / len * gableTickPixels, ny = dx / len * gableTickPixels;
    LineSeg tick = {};
    tick.start = {(mx + nx - view.originX) / view.scale, (my + ny - view.originY) / view.scale};
    tick.end = {(mx - nx - view.originX) / view.scale, (my - ny - view.originY) / view.scale};
    drawSegment(tick, colour);
}

// The erased line's box reaches the scale bar's corner.
static bool segmentNearScaleBar(const LineSeg &seg)
{
    double x1, y1, x2, y2;
    worldToScreen(seg.start.x, seg.start.y, x1, y1);
    worldToScreen(seg.end.x, seg.end.y, x2, y2);
    const double top = scaleBarRow - 30.0, right = scaleBarLeft + scaleBarMostPixels + 60.0; // the label included
    return !(std::fmin(x1, x2) > right || std::fmax(y1, y2) < top);
}

void eraseAndRedrawOutline(const LineSeg &seg, bool includeLast)
{
    drawSegment(seg, 0);                               // also where it crossed other lines
    restoreGridDots(seg);                              // the grid under it shows again
    if (segmentNearScaleBar(seg)) drawScaleBar();      // and the scale bar where it ran over it
    for (ItemHeader *item = outline.head; item != nullptr; item = item->next) {
        if (!includeLast && item == outline.tail) break;
        drawSegment(itemAs<LineItem>(item)->line, 15);
        drawGableTick(itemAs<OutlineEdge>(item), 15);
    }
}

void drawList(const ItemList *list, uint8_t colour)
{
    if (list == nullptr) return;
    // A re-solve from the corner-move or slope-set mode keeps the two edges highlighted in its
    // own redraws, so they stay light green for as long as the mode lasts.
    uint8_t mode = editMode == Solving ? solveCallerMode : editMode;
    bool highlight = (mode == MovingCorner || mode == SettingSlope) && list == &outline;
    mouseHide();
    refreshPanel(false);
    gfxSetLineThickness(1);
    for (ItemHeader *item = list->head; item != nullptr; item = item->next) {
        bool selected = highlight && (item == asItem(selectedEdge) || item == asItem(selectedPrevEdge));
        drawSegment(itemAs<LineItem>(item)->line, selected ? 10 : colour);
        if (list == &outline) drawGableTick(itemAs<OutlineEdge>(item), selected ? 10 : colour);
        if (lineDrawnPause != nullptr) lineDrawnPause(); // Caps Lock: one segment per key
    }
    mouseShow();
}

// The roof's lines in the plan: light blue, or with key B each in its class's colour (the 3D
// view's and the paper's) from the model of the roof on the screen; while a solve runs, or
// with no model of it, the ridges found so far stay light blue.
void drawPlanRoofLines()
{
    const RoofModel *roof = planClassColours && editMode != Solving ? currentRoof() : nullptr;
    if (roof == nullptr) {
        drawList(&ridges, 9);
        return;
    }
    mouseHide();
    for (const RoofLine &l : roof->lines) {
        if (l.kind == LineEave) continue;              // the outline shows the eaves
        LineSeg seg = {};
        seg.start = {roof->vertices[l.a].x, roof->vertices[l.a].y};
        seg.end = {roof->vertices[l.b].x, roof->vertices[l.b].y};
        drawSegment(seg, lineClassStyle(l.kind).screenColour);
    }
    mouseShow();
}

void redrawAll()
{
    if (keyTableShown) return;                         // its closing redraws
    mouseHide();
    gfxClearViewport();
    if (!planHidden()) {
        drawGridDots();                                // under everything else
        drawList(&outline, 15);
        drawPlanRoofLines();
        drawList(debugList, debugListColour);
        if (debugPoint != nullptr) drawPointMark(*debugPoint, 14);
        drawScaleBar();                                // over the plan, in its corner
    }
    drawView3d();                                      // the inset over the plan, or the full 3D view
    drawMessageLine();                                 // over everything: what was refused, or what is awaited
    mouseShow();
}

//----------------------------------------------------------------------------------
// Debug display
//----------------------------------------------------------------------------------
void debugShowList(ItemList &list, uint8_t colour)
{
    if (!debugMode || listIsEmpty(list)) return;
    debugList = &list;
    debugListColour = colour;
    redrawAll();
}
