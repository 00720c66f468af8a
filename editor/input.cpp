// input.cpp: placeholder until the frame lands.
#include "input.h"

int16_t pointerX = 0, pointerY = 0;                    // pointer in screen pixels
Point2 pointerWorld = {0, 0};                          // pointer in world coordinates
Point2 pointerSnapped = {0, 0};                        // on the grid in step mode
bool buttonPressed = false;                            // a press in this pass
bool leftPressed = false, rightPressed = false;        // which buttons
int16_t leftPressX = 0, leftPressY = 0;                // last left press
bool keyAvailable = false;                             // a key in this pass
bool freeDirection = false;                            // no Orto constraint in this pass
bool pointerOutsideView = false;                       // outside the drawing area
bool pointerEnteredView = false, pointerLeftView = false; // crossings in this pass
bool mousePresent = false;                             // set by mouseReset
const PointerShape *currentPointerShape = nullptr;     // the shape last installed

void sampleInput() {}
void mouseReset() {}
void mouseShow() {}
void mouseHide() {}
void mouseClearCounts() {}
bool mouseReadPresses() { return false; }
int16_t mouseX() { return 0; }
int16_t mouseY() { return 0; }
void mouseSetShape(const PointerShape *shape, int16_t, int16_t) { currentPointerShape = shape; }
void flushKeyboard() {}
void waitForKey() {}
uint8_t readKey() { return 27; }
bool keyWaiting() { return false; }
void waitMs(uint16_t) {}
bool rightShiftDown() { return false; }
bool leftShiftDown() { return false; }
bool altDown() { return false; }
bool scrollLockOn() { return false; }
bool capsLockOn() { return false; }
bool scrollLockKeyDown() { return false; }
std::string intToText(int32_t value, int width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}
bool pointInRect(int x, int y, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
double roundToStep(double value, double) { return value; }
std::string upperAscii(const std::string &text)
{
    std::string s = text;
    for (char &c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
