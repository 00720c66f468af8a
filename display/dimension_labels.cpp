// dimension_labels.cpp: the outline's edge lengths as texts beside the edges' middles.
//
// Index
//   - Text
//   - Labels:  laid out again only when the outline, the view or the unit changed; a label that
//              would overlap one laid out before it is left out, one that would stand outside
//              the drawing area or over the 3D inset goes to the edge's inner side
#include "display/dimension_labels.h"

#include <algorithm> // Required for: std::clamp(), std::max()
#include <cmath>    // Required for: std::sqrt(), std::fabs()
#include <cstdio>   // Required for: snprintf()

#include "display/czech_text.h"
#include "display/view.h"
#include "display/view3d.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "document/typed_field.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
std::string dimensionLabelText(double worldLength)
{
    int decimals = designUnit == UnitMillimetre ? 0 : designUnit == UnitCentimetre ? 1 : 2;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, designFromWorld(std::fabs(worldLength)));
    return text;
}

//----------------------------------------------------------------------------------
// Labels
//----------------------------------------------------------------------------------
static constexpr uint8_t labelColour = 14;             // yellow: no outline, band or roof line has it
static constexpr double labelGapPixels = 6.0;          // from the edge to the label's near side
static constexpr double shortestLabelledPixels = 16.0; // an edge shorter on the screen would be covered by its label
static constexpr int areaRight = 519, areaBottom = 479;

static std::vector<PlanText> laidOut;                  // the labels last laid out
static uint64_t laidOutKey = 0;                        // of the outline, view and unit of this key
static bool any = false;                               // laid out at least once

// What the labels are made of: every edge's corners, the view, the unit, the inset. Labels are laid out
// again only when one of these changed, so a quiet pass costs one walk over the edges.
static uint64_t labelsKey()
{
    uint64_t h = 1469598103934665603ull;               // FNV-1a over the bytes that matter
    auto mix = [&h](const void *p, size_t n) {
        const unsigned char *b = static_cast<const unsigned char *>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&view, sizeof view);
    mix(&designUnit, sizeof designUnit);
    mix(&metresPerWorldUnit, sizeof metresPerWorldUnit);
    mix(&view3dState, sizeof view3dState);             // the inset takes room the labels keep clear of
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        mix(&e->line.start, sizeof e->line.start);
        mix(&e->line.end, sizeof e->line.end);
    }
    return h;
}

static std::vector<PlanText> layOutLabels()
{
    std::vector<PlanText> labels;
    gfxSetTextStyle(textFont, 0, 1);
    int height = gfxTextHeight("M");
    // The outer side: right of an edge in screen terms when the outline turns one way, left
    // when the other (an open chain takes the way it turns so far).
    double twice = 0.0;
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        twice += e->line.start.x * e->line.end.y - e->line.end.x * e->line.start.y;
    double outward = twice > 0.0 ? -1.0 : 1.0;
    struct Box {
        int x1, y1, x2, y2;
    };
    std::vector<Box> taken;                            // a label over another could be read as neither: the later one goes
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        double x1, y1, x2, y2;
        worldToScreen(e->line.start.x, e->line.start.y, x1, y1);
        worldToScreen(e->line.end.x, e->line.end.y, x2, y2);
        double dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
        if (!(len >= shortestLabelledPixels)) continue;
        double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
        if (!(mx >= 0.0 && mx <= areaRight && my >= 0.0 && my <= areaBottom)) continue;
        double nx = -dy / len * outward, ny = dx / len * outward; // a unit step to the outer side
        std::string text = dimensionLabelText(vectorLength(e->line.end.x - e->line.start.x, e->line.end.y - e->line.start.y));
        int width = gfxTextWidth(text.c_str());
        // The label's centre stands off the edge by the gap and half the label's extent across it.
        // An edge along the drawing area's border would have its label cut off outside, and one
        // beside the 3D inset would have it drawn over the inset: it goes to the inner side
        // then, and where neither side is whole it is pushed inside the area.
        double across = labelGapPixels + std::fabs(nx) * width / 2.0 + std::fabs(ny) * height / 2.0;
        int left = static_cast<int>(mx + nx * across - width / 2.0);
        int top = static_cast<int>(my + ny * across - height / 2.0);
        auto inArea = [&](int l, int t) {
            bool underInset = view3dState == PlanWithInset && l + width >= insetLeft && t + height >= insetTop;
            return l >= 0 && t >= 0 && l + width <= areaRight && t + height <= areaBottom && !underInset;
        };
        if (!inArea(left, top)) {
            int innerLeft = static_cast<int>(mx - nx * across - width / 2.0);
            int innerTop = static_cast<int>(my - ny * across - height / 2.0);
            if (inArea(innerLeft, innerTop)) {
                left = innerLeft;
                top = innerTop;
            } else {
                left = std::clamp(left, 0, std::max(0, areaRight - width));
                top = std::clamp(top, 0, std::max(0, areaBottom - height));
            }
        }
        Box box = {left - 2, top - 2, left + width + 2, top + height + 2};
        bool overlaps = false;
        for (const Box &b : taken)
            if (box.x1 <= b.x2 && b.x1 <= box.x2 && box.y1 <= b.y2 && b.y1 <= box.y2) overlaps = true;
        if (overlaps) continue;
        taken.push_back(box);
        labels.push_back({left, top, labelColour, false, text});
    }
    return labels;
}

std::vector<PlanText> dimensionLabels()
{
    if (!dimensionLabelsOn || listIsEmpty(outline)) return {};
    uint64_t key = labelsKey();
    if (!any || key != laidOutKey) {
        laidOut = layOutLabels();
        laidOutKey = key;
        any = true;
    }
    return laidOut;
}
