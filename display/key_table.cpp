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
#include "display/pointer.h"
#include "document/designer_state.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Table
//----------------------------------------------------------------------------------
const KeyRow keyTable[] = {
    {"+ / -", "+ / -", "+ / -", "+ / -", "zoom in / out", "přiblížit / oddálit"},
    {"arrows", "šipky", "", "", "pan by 20 pixels", "posun o 20 bodů"},
    {"R", "R", "", "", "reset the view", "původní měřítko"},
    {"Home", "Home", "", "", "fit the outline into view", "celý obvod do okna"},
    {"mouse wheel", "kolečko myši", "", "", "zoom about the pointer", "přiblížit u ukazatele"},
    {"middle button (drag)", "prostřední tlačítko (táhnout)", "", "", "move the plan", "posunout půdorys"},
    {"J", "J", "", "", "units: m, cm, mm", "jednotky: m, cm, mm"},
    {"O", "O", "Orto", "Orto", "horizontal and vertical edges", "vodorovné a svislé hrany"},
    {"K (S in English)", "K (anglicky S)", "Step", "Krok", "corners on the grid (step in the panel)", "body v mřížce (krok v panelu)"},
    {"N, V, C", "N, V, C", "Clear", "Vymaž", "clear the outline", "smazat obvod"},
    {"Backspace, U, Z, Ctrl+Z", "Backspace, U, Z, Ctrl+Z", "Undo", "Zpět", "undo the last change", "vrátit poslední změnu"},
    {"Y, Ctrl+Y, Shift+Z, Shift+Ctrl+Z", "Y, Ctrl+Y, Shift+Z, Shift+Ctrl+Z", "", "", "redo what was undone",
     "znovu, co bylo vráceno"},
    {"L, F3, Alt+L", "L, F3, Alt+L", "Load", "Load", "load a slot (Alt+L: the next)", "načíst (Alt+L: další)"},
    {"S (Czech), F2", "S (česky), F2", "Save", "Save", "save to a slot", "uložit"},
    {"X", "X", "", "", "export to a slot", "export do pozice"},
    {"D", "D", "Debug", "Debug", "the solver step by step", "výpočet krok za krokem"},
    {"P", "P", "Progress", "Postup", "draw each ridge as found", "kreslit hřebeny hned"},
    {"T / B", "T / B", "", "", "thick lines / class colours", "tlusté čáry / barvy čar"},
    {"E", "E", "", "", "Czech / English captions", "česky / anglicky"},
    {"F5", "F5", "", "", "solve the roof again", "znovu spočítat střechu"},
    {"Esc", "Esc", "Exit", "Konec", "end; cancel a move or solve", "konec; zrušit posun, výpočet"},
    {"W, F4", "W, F4", "", "", "plan, plan + 3D, full 3D", "půdorys, s 3D, celé 3D"},
    {"arrows (full 3D)", "šipky (3D)", "", "", "turn / tilt the 3D view", "otočit / naklonit 3D"},
    {"+ / -, R (full 3D)", "+ / -, R (3D)", "+ / -", "+ / -", "zoom, reset the 3D view", "přiblížit, vrátit 3D"},
    {"F1", "F1", "", "", "this table", "tato tabulka"},
    {"Scroll Lock, F12", "Scroll Lock, F12", "", "", "corner and slope picks", "posun bodu a sklon"},
    {"Shift (held)", "Shift (držet)", "", "", "Orto the other way", "Orto naopak"},
    {"Caps Lock", "Caps Lock", "", "", "pause after every line", "pauza po každé čáře"},
    {"0-9 . @ -", "0-9 . @ -", "", "", "type a length, x,y, @dx,dy or a slope", "zadat délku, x,y, @dx,dy nebo sklon"},
    {"Enter, Esc (field)", "Enter, Esc (pole)", "", "", "apply / close the typed field", "použít / zavřít zadávací pole"},
    {"G", "G", "", "", "gable and back (edge at pointer)", "štít a zpět (hrana u ukazatele)"},
    {"M", "M", "", "", "edge lengths on / off", "míry hran zapnout / vypnout"},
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
    int row;                                           // the table row it shows
};

static const char *headingText(bool english, bool paged)
{
    if (paged) return english ? "Keys (F1: next page; another key or click closes)" : "Klávesy (F1: další strana; jiná klávesa zavře)";
    return english ? "Keys (the next key or click closes this)" : "Klávesy (další klávesa nebo klik zavře)";
}

// Pieces of a text that each fit the width: split after the separator (", " for keys, " "
// for descriptions); a piece wider than the width alone stays whole.
static std::vector<std::string> wrapped(const std::string &text, const std::string &separator, int width)
{
    std::vector<std::string> pieces;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(separator, at);
        end = end == std::string::npos ? text.size() : end + separator.size();
        std::string word = text.substr(at, end - at);
        std::string longer = line + word;
        while (!longer.empty() && longer.back() == ' ') longer.pop_back(); // trailing blanks take no room
        if (!line.empty() && czechWidth(longer) > width) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            pieces.push_back(line);
            line = word;
        } else {
            line += word;
        }
        at = end;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    pieces.push_back(line);
    return pieces;
}

static const int keysWidest = 195;                     // a longer list of keys goes on several lines

// The rows in the current language as lines, keys and descriptions wrapped to their columns;
// the x of each column.
static void layOut(const KeyRow *rows, int count, std::vector<OverlayLine> &lines, int &buttonX, int &whatX)
{
    bool english = englishUi;
    int keysWidth = 0, buttonWidth = 0;
    for (int r = 0; r < count; ++r) {
        for (const std::string &piece : wrapped(cp852FromUtf8(english ? rows[r].keysEn : rows[r].keysCz), ", ", keysWidest))
            keysWidth = std::max(keysWidth, czechWidth(piece));
        buttonWidth = std::max(buttonWidth, czechWidth(cp852FromUtf8(english ? rows[r].buttonEn : rows[r].buttonCz)));
    }
    buttonX = marginX + keysWidth + columnGap;
    whatX = buttonX + buttonWidth + columnGap;
    int whatWidth = areaRight - marginX - whatX;

    lines.clear();
    for (int r = 0; r < count; ++r) {
        const KeyRow &row = rows[r];
        std::vector<std::string> keys = wrapped(cp852FromUtf8(english ? row.keysEn : row.keysCz), ", ", keysWidest);
        std::vector<std::string> what = wrapped(cp852FromUtf8(english ? row.whatEn : row.whatCz), " ", whatWidth);
        std::string button = cp852FromUtf8(english ? row.buttonEn : row.buttonCz);
        for (size_t i = 0; i < std::max(keys.size(), what.size()); ++i)
            lines.push_back({i < keys.size() ? keys[i] : "", i == 0 ? button : "", i < what.size() ? what[i] : "", r});
    }
}

// Lines a page holds under its heading, at a pitch between the roomy one and the tightest one
// at which a line's letters (from the top + 4 to the descenders at + 20) do not touch the next.
static void pageGeometry(int lines, int &pitch, int &perPage)
{
    int roomy = gfxTextHeight("M") + 3, tight = gfxTextHeight("M") + 1;
    int height = areaBottom - 2 * marginY;             // the heading takes one line as well
    pitch = std::max(tight, std::min(roomy, height / (lines + 1)));
    perPage = std::max(1, height / pitch - 1);
}

// The page that holds the given line count, ending at a row's first line.
static void pageBreaks(const std::vector<OverlayLine> &lines, int perPage, std::vector<size_t> &starts)
{
    starts.assign(1, 0);
    size_t at = 0;
    while (lines.size() - at > static_cast<size_t>(perPage)) {
        size_t end = at + static_cast<size_t>(perPage);
        while (end > at + 1 && lines[end].row == lines[end - 1].row) --end; // keep a row's lines together
        starts.push_back(end);
        at = end;
    }
}

KeyTableLayout keyTableLayoutOf(const KeyRow *rows, int count)
{
    gfxSetTextStyle(textFont, 0, 1);
    std::vector<OverlayLine> lines;
    int buttonX = 0, whatX = 0;
    layOut(rows, count, lines, buttonX, whatX);
    KeyTableLayout l = {};
    pageGeometry(static_cast<int>(lines.size()), l.lineHeight, l.linesPerPage);
    std::vector<size_t> starts;
    pageBreaks(lines, l.linesPerPage, starts);
    l.lines = static_cast<int>(lines.size());
    l.pages = static_cast<int>(starts.size());
    for (size_t p = 0; p < starts.size(); ++p) {
        size_t end = p + 1 < starts.size() ? starts[p + 1] : lines.size();
        l.longestPage = std::max(l.longestPage, static_cast<int>(end - starts[p]));
    }
    l.headingRight = marginX + czechWidth(cp852FromUtf8(headingText(englishUi, l.pages > 1)));
    for (const OverlayLine &line : lines) {
        l.keysRight = std::max(l.keysRight, marginX + czechWidth(line.keys));
        if (!line.button.empty()) l.buttonRight = std::max(l.buttonRight, buttonX + czechWidth(line.button));
        if (!line.what.empty()) l.whatRight = std::max(l.whatRight, whatX + czechWidth(line.what));
    }
    return l;
}

KeyTableLayout keyTableLayout() { return keyTableLayoutOf(keyTable, keyTableRows); }

//----------------------------------------------------------------------------------
// Overlay
//----------------------------------------------------------------------------------
bool keyTableShown = false;                            // the overlay is up
static int shownPage = 0;                              // which page of it
static int pageCount = 1;

static void drawKeyTablePage(int page)
{
    mouseHide();
    useDrawingViewport();
    int colour = gfxGetColor(), fill = gfxGetFillColor();
    LineSettings lineSettings = gfxGetLineSettings();
    gfxSetTextStyle(textFont, 0, 1);
    std::vector<OverlayLine> lines;
    int buttonX = 0, whatX = 0, pitch = 0, perPage = 0;
    layOut(keyTable, keyTableRows, lines, buttonX, whatX);
    pageGeometry(static_cast<int>(lines.size()), pitch, perPage);
    std::vector<size_t> starts;
    pageBreaks(lines, perPage, starts);
    pageCount = static_cast<int>(starts.size());
    shownPage = page % pageCount;

    gfxSetFillSolid(0);
    gfxBar(0, 0, areaRight, areaBottom);
    gfxSetLineThickness(1);
    gfxSetColor(7);
    gfxRectangle(0, 0, areaRight, areaBottom);
    gfxSetColor(14);                                   // the heading in yellow
    drawCzechText(marginX, marginY, cp852FromUtf8(headingText(englishUi, pageCount > 1)).c_str());
    size_t first = starts[static_cast<size_t>(shownPage)];
    size_t end = shownPage + 1 < pageCount ? starts[static_cast<size_t>(shownPage) + 1] : lines.size();
    for (size_t i = first; i < end; ++i) {
        int y = marginY + static_cast<int>(i - first + 1) * pitch;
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

void showKeyTable() { drawKeyTablePage(0); }

void keyTableInput()
{
    if (keyAvailable && commandKey == keyF1 && shownPage + 1 < pageCount) {
        drawKeyTablePage(shownPage + 1);               // F1 turns the page
        keyAvailable = false;
        buttonPressed = leftPressed = rightPressed = false;
        commandKey = 0;
        return;
    }
    closeKeyTable();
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
