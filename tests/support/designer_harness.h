// designer_harness.h: the designer started headlessly, driven by scripted input through its
// real main loop, for the tests of every subsystem.
//
// Index
//   - Start and stop:  startHeadlessDesigner, startHeadlessDesignerWith, testConfigFolder, stopHeadlessDesigner
//   - Passes:          runPasses, runUntilEsc
//   - Input:           moveTo, clickAt, rightClickAt, pressAt, releaseAt, wheelAt, typeKeys, pressKey, pressExtended, setLocks
//   - Outlines:        chainSquare
//   - Reading:         pixelAt, countColour, frameVersion
//
// A test starts the designer as the entry does (heap hook, font, argument check, start-up,
// drawing mode), queues input, runs main-loop passes and reads state and pixels. The headless
// keyboard answers Esc when a key wait (readKey, waitForKey) finds it empty, so a script never
// hangs there. The debug display's pause (pauseWhileCommands) is different: it polls input
// passes until a key that is no command, so a script that reaches it must queue such a key
// (Enter, say) - and one more key after each command, which the re-sample swallows. Startup
// discards waiting keys: queue input after startHeadlessDesigner. Each test case runs in a
// process of its own, so every start is fresh.
//
//   startHeadlessDesigner();          // Czech captions; startHeadlessDesigner("ENGLISH") for English
//   clickAt(580, 193);                // the Krok button
//   runPasses(1);
//   EXPECT_TRUE(stepMode);
#pragma once
#include <cstdint>

#include "display/view.h"

//----------------------------------------------------------------------------------
// Start and stop
//----------------------------------------------------------------------------------
// The designer starts with 20 pixels to the metre (startUpView); the harness then sets the
// pixel view, one world unit per pixel with world (0, 0) at the top left, so that a script's
// clicks are its world coordinates. A test of the start-up view calls resetView() first.
constexpr ViewTransform pixelView = {0.0, 0.0, 1.0};
void startHeadlessDesigner(const char *argument1 = nullptr); // as `kalvedo argument1`; not for "?"
void startHeadlessDesigner(bool english);              // no argument, or "ENGLISH"
void startHeadlessDesignerWith(int argc, const char *const *argv); // as `kalvedo argv[1] ...` (argv[0] the name)
const char *testConfigFolder();                        // this process's XDG_CONFIG_HOME, made on first use
void stopHeadlessDesigner();                           // shutDown (no exit)

//----------------------------------------------------------------------------------
// Passes
//----------------------------------------------------------------------------------
void runPasses(int n);                                 // n main-loop passes (input, mode step, panel)
int runUntilEsc(int maxPasses);                        // passes until commandKey is Esc; gives the count, -1 if none

//----------------------------------------------------------------------------------
// Input (queued; the next passes take it, one key and one press sample per pass)
//----------------------------------------------------------------------------------
void moveTo(int x, int y);                             // pointer to screen pixel (x, y)
void clickAt(int x, int y);                            // left press and release there
void rightClickAt(int x, int y);                       // right press and release there
void pressAt(int button, int x, int y);                // only the press there (0 left, 1 right, 2 middle): a drag begins
void releaseAt(int button, int x, int y);              // the pointer there, then the release: the drag ends
void wheelAt(int steps, int x, int y);                 // the pointer there, then wheel steps (> 0: away from the user)
void typeKeys(const char *text);                       // characters with their PC scan codes
void pressKey(uint8_t ch, uint8_t scan);               // one raw (character, scan code)
void pressExtended(uint8_t scan);                      // an extended key: F5 is 63, Left 75, Up 72 ...
void setLocks(bool scrollLock, bool capsLock, bool shift = false, bool scrollLockKey = false); // from now on

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
void chainSquare();                                    // the closed square (100,100)-(300,300), slopes 45 degrees, through the chain builder

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
uint8_t pixelAt(int x, int y);                         // colour number in the framebuffer (pointer not composed)
int countColour(int x1, int y1, int x2, int y2, uint8_t colour); // pixels of that colour in the box, bounds included
uint32_t frameVersion();                               // grows with every change of the framebuffer
