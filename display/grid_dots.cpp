// grid_dots.cpp: the dots of the Krok grid in the drawing area.
//
// Index
//   - Step:     the 1-2-5 series, the step at a zoom
//   - Visibility
//   - Drawing:  a box of dots, the whole area, the box of an erased line
#include "grid_dots.h"

#include <cmath>  // Required for: ceil(), floor(), isfinite()

#include "display/view.h"
#include "display/pointer.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "platform/screen.h"

static constexpr int dotColour = 8;                    // dark grey
static constexpr int areaRight = 519, areaBottom = 479; // the drawing area's last column and row

//----------------------------------------------------------------------------------
// Step
//----------------------------------------------------------------------------------
// 1 cm, 2 cm, 5 cm, 10 cm ... 5 m, 10 m: whole numbers of every unit the designer shows.
static constexpr double gridSeries[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0};

double gridStepMetresAt(double pixelsPerMetre)
{
    for (double metres : gridSeries)
        if (metres * pixelsPerMetre >= gridDotSpacing) return metres;
    return gridStepMostMetres;                         // zoomed out further: snapping stays at 10 m
}

double gridStep() { return worldFromMetres(gridStepMetresAt(view.scale / metresPerWorldUnit)); }

//----------------------------------------------------------------------------------
// Visibility
//----------------------------------------------------------------------------------
bool gridDotsShown() { return stepMode && gridStep() * view.scale >= gridDotSpacing; }

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// The dots whose screen pixels fall in the box (x1, y1)-(x2, y2) of the drawing area. A dot
// goes only where the background shows, so lines drawn before stay whole.
static void drawDotsIn(int x1, int y1, int x2, int y2)
{
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > areaRight) x2 = areaRight;
    if (y2 > areaBottom) y2 = areaBottom;
    if (x1 > x2 || y1 > y2) return;
    double wx1, wy1, wx2, wy2;
    screenToWorld(x1 - 1, y1 - 1, wx1, wy1);           // a pixel's world points lie left and above its next
    screenToWorld(x2 + 1, y2 + 1, wx2, wy2);
    double step = gridStep();
    double i1 = std::ceil(wx1 / step), i2 = std::floor(wx2 / step);
    double j1 = std::ceil(wy1 / step), j2 = std::floor(wy2 / step);
    if (!std::isfinite(i1) || !std::isfinite(i2) || !std::isfinite(j1) || !std::isfinite(j2)) return;
    mouseHide();
    gfxSetColor(dotColour);
    gfxSetLineThickness(1);
    for (double j = j1; j <= j2; j += 1.0) {
        double sy = view.scale * (j * step) + view.originY;
        int y = static_cast<int>(sy);                  // truncation, as every drawing does
        if (y < y1 || y > y2) continue;
        for (double i = i1; i <= i2; i += 1.0) {
            double sx = view.scale * (i * step) + view.originX;
            int x = static_cast<int>(sx);
            if (x < x1 || x > x2) continue;
            if (gfxGetPixel(x, y) == 0) gfxLine(x, y, x, y);
        }
    }
    mouseShow();
}

void drawGridDots()
{
    if (gridDotsShown()) drawDotsIn(0, 0, areaRight, areaBottom);
}

void restoreGridDots(const LineSeg &erased)
{
    if (!gridDotsShown()) return;
    double x1, y1, x2, y2;
    worldToScreen(erased.start.x, erased.start.y, x1, y1);
    worldToScreen(erased.end.x, erased.end.y, x2, y2);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    double left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    double top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    if (right < -2 || bottom < -2 || left > areaRight + 2 || top > areaBottom + 2) return;
    const int margin = 2;                              // a thick line reaches a pixel beyond its ends
    int l = left < -margin ? -margin : static_cast<int>(left) - margin;
    int t = top < -margin ? -margin : static_cast<int>(top) - margin;
    int r = right > areaRight + margin ? areaRight + margin : static_cast<int>(right) + margin;
    int b = bottom > areaBottom + margin ? areaBottom + margin : static_cast<int>(bottom) + margin;
    drawDotsIn(l, t, r, b);
}
