// czech_text.cpp: Czech text drawn as the base letters of the stroked font with their accents
// added as strokes.
//
// Index
//   - Tables:    the 30 accented letters (code page 852), their base letters and accent kinds
//   - Start-up:  the font
//   - Text:      drawCzechText, czechTextWidth, and the log of the texts drawn
#include "czech_text.h"

#include <cstring>      // Required for: strlen(), memchr()
#include <string>       // Required for: std::string

#include "platform/screen.h"
#include "platform/stroke_font.h"

//----------------------------------------------------------------------------------
// Tables
//----------------------------------------------------------------------------------
int textFont = 0;                                      // the stroked font's number
const char accentedLetters[31] =                       // ÁáČčĎďÉéĚěÍíŇňÓóŘřŠšŤťÚúŮůÝýŽž in code page 852
    "\xB5\xA0\xAC\x9F\xD2\xD4\x90\x82\xB7\xD8\xD6\xA1\xD5\xE5\xE0\xA2"
    "\xFC\xFD\xE6\xE7\x9B\x9C\xE9\xA3\xDE\x85\xED\xEC\xA6\xA7";
const char baseLetters[31] = "AaCcDdEeEeIiNnOoRrSsTtUuUuYyZz"; // drawn in place of the accented letters
const char accentKinds[31] = "112223112211221122222311441122";  // accent of each letter

// Position k (1-30) of a character in accentedLetters; 0 when it has no accent.
static int accentIndex(char c)
{
    if (c == 0) return 0;
    const void *at = memchr(accentedLetters, c, 30);
    return at == nullptr ? 0 : int(static_cast<const char *>(at) - accentedLetters) + 1;
}

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------
void registerTextFont() { textFont = gfxRegisterStrokeFont(); }

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
std::vector<DrawnText> *czechTextLog = nullptr;        // a test's list of every text shown

// Each accent is placed over the columns its base letter is drawn in, as the stroked font
// places that letter after the advances of the letters before it, so it stays over its letter
// however far along the line the letter is.
// The accents stand above their letters and take no width: the text is as wide as its base
// letters are in the font (an accented byte measured as itself would be another glyph).
int czechTextWidth(const char *text)
{
    std::string base = text != nullptr ? text : "";
    for (char &c : base) {
        int k = accentIndex(c);
        if (k != 0) c = baseLetters[k - 1];
    }
    return gfxTextWidth(base.c_str());
}

void drawCzechText(int x, int y, const char *text)
{
    if (czechTextLog != nullptr) czechTextLog->push_back({x, y, gfxGetColor(), text});
    size_t length = strlen(text);
    std::string base(text, length);
    bool anyAccent = false;
    for (size_t i = 0; i < length; ++i) {
        int k = accentIndex(text[i]);
        if (k != 0) {
            base[i] = baseLetters[k - 1];
            anyAccent = true;
        }
    }
    gfxOutText(x, y, base.c_str());
    if (!anyAccent) return;

    LineSettings savedLine = gfxGetLineSettings();
    int s = gfxGetTextSettings().size;
    unsigned h = unsigned(gfxTextHeight("M"));
    for (size_t i = 0; i < length; ++i) {              // first the dots of the i's go, so that no
        if (accentIndex(text[i]) != 12) continue;      // paint-out takes part of another accent
        int left = 0, right = 0;
        if (!gfxGlyphColumns(base.c_str(), i, left, right)) continue;
        int top = y + int(h / 2) - 1;                  // the row above the stem of the i
        gfxSetFillSolid(gfxGetPixel(x + (left + right) / 2, top));
        gfxBar(x + left, y + strokeAccentRoom * s, x + right, top); // its own columns, from its cap line:
                                                       // the line above keeps its descenders
    }
    for (size_t i = 0; i < length; ++i) {
        int k = accentIndex(text[i]);
        if (k == 0) continue;
        int left = 0, right = 0;
        if (!gfxGlyphColumns(base.c_str(), i, left, right)) continue;
        char kind = accentKinds[k - 1];
        int ay = (k % 2 == 1 || kind == '3') ? y + int(h / 5) : y + int(h / 2) - 1;
        if (s == 3) ay += 1;
        if (s == 4 && k % 2 == 1) ay += 1;
        int ax = x + (left + right) / 2;               // the middle of the letter's strokes
        gfxSetLineThickness(1);
        if (kind == '1') gfxLine(ax - 1, ay - 1, ax + 1, ay - 3); // an acute three columns wide
        if (kind == '2') {
            gfxLine(ax, ay - 1, ax + 2, ay - 3);
            gfxLine(ax, ay - 1, ax - 2, ay - 3);
        }
        if (kind == '3') {                             // ď: right of the stem; ť: right of the t's stem
            int mx = k == 6 ? x + right + 1 : ax + s;
            gfxLine(mx, ay + 1, mx + 1, ay + 3);
        }
        if (kind == '4') gfxCircle(ax, ay - 3, 2);
    }
    gfxSetLineSettings(savedLine);
}
