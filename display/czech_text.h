// czech_text.h: text with Czech accents drawn as strokes over the base letters of the stroked
// font.
#pragma once
#include <string>
#include <vector>

extern int textFont;                                   // the built-in stroked font's number
extern const char accentedLetters[31];                 // 30 code page 852 letters
extern const char baseLetters[31];                     // the letter drawn in place of each
extern const char accentKinds[31];                     // '1' acute, '2' caron, '3' caron after the letter, '4' ring

void registerTextFont();
void drawCzechText(int x, int y, const char *text);    // top-left corner at (x, y)
int czechTextWidth(const char *text);                  // pixels drawCzechText takes: the base letters' width
struct DrawnText {                                     // one text as drawCzechText was given it
    int x, y;                                          // its top-left corner, viewport-relative
    int colour;                                        // the drawing colour in force
    std::string text;                                  // code page 852
};
extern std::vector<DrawnText> *czechTextLog;           // when set, every text drawCzechText draws is added to it
