// czech_text.cpp: placeholder until the platform lands.
#include "czech_text.h"

int textFont = 0;                                      // the stroked font's number
const char accentedLetters[31] = "";                   // placeholder
const char baseLetters[31] = "AaCcDdEeEeIiNnOoRrSsTtUuUuYyZz"; // drawn in place of the accented letters
const char accentKinds[31] = "112223112211221122222311441122";  // accent of each letter

void registerTextFont() {}
void startGraphics() {}
void drawCzechText(int, int, const char *) {}
