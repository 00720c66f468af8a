// view_fit.cpp: the plan's free area, boxes of world points and the views that fit them.
//
// Index
//   - Areas
//   - Boxes
//   - Fitting
#include "view_fit.h"

#include <algorithm> // Required for: std::min(), std::max()
#include <cmath>     // Required for: std::isfinite()

#include "display/view3d.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Areas
//----------------------------------------------------------------------------------
static constexpr int areaRight = 519, areaBottom = 479; // the drawing area's last column and row
static constexpr int areaTop = 20;                     // below the message line's first row, which a fitted plan keeps clear of

PlanArea drawingArea() { return {0, areaTop, areaRight, areaBottom}; }

// The scale at which a box of that size fills the area (infinite for a box of no extent).
static double fillScale(double boxWidth, double boxHeight, const PlanArea &area)
{
    double w = area.right - area.left, h = area.bottom - area.top;
    double sx = boxWidth > 0.0 ? w / boxWidth : HUGE_VAL, sy = boxHeight > 0.0 ? h / boxHeight : HUGE_VAL;
    return std::min(sx, sy);
}

PlanArea freePlanArea(double boxWidth, double boxHeight)
{
    if (view3dState != PlanWithInset) return drawingArea();
    PlanArea left = {0, areaTop, insetLeft - 2, areaBottom}; // a column clear of the inset's frame
    PlanArea top = {0, areaTop, areaRight, insetTop - 2};
    return fillScale(boxWidth, boxHeight, left) >= fillScale(boxWidth, boxHeight, top) ? left : top;
}

//----------------------------------------------------------------------------------
// Boxes
//----------------------------------------------------------------------------------
void addToBox(WorldBox &box, const Point2 &p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (box.empty) {
        box = {p.x, p.y, p.x, p.y, false};
        return;
    }
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
}

WorldBox outlineBox()
{
    WorldBox box = {0.0, 0.0, 0.0, 0.0, true};
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        addToBox(box, e->line.start);
        addToBox(box, e->line.end);
    }
    return box;
}

bool boxWithin(const WorldBox &box, const ViewTransform &v, const PlanArea &area)
{
    if (box.empty) return true;
    double x1 = v.scale * box.left + v.originX, x2 = v.scale * box.right + v.originX;
    double y1 = v.scale * box.top + v.originY, y2 = v.scale * box.bottom + v.originY;
    return x1 >= area.left && x2 <= area.right && y1 >= area.top && y2 <= area.bottom;
}

//----------------------------------------------------------------------------------
// Fitting
//----------------------------------------------------------------------------------
static constexpr double largestFitScale = 1e150, smallestFitScale = 1e-150; // as far as zooming goes

ViewTransform fittedView(const WorldBox &box, const ViewTransform &v, const PlanArea &area)
{
    if (box.empty) return v;
    double width = box.right - box.left, height = box.bottom - box.top;
    double scale = fillScale(width, height, area) * fitMargin;
    if (!std::isfinite(scale)) scale = v.scale;        // a single point: the zoom stays
    scale = std::clamp(scale, smallestFitScale, largestFitScale);
    double cx = (area.left + area.right) / 2.0, cy = (area.top + area.bottom) / 2.0;
    double wx = box.left + width / 2.0, wy = box.top + height / 2.0;
    return {cx - scale * wx, cy - scale * wy, scale};
}

bool fitBoxIntoView(const WorldBox &box, ViewTransform &v, bool force)
{
    if (box.empty) return false;
    PlanArea area = freePlanArea(box.right - box.left, box.bottom - box.top);
    if (!force && boxWithin(box, v, area)) return false;
    v = fittedView(box, v, area);
    redrawPending = true;
    return true;
}
