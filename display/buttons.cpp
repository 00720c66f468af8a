// buttons.cpp: the eleven buttons of the bar below the panel, their toggle discs and hit
// rule, and the arrow and X pointer shapes.
//
// Index
//   - State:     the buttons list and the six kept references
//   - Creation:  createButton, createAllButtons
//   - Drawing:   drawButton, redrawButtons
//   - Hit rule:  buttonHit
//   - Pointers:  the two shapes and the switches between them
#include "buttons.h"

#include <cstring>  // Required for: strncpy(), strlen()

#include "display/czech_text.h"
#include "display/view.h"
#include "document/outline_document.h"
#include "display/pointer.h"
#include "document/designer_state.h"
#include "document/solve_modes.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
ItemList buttons = {nullptr, nullptr, 0, buttonItemSize, buttonsTag, &designerHeap}; // the button bar
Button *orthoButton = nullptr;                         // Orto
Button *stepButton = nullptr;                          // Krok / Step
Button *loadButton = nullptr;                          // Load
Button *saveButton = nullptr;                          // Save
Button *debugButton = nullptr;                         // Debug
Button *progressButton = nullptr;                      // Postup / Progress
Button *exitButton = nullptr;                          // Konec / Exit

static const int captionLimit = 10;                    // characters of a caption
static const uint8_t frameColour = 2;                  // frame, disc and caption: green
static const uint8_t faceColour = 10;                  // the face: light green
static const int captionClearOfDisc = 18;              // the disc ends 15 pixels in; its caption keeps 3 more

//----------------------------------------------------------------------------------
// Creation
//----------------------------------------------------------------------------------
static void storeCaption(char out[11], const char *text)
{
    std::strncpy(out, text, captionLimit);             // longer captions keep their first 10 characters
    out[captionLimit] = '\0';
}

Button *createButton(uint8_t id, const char *captionCz, const char *captionEn, int16_t x, int16_t y, int16_t width,
                     int16_t height, bool *toggle)
{
    Button *b = static_cast<Button *>(designerAlloc(buttons.itemSize));
    b->x = x;
    b->y = y;
    b->width = width;
    b->height = height;
    b->id = id;
    b->toggle = toggle;
    storeCaption(b->captionCz, captionCz);
    storeCaption(b->captionEn, captionEn != nullptr && captionEn[0] != '\0' ? captionEn : captionCz);
    listAppend(buttons, asItem(b), false);
    return b;
}

void createAllButtons()
{
    createButton(1, "+", "", 525, 100, 28, 27, nullptr);
    createButton(2, "-", "", 606, 100, 28, 27, nullptr);
    orthoButton = createButton(3, "Orto", "", 525, 140, 109, 27, &orthoMode);
    stepButton = createButton(4, "Krok", "Step", 525, 180, 109, 27, &stepMode);
    createButton(5, "Vyma\xA7", "Clear", 525, 220, 109, 27, nullptr);           // Vymaž, code page 852
    createButton(8, "Zp\xD8t", "Undo", 525, 260, 109, 27, nullptr);            // Zpět
    loadButton = createButton(6, "Load", "", 525, 300, 48, 27, nullptr);
    saveButton = createButton(7, "Save", "", 586, 300, 48, 27, nullptr);
    debugButton = createButton(11, "Debug", "", 525, 340, 109, 27, &debugMode);
    progressButton = createButton(9, "Postup", "Progress", 525, 380, 109, 27, &progressMode);
    exitButton = createButton(0, "Konec", "Exit", 525, 440, 109, 27, nullptr);
}

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
void drawButton(const Button *b, const char *text)
{
    mouseHide();
    useFullScreenViewport();
    gfxSetLineThickness(1);
    gfxSetColor(frameColour);
    gfxSetFillSolid(faceColour);
    gfxRectangle(b->x, b->y, b->x + b->width, b->y + b->height);
    gfxBar(b->x + 2, b->y + 2, b->x + b->width - 2, b->y + b->height - 2);
    if (b->toggle != nullptr) {
        int cx = b->x + 12, cy = b->y + b->height / 2;
        if (*b->toggle) {
            gfxSetFillSolid(frameColour);
            gfxFullPie(cx, cy, 3);                     // on: a filled disc
        } else {
            gfxCircle(cx, cy, 3);                      // off: the face shows inside
        }
    }
    gfxSetTextStyle(textFont, 0, 1);
    gfxSetColor(frameColour);
    const char *shown = text != nullptr && text[0] != '\0' ? text : (englishUi ? b->captionEn : b->captionCz);
    drawCzechText(captionLeft(b, shown), b->y + 3, shown);
    useDrawingViewport();
    mouseShow();
}

// A caption is centred on the face; on a button with a disc, on the part of the face right of
// the disc, so that a long caption ("Progress") keeps clear of it. The text style is in force.
int captionLeft(const Button *b, const char *text)
{
    int width = czechTextWidth(text);                  // accents take no width of their own
    if (b->toggle == nullptr) return b->x + (b->width - width) / 2 + 1; // may start left of x
    int left = b->x + captionClearOfDisc;
    return left + (b->x + b->width - 2 - left - width) / 2 + 1;
}

void redrawButtons()
{
    for (ItemHeader *item = buttons.head; item != nullptr; item = item->next) drawButton(itemAs<Button>(item), "");
}

//----------------------------------------------------------------------------------
// Hit rule
//----------------------------------------------------------------------------------
bool buttonHit(const Button *b, int px, int py) { return pointInRect(px, py, b->x, b->y, b->x + b->width, b->y + b->height); }

//----------------------------------------------------------------------------------
// Pointers
//----------------------------------------------------------------------------------
const PointerShape arrowPointer = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
     0x003F, 0x003F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F},            // AND: # and O clear, . keeps
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
     0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000},            // XOR: O white
    0, 0};                                                                       // the tip

const PointerShape crossPointer = {
    {0xFFFF, 0x8FF3, 0x87E1, 0x83C1, 0x8181, 0xC003, 0xE007, 0xF00F,
     0xF81F, 0xF00F, 0xE007, 0xC083, 0x81C1, 0x83E1, 0xC7F1, 0xFFFF},
    {0x0000, 0x0000, 0x300C, 0x381C, 0x3C38, 0x1E70, 0x0FE0, 0x07C0,
     0x03C0, 0x07E0, 0x0E70, 0x1C38, 0x381C, 0x300C, 0x0000, 0x0000},
    7, 0};                                                                       // column 7 of the top row

void showArrowPointer()
{
    if (currentPointerShape != &arrowPointer) mouseSetShape(&arrowPointer, arrowPointer.hotX, arrowPointer.hotY);
}

void showCrossPointer()
{
    if (currentPointerShape != &crossPointer) mouseSetShape(&crossPointer, crossPointer.hotX, crossPointer.hotY);
}
