// designer_harness.cpp: the headless designer for tests (see designer_harness.h).
//
// Index
//   - Start and stop
//   - Passes
//   - Input
//   - Reading
#include "designer_harness.h"

#include <cstdio>   // Required for: std::remove()
#include <cstdlib>  // Required for: mkdtemp(), setenv(), atexit()
#include <string>   // Required for: std::string

#include "app/shell.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Start and stop
//----------------------------------------------------------------------------------
// The designer reads and writes its settings in the user's config folder: every test process
// has a folder of its own instead, made at the first start (or when a test asks for it first).
static std::string configFolder;                       // this process's own, once made

static void removeConfigFolder()                       // at the process's end: what the designer puts there
{
    std::remove((configFolder + "/kalvedo/settings").c_str());
    std::remove((configFolder + "/kalvedo").c_str());
    std::remove(configFolder.c_str());
}

const char *testConfigFolder()
{
    if (configFolder.empty()) {
        char pattern[] = "/tmp/kalvedo-config-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            configFolder = pattern;
            std::atexit(removeConfigFolder);
        }
        setenv("XDG_CONFIG_HOME", configFolder.c_str(), 1);
    }
    return configFolder.c_str();
}

void startHeadlessDesigner(const char *argument1)
{
    const char *argv[] = {"kalvedo", argument1};
    startHeadlessDesignerWith(argument1 != nullptr ? 2 : 1, argv);
}

void startHeadlessDesignerWith(int argc, const char *const *argv)
{
    testConfigFolder();
    hlReset();
    prepareProgram();
    applyArguments(argc, const_cast<char **>(argv));
    startUp();
    beginEditing();
    view = pixelView;                                  // the scripts' pixels are their world coordinates
    redrawAll();                                       // and the screen shows that view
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
void wheelAt(int steps, int x, int y) { hlWheel(steps, x, y); }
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
