// designer_harness.cpp: the headless designer for tests (see designer_harness.h).
//
// Index
//   - Start and stop
//   - Passes
//   - Input
//   - Reading
#include "designer_harness.h"

#include "app/shell.h"
#include "editor/dispatch.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Start and stop
//----------------------------------------------------------------------------------
void startHeadlessDesigner(const char *argument1)
{
    hlReset();
    prepareProgram();
    applyArgument(argument1);
    startUp();
    beginEditing();
}

void startHeadlessDesigner(bool english) { startHeadlessDesigner(english ? "ENGLISH" : nullptr); }

void stopHeadlessDesigner() { shutDown(); }

//----------------------------------------------------------------------------------
// Passes
//----------------------------------------------------------------------------------
void runPasses(int n)
{
    for (int i = 0; i < n; ++i) mainLoopPass();
}

int runUntilEsc(int maxPasses)
{
    for (int i = 1; i <= maxPasses; ++i) {
        mainLoopPass();
        if (commandKey == 27) return i;
    }
    return -1;
}

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
void moveTo(int x, int y) { hlMoveMouse(x, y); }
void clickAt(int x, int y) { hlPress(0, x, y); }
void rightClickAt(int x, int y) { hlPress(1, x, y); }

void pressAt(int button, int x, int y)
{
    pfFeedMouseMove(x, y);
    pfFeedMouseButton(button, true);
}

void releaseAt(int button, int x, int y)
{
    pfFeedMouseMove(x, y);
    pfFeedMouseButton(button, false);
}
void typeKeys(const char *text) { hlType(text); }
void pressKey(uint8_t ch, uint8_t scan) { hlKey(ch, scan); }
void pressExtended(uint8_t scan) { hlKey(0, scan); }

void setLocks(bool scrollLock, bool capsLock, bool shift, bool scrollLockKey)
{
    ShiftState s = {};
    s.leftShift = shift;
    s.scrollLock = scrollLock;
    s.capsLock = capsLock;
    s.scrollLockKey = scrollLockKey;
    hlSetShift(s);
}

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
void chainSquare()
{
    startChain();
    addChainPoint(100, 100, 0.785398);
    addChainPoint(300, 100, 0.785398);
    addChainPoint(300, 300, 0.785398);
    addChainPoint(100, 300, 0.785398);
    closeChain();
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
uint8_t pixelAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return 0;
    return gfxFramebuffer()[y * screenWidth + x];
}

int countColour(int x1, int y1, int x2, int y2, uint8_t colour)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixelAt(x, y) == colour) ++n;
    return n;
}

uint32_t frameVersion() { return gfxFrameVersion(); }
