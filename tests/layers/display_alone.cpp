// display_alone.cpp: the display library alone: on the headless screen the message line
// draws the words said, with nothing of the editor or the app linked.
#include <cstdio>

#include "display/czech_text.h"
#include "display/message_line_view.h"
#include "document/message_line.h"
#include "platform/headless.h"
#include "platform/screen.h"

// Pixels of the message colour in the line's first row.
static int messagePixels()
{
    int n = 0;
    for (int y = messageTop; y < messageTop + 14; ++y)
        for (int x = messageLeft; x < 300; ++x) n += gfxGetPixel(x, y) == messageColour;
    return n;
}

int main()
{
    hlReset();
    if (gfxOpen(false) != 0) return 2;
    registerTextFont();
    gfxSetViewport(0, 0, 519, 479, true);
    drawMessageLine();                                 // nothing said: nothing drawn
    bool ok = messagePixels() == 0;
    sayMessage("Roh odm\xA1tnut", "Corner refused");
    drawMessageLine();
    ok = ok && messagePixels() > 20;
    if (!ok) std::puts("the message line is not drawn as said");
    return ok ? 0 : 1;
}
