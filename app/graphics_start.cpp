// graphics_start.cpp: opening the graphics screen at start-up; without one, the Czech
// four-line message on the console and the end with status 8.
//
// Index
//   - The console
//   - startGraphics
#include "graphics_start.h"

#include <sys/select.h> // Required for: select()
#include <termios.h>    // Required for: tcgetattr(), tcsetattr()
#include <unistd.h>     // Required for: isatty()
#include <cstdio>       // Required for: fputs(), fflush()

#include "app/crash_handler.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// The console
//----------------------------------------------------------------------------------
// Sleep until a key is typed on the terminal; the key stays unread.
static void waitForConsoleKey()
{
    termios saved, raw;
    bool haveTerm = tcgetattr(0, &saved) == 0;
    if (haveTerm) {                                    // one key, not a whole line, ends the wait
        raw = saved;
        raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
        tcsetattr(0, TCSANOW, &raw);
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(0, &readable);
    select(1, &readable, nullptr, nullptr, nullptr);
    if (haveTerm) tcsetattr(0, TCSANOW, &saved);
}

//----------------------------------------------------------------------------------
// startGraphics
//----------------------------------------------------------------------------------
bool startGraphics()
{
    if (gfxOpen(false) == 0) return true;              // the window with its usual renderer
    if (gfxOpen(true) == 0) return true;               // the fallback renderer
    if (isatty(1)) fputs("\033[H\033[2J", stdout);     // clear the text screen
    fputs("Vase graficka karta neni kompatibilni\n"
          "  s vestavenymi ovladaci.\n"
          "Pokud mate svuj soubor egavga.bgi ,\n"
          "  zkopirujte ho do aktualniho adresare.\n",
          stdout);
    fflush(stdout);
    if (isatty(0)) waitForConsoleKey();                // scripts and CI must never hang here
    return false;                                      // the program ends with status 8
}
