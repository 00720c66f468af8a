// buttons.h: the button bar below the panel and the two mouse pointer shapes.
#pragma once
#include <cstdint>

#include "foundation/item_list.h"

//----------------------------------------------------------------------------------
// Buttons
//----------------------------------------------------------------------------------
struct Button {
    ItemHeader header;                                 // list links
    int16_t x;                                         // left edge; the frame runs to x + width
    int16_t y;                                         // top edge; the frame runs to y + height
    int16_t width;
    int16_t height;
    uint8_t id;                                        // the dispatch maps it to a command character
    bool *toggle;                                      // the setting its disc shows, or nullptr
    char captionCz[11];                                // at most 10 characters, code page 852
    char captionEn[11];                                // a copy of captionCz when none is given
};

constexpr uint8_t buttonsTag = 9;                      // owner tag of the buttons list
constexpr uint32_t buttonItemSize = sizeof(Button);    // bytes of a button item

extern ItemList buttons;                               // the eleven buttons, in hit-test order
extern Button *orthoButton;                            // redrawn by O
extern Button *stepButton;                             // redrawn by K (and S in English)
extern Button *loadButton;                             // shows "0-9" while a slot is awaited
extern Button *saveButton;                             // shows "0-9" while a slot is awaited
extern Button *debugButton;                            // redrawn by D
extern Button *progressButton;                         // redrawn by P
extern Button *exitButton;                             // asks "Konec?" / "Exit?" while changes are unsaved

Button *createButton(uint8_t id, const char *captionCz, const char *captionEn, int16_t x, int16_t y, int16_t width,
                     int16_t height, bool *toggle);
void createAllButtons();                               // the eleven buttons of the bar, in order
void drawButton(const Button *button, const char *text); // empty text: its own caption
int captionLeft(const Button *button, const char *text); // where its caption starts (text style in force)
void redrawButtons();
bool buttonHit(const Button *button, int px, int py);  // frame inclusive

//----------------------------------------------------------------------------------
// Pointer shapes
//----------------------------------------------------------------------------------
struct PointerShape {
    uint16_t screenMask[16];                           // AND mask, one word per row, bit 15 leftmost
    uint16_t cursorMask[16];                           // XOR mask
    int16_t hotX;                                      // hot spot column
    int16_t hotY;                                      // hot spot row
};

extern const PointerShape arrowPointer;                // hot spot at the tip (0, 0)
extern const PointerShape crossPointer;                // an X, hot spot (7, 0)
void showArrowPointer();                               // no change when already shown
void showCrossPointer();
