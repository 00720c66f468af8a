// key_table.cpp: the designer's keys in one table, and the F1 overlay that shows it over the
// drawing area in the caption language.
//
// Index
//   - Table
//   - Text:     UTF-8 to code page 852, widths of Czech text
//   - Layout:   columns from the widest texts, descriptions wrapped at word ends
//   - Overlay:  show, close, the F1 key
#include "key_table.h"

#include <algorithm> // Required for: std::max()
#include <vector>    // Required for: std::vector

#include "display/czech_text.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Table
//----------------------------------------------------------------------------------
const KeyRow keyTable[] = {
    {"+ / -", "+ / -", "+ / -", "+ / -", "zoom in / out", "přiblížit / oddálit"},
    {"arrows", "šipky", "", "", "pan by 20 pixels", "posun o 20 bodů"},
    {"R", "R", "", "", "reset the view", "původní měřítko"},
    {"O", "O", "Orto", "Orto", "horizontal and vertical edges", "vodorovné a svislé hrany"},
    {"K (S in English)", "K (anglicky S)", "Step", "Krok", "corners on the 20-unit grid", "body v mřížce po 20"},
    {"N, V, C", "N, V, C", "Clear", "Vymaž", "clear the outline", "smazat obvod"},
    {"Backspace, U, Z", "Backspace, U, Z", "Undo", "Zpět", "take back the last edge", "vrátit poslední hranu"},
    {"L, F3, Alt+L", "L, F3, Alt+L", "Load", "Load", "load a slot (Alt+L: the next)", "načíst (Alt+L: další)"},
    {"S (Czech), F2", "S (česky), F2", "Save", "Save", "save to a slot", "uložit"},
    {"D", "D", "Debug", "Debug", "the solver step by step", "výpočet krok za krokem"},
    {"P", "P", "Progress", "Postup", "draw each ridge as found", "kreslit hřebeny hned"},
    {"T", "T", "", "", "thick lines", "tlusté čáry"},
    {"E", "E", "", "", "Czech / English captions", "česky / anglicky"},
    {"F5", "F5", "", "", "solve the roof again", "znovu spočítat střechu"},
    {"Esc", "Esc", "Exit", "Konec", "end; in a solve: abandon it", "konec; při výpočtu přerušit"},
    {"W, F4", "W, F4", "", "", "plan, plan + 3D, full 3D", "půdorys, s 3D, celé 3D"},
    {"arrows (full 3D)", "šipky (3D)", "", "", "turn / tilt the 3D view", "otočit / naklonit 3D"},
    {"+ / - (full 3D)", "+ / - (3D)", "+ / -", "+ / -", "zoom the 3D view", "přiblížit / oddálit 3D"},
    {"R (full 3D)", "R (3D)", "", "", "reset the 3D view", "výchozí pohled 3D"},
    {"F1", "F1", "", "", "this table", "tato tabulka"},
    {"Scroll Lock, F12", "Scroll Lock, F12", "", "", "corner and slope picks", "posun bodu a sklon"},
    {"Shift (held)", "Shift (držet)", "", "", "Orto the other way", "Orto naopak"},
    {"Caps Lock", "Caps Lock", "", "", "pause after every line", "pauza po každé čáře"},
};
const int keyTableRows = static_cast<int>(sizeof keyTable / sizeof keyTable[0]);

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
// The code points of accentedLetters, in its order.
static const char32_t accentedCodePoints[30] = {0xC1,  0xE1,  0x10C, 0x10D, 0x10E, 0x10F, 0xC9,  0xE9,
                                                0x11A, 0x11B, 0xCD,  0xED,  0x147, 0x148, 0xD3,  0xF3,
                                                0x158, 0x159, 0x160, 0x161, 0x164, 0x165, 0xDA,  0xFA,
                                                0x16E, 0x16F, 0xDD,  0xFD,  0x17D, 0x17E};

std::string cp852FromUtf8(const char *text)
{
    std::string out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p != 0) {
        char32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && more == 0) { out += '?'; continue; } // a stray continuation byte
        if (more > 0) c &= 0x3F >> more;
        for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = (c << 6) | (*p++ & 0x3F);
        if (more > 0) { out += '?'; continue; }         // cut short
        if (c < 0x80) { out += static_cast<char>(c); continue; }
        char mapped = '?';
        for (int k = 0; k < 30; ++k)
            if (accentedCodePoints[k] == c) mapped = accentedLetters[k];
        out += mapped;
    }
    return out;
}

// Width of a code page 852 text as drawCzechText draws it: its base letters.
static int czechWidth(const std::string &text)
{
    std::string base = text;
    for (char &c : base)
        for (int k = 0; k < 30; ++k)
            if (c == accentedLetters[k]) c = baseLetters[k];
    return gfxTextWidth(base.c_str());
}

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
static const int marginX = 8;                          // from the drawing area's left and right
static const int marginY = 2;                          // above the heading
static const int columnGap = 12;                       // between the columns
static const int areaRight = 519;                      // the drawing area's last column
static const int areaBottom = 479;

struct OverlayLine {
    std::string keys, button, what;                    // code page 852
};

static const char *headingText(bool english)
{
    return english ? "Keys (the next key or click closes this)" : "Klávesy (další klávesa nebo klik zavře)";
}

// The table in the current language as lines, descriptions wrapped to what fits beside the
// two other columns; the x of each column.
static void layOut(std::vector<OverlayLine> &lines, int &buttonX, int &whatX)
{
    bool english = englishUi;
    int keysWidth = 0, buttonWidth = 0;
    for (int r = 0; r < keyTableRows; ++r) {
        keysWidth = std::max(keysWidth, czechWidth(cp852FromUtf8(english ? keyTable[r].keysEn : keyTable[r].keysCz)));
        buttonWidth =
            std::max(buttonWidth, czechWidth(cp852FromUtf8(english ? keyTable[r].buttonEn : keyTable[r].buttonCz)));
    }
    buttonX = marginX + keysWidth + columnGap;
    whatX = buttonX + buttonWidth + columnGap;
    int whatWidth = areaRight - marginX - whatX;

    lines.clear();
    lines.push_back({cp852FromUtf8(headingText(english)), "", ""});
    for (int r = 0; r < keyTableRows; ++r) {
        const KeyRow &row = keyTable[r];
        OverlayLine line = {cp852FromUtf8(english ? row.keysEn : row.keysCz),
                            cp852FromUtf8(english ? row.buttonEn : row.buttonCz), ""};
        std::string what = cp852FromUtf8(english ? row.whatEn : row.whatCz);
        // Word by word; a word that does not fit starts the next line.
        size_t at = 0;
        while (at < what.size()) {
            size_t end = what.find(' ', at);
            if (end == std::string::npos) end = what.size();
            std::string word = what.substr(at, end - at);
            std::string longer = line.what.empty() ? word : line.what + " " + word;
            if (!line.what.empty() && czechWidth(longer) > whatWidth) {
                lines.push_back(line);
                line = {"", "", word};
            } else {
                line.what = longer;
            }
            at = end + 1;
        }
        lines.push_back(line);
    }
}

static int lineHeight() { return gfxTextHeight("M") + 3; }

KeyTableLayout keyTableLayout()
{
    gfxSetTextStyle(textFont, 0, 1);
    std::vector<OverlayLine> lines;
    int buttonX = 0, whatX = 0;
    layOut(lines, buttonX, whatX);
    KeyTableLayout l = {static_cast<int>(lines.size()), lineHeight(), 0, 0, 0};
    for (const OverlayLine &line : lines) {
        if (!line.button.empty() || !line.what.empty()) l.keysRight = std::max(l.keysRight, marginX + czechWidth(line.keys));
        else l.whatRight = std::max(l.whatRight, marginX + czechWidth(line.keys)); // the heading spans the page
        if (!line.button.empty()) l.buttonRight = std::max(l.buttonRight, buttonX + czechWidth(line.button));
        if (!line.what.empty()) l.whatRight = std::max(l.whatRight, whatX + czechWidth(line.what));
    }
    return l;
}

//----------------------------------------------------------------------------------
// Overlay
//----------------------------------------------------------------------------------
bool keyTableShown = false;                            // the overlay is up

void showKeyTable()
{
    mouseHide();
    useDrawingViewport();
    int colour = gfxGetColor(), fill = gfxGetFillColor();
    LineSettings lineSettings = gfxGetLineSettings();
    gfxSetTextStyle(textFont, 0, 1);
    std::vector<OverlayLine> lines;
    int buttonX = 0, whatX = 0;
    layOut(lines, buttonX, whatX);

    gfxSetFillSolid(0);
    gfxBar(0, 0, areaRight, areaBottom);
    gfxSetLineThickness(1);
    gfxSetColor(7);
    gfxRectangle(0, 0, areaRight, areaBottom);
    int pitch = lineHeight();
    for (size_t i = 0; i < lines.size(); ++i) {
        int y = marginY + static_cast<int>(i) * pitch;
        if (i == 0) {
            gfxSetColor(14);                           // the heading in yellow
            drawCzechText(marginX, y, lines[i].keys.c_str());
            continue;
        }
        gfxSetColor(15);
        drawCzechText(marginX, y, lines[i].keys.c_str());
        gfxSetColor(10);
        drawCzechText(buttonX, y, lines[i].button.c_str());
        gfxSetColor(11);
        drawCzechText(whatX, y, lines[i].what.c_str());
    }
    gfxSetColor(colour);
    gfxSetFillSolid(fill);
    gfxSetLineSettings(lineSettings);
    keyTableShown = true;
    mouseShow();
}

void closeKeyTable()
{
    keyTableShown = false;
    keyAvailable = false;                              // the key or click does nothing else
    buttonPressed = leftPressed = rightPressed = false;
    commandKey = 0;
    redrawPending = true;                              // the dispatch redraws the drawing area
}

bool keyTableKey(uint8_t c)
{
    if (c != keyF1) return false;
    showKeyTable();
    return true;
}
