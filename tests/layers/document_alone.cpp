// document_alone.cpp: the document library alone: the message line's state says, reads and
// clears in the caption language, with nothing of the display or the editor linked.
#include <cstdio>
#include <cstring>

#include "document/designer_state.h"
#include "document/message_line.h"

int main()
{
    englishUi = true;
    sayMessage("Roh odm\xA1tnut", "Corner refused");
    bool ok = std::strcmp(messageText(), "Corner refused") == 0;
    englishUi = false;
    ok = ok && std::strcmp(messageText(), "Roh odm\xA1tnut") == 0;
    clearMessage();
    ok = ok && !messageShown();
    if (!ok) std::puts("the message line's state is wrong");
    return ok ? 0 : 1;
}
