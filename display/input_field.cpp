// input_field.cpp: the overlay of texts over the plan: the input field, the readout and the
// dimension labels, drawn after each pass and taken off again pixel by pixel.
//
// Index
//   - State
//   - Texts
//   - Drawing
//
// The overlay remembers every pixel its drawing changed, with the colour under it. Taking it
// off puts those colours back where the pixel still shows the overlay's colour; a pixel that
// something else drew since keeps that drawing.
#include "display/input_field.h"

#include <algorithm> // Required for: std::max()

#include "display/czech_text.h"
#include "display/pointer.h"
#include "display/view3d.h"
#include "document/typed_field.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
namespace {
struct CoveredPixel {
    int x, y;                                          // drawing-area pixel
    uint8_t under;                                     // the colour before the overlay
    uint8_t shown;                                     // the overlay's colour there
};
std::vector<PlanText> shownTexts;                      // the texts on the screen
std::vector<CoveredPixel> covered;                     // what their drawing changed
uint32_t versionAfterDrawing = 0;                      // the frame's version right after it
bool everDrawn = false;

constexpr int areaWidth = 520, areaHeight = 480;       // the drawing area
constexpr uint8_t fieldText = 15, fieldBox = 1, fieldFrame = 7; // white on dark blue, a light grey frame
constexpr uint8_t readoutColour = 11;                  // light cyan
constexpr int boxMargin = 2;                           // pixels round a boxed text
constexpr int accentRoom = 4;                          // accents stand this far above a text's box at most
constexpr int anchorOffset = 12;                       // the texts stand this far right of and below the pointer
} // namespace

//----------------------------------------------------------------------------------
// Texts
//----------------------------------------------------------------------------------
// Whether a text's box at (x, y), width by height, touches the 3D view.
static bool over3dView(int x, int y, int width, int height)
{
    int x2 = x + width + boxMargin, y2 = y + height + boxMargin;
    return pointOn3dView(x - boxMargin, y - boxMargin) || pointOn3dView(x2, y - boxMargin) || pointOn3dView(x - boxMargin, y2) ||
           pointOn3dView(x2, y2);
}

std::vector<PlanText> planOverlayTexts()
{
    std::vector<PlanText> texts;
    if (planHidden()) return texts;
    texts = dimensionLabels();
    gfxSetTextStyle(textFont, 0, 1);
    int height = gfxTextHeight("M"), pitch = height + 2 * boxMargin + 2;
    const char *readout = typedReadoutText();
    std::string field = std::string(typedFieldText) + "_";
    bool hasReadout = readout[0] != '\0';
    if (!hasReadout && !typedFieldOpen) return texts;
    // Beside the pointer, but never cut by the drawing area's edge: past its right or bottom
    // edge the texts go to the pointer's other side.
    int width = std::max(hasReadout ? gfxTextWidth(readout) : 0, typedFieldOpen ? gfxTextWidth(field.c_str()) : 0);
    int tall = (hasReadout ? pitch : 0) + (typedFieldOpen ? pitch : 0);
    int x = typedAnchorX + anchorOffset, y = typedAnchorY + anchorOffset;
    if (x + width + boxMargin >= areaWidth) x = std::max(boxMargin, typedAnchorX - anchorOffset - width);
    if (y + tall >= areaHeight) y = std::max(boxMargin, typedAnchorY - anchorOffset - tall);
    if (hasReadout) {
        texts.push_back({x, y, readoutColour, false, readout});
        y += pitch;
    }
    if (typedFieldOpen) {
        // The field is never lost under the 3D view: it goes to the view's left.
        int fieldWidth = gfxTextWidth(field.c_str()) + 2 * boxMargin;
        if (over3dView(x, y, fieldWidth, height)) x = std::max(boxMargin, insetLeft - fieldWidth - anchorOffset);
        texts.push_back({x, y, fieldText, true, field});
    }
    // The 3D view draws itself whole whenever the roof changes: no label or readout stands on it.
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&](const PlanText &t) { return !t.boxed && over3dView(t.x, t.y, gfxTextWidth(t.text.c_str()), height); }),
                texts.end());
    return texts;
}

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// The overlay off the screen: each pixel that still shows it gets back what it covered.
static void takeOff()
{
    const uint8_t *frame = gfxFramebuffer();
    int stride = gfxMaxX() + 1;
    for (const CoveredPixel &p : covered)
        if (frame[p.y * stride + p.x] == p.shown) gfxPutImage(p.x, p.y, 1, 1, &p.under);
    covered.clear();
}

static void drawText(const PlanText &t)
{
    if (t.boxed) {
        int width = gfxTextWidth(t.text.c_str()), height = gfxTextHeight("M");
        gfxSetFillSolid(fieldBox);
        gfxBar(t.x - boxMargin, t.y - boxMargin, t.x + width + boxMargin, t.y + height + boxMargin);
        gfxSetColor(fieldFrame);
        gfxRectangle(t.x - boxMargin, t.y - boxMargin, t.x + width + boxMargin, t.y + height + boxMargin);
    }
    gfxSetColor(t.colour);
    drawCzechText(t.x, t.y, t.text.c_str());
}

// The box a text's drawing can change: its letters, their accents above and below, its frame.
struct TextBox {
    int x1, y1, x2, y2;                                // drawing-area pixels, bounds included
};
static TextBox boxOf(const PlanText &t)
{
    int width = gfxTextWidth(t.text.c_str()), height = gfxTextHeight("M");
    TextBox b = {t.x - boxMargin - accentRoom, t.y - boxMargin - accentRoom, t.x + width + boxMargin + accentRoom,
                 t.y + height + boxMargin + accentRoom};
    b.x1 = std::max(b.x1, 0);
    b.y1 = std::max(b.y1, 0);
    b.x2 = std::min(b.x2, areaWidth - 1);
    b.y2 = std::min(b.y2, areaHeight - 1);
    return b;
}

void drawTypedOverlay()
{
    TextSettings text = gfxGetTextSettings();          // measuring the texts sets the style: it comes back after
    std::vector<PlanText> texts = planOverlayTexts();
    bool untouched = everDrawn && gfxFrameVersion() == versionAfterDrawing;
    if (untouched && texts == shownTexts) {
        gfxSetTextStyle(text.font, text.direction, text.size);
        return;                                        // nothing to do: no pixel changes
    }
    mouseHide();
    if (planHidden()) covered.clear();                 // the key table or the full 3D view drew over all of it: nothing to put back
    else takeOff();
    shownTexts = texts;
    if (!texts.empty()) {
        // What lies under each text's box, all taken before any is drawn, so that where boxes
        // overlap both keep the plan's colour.
        const uint8_t *frame = gfxFramebuffer();
        int stride = gfxMaxX() + 1;
        gfxSetTextStyle(textFont, 0, 1);
        std::vector<TextBox> boxes;
        std::vector<uint8_t> before;
        for (const PlanText &t : texts) {
            TextBox b = boxOf(t);
            if (b.x1 > b.x2 || b.y1 > b.y2) continue;
            boxes.push_back(b);
            for (int y = b.y1; y <= b.y2; ++y) before.insert(before.end(), frame + y * stride + b.x1, frame + y * stride + b.x2 + 1);
        }
        int colour = gfxGetColor(), fill = gfxGetFillColor();
        LineSettings line = gfxGetLineSettings();
        gfxSetViewport(0, 0, areaWidth - 1, areaHeight - 1, true); // the texts stay in the drawing area
        gfxSetLineThickness(1);
        for (const PlanText &t : texts) drawText(t);
        gfxSetColor(colour);
        gfxSetFillSolid(fill);
        gfxSetLineSettings(line);
        size_t at = 0;
        for (const TextBox &b : boxes)
            for (int y = b.y1; y <= b.y2; ++y)
                for (int x = b.x1; x <= b.x2; ++x, ++at) {
                    uint8_t now = frame[y * stride + x];
                    if (now != before[at]) covered.push_back({x, y, before[at], now});
                }
    }
    gfxSetTextStyle(text.font, text.direction, text.size);
    versionAfterDrawing = gfxFrameVersion();
    everDrawn = true;
    mouseShow();
}

const std::vector<PlanText> &typedOverlayShown() { return shownTexts; }
