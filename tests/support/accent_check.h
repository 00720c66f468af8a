// accent_check.h: whether the accents of a Czech text, as a screen shows it, each lie over their
// letter. The letters' pixels come from the text drawn as its base letters alone on the headless
// screen (a letter's pixels are those it adds to the letters before it), the accents' from what
// the screen shows beyond them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int accentTolerance = 2;                     // pixels an accent may reach past its letter

bool hasAccent(const std::string &text);               // a code page 852 text with an accented letter

// What is wrong with the accents of `text` (code page 852) drawn at (x, y) in `colour` as `screen`
// (640 x 480 palette numbers, screen coordinates) shows it; empty when each accent lies over its
// letter, above it (the carons of d and t by the top of the stem), and no letter lost a pixel but
// the dot of an i under an acute. Pixels where `others` holds the same colour belong to other
// texts and are left out. Draws on the headless screen (it needs the designer's screen open).
std::string accentFaults(const std::vector<uint8_t> &screen, int x, int y, int colour, const std::string &text,
                         const std::vector<uint8_t> &others);
