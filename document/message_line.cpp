// message_line.cpp: the message line's two texts and its change count.
//
// Index
//   - State
//   - Saying
//   - Reading
#include "document/message_line.h"

#include <cstring>

#include "document/designer_state.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
namespace {
constexpr size_t messageLength = 160;                  // longer than the drawing area is wide
char czechLine[messageLength + 1];
char englishLine[messageLength + 1];
uint32_t serial = 0;

void copyLine(char *to, const char *from)
{
    std::strncpy(to, from != nullptr ? from : "", messageLength);
    to[messageLength] = '\0';
}
} // namespace

//----------------------------------------------------------------------------------
// Saying
//----------------------------------------------------------------------------------
void sayMessage(const char *czech, const char *english)
{
    char czechNew[messageLength + 1], englishNew[messageLength + 1];
    copyLine(czechNew, czech);
    copyLine(englishNew, english);
    if (std::strcmp(czechNew, czechLine) == 0 && std::strcmp(englishNew, englishLine) == 0) return; // said again: no redraw
    copyLine(czechLine, czech);
    copyLine(englishLine, english);
    ++serial;
}

void clearMessage()
{
    if (czechLine[0] == '\0' && englishLine[0] == '\0') return;    // nothing to clear: no redraw
    czechLine[0] = englishLine[0] = '\0';
    ++serial;
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
const char *messageText() { return englishUi ? englishLine : czechLine; }

bool messageShown() { return messageText()[0] != '\0'; }

uint32_t messageSerial() { return serial; }
