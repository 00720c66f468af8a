// pauses.cpp: the debug pause and the Caps Lock wait, each saying on the message line what it
// waits for.
//
// Index
//   - Words
//   - Debug pause
//   - Caps Lock wait
//   - Start-up
#include "pauses.h"

#include "display/message_line_view.h"
#include "display/view.h"
#include "display/view3d.h"
#include "document/message_line.h"
#include "document/solve_modes.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Words
//----------------------------------------------------------------------------------
static const char debugWaitCz[] = "Ladění: krok výpočtu střechy, klávesa pokračuje (příkazy fungují)";
static const char debugWaitEn[] = "Debug: a step of the roof's solve; a key goes on (commands still work)";
static const char capsWaitCz[] = "Caps Lock: po každé čáře čeká na klávesu (vypněte Caps Lock)";
static const char capsWaitEn[] = "Caps Lock: waits for a key after each line (turn Caps Lock off)";

//----------------------------------------------------------------------------------
// Debug pause
//----------------------------------------------------------------------------------
void pauseWhileCommands()
{
    if (view3dState == Full3d) return;                 // full 3D shows no debug display to pause on
    for (;;) {                                         // commands act while the solver waits
        if (!messageShown()) {                         // said again after a command's pass cleared it
            sayWords(debugWaitCz, debugWaitEn);
            drawMessageLine();
        }
        uint32_t before = gfxFrameVersion();
        if (!inputPass()) break;
        sleepIfIdle(before);                           // a paused solve is an idle designer
    }
}

void debugShowAndPause(ItemList &list, uint8_t colour)
{
    if (!debugMode || listIsEmpty(list)) return;
    debugShowList(list, colour);
    pauseWhileCommands();
    debugList = nullptr;
}

//----------------------------------------------------------------------------------
// Caps Lock wait
//----------------------------------------------------------------------------------
void capsLockLinePause()
{
    if (!capsLockOn()) return;
    sayWords(capsWaitCz, capsWaitEn);
    drawMessageLine();
    waitForKey();
}

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------
void installPauses() { lineDrawnPause = capsLockLinePause; }
