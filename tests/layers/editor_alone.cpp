// editor_alone.cpp: the editor library alone: its refusals say their words on the message
// line, with nothing of the app linked (the file commands are the app's, set at start-up).
#include <cstdio>
#include <cstring>

#include "document/designer_state.h"
#include "document/message_line.h"
#include "editor/dispatch.h"
#include "editor/refusals.h"

int main()
{
    bool ok = fileCommands.slot == nullptr && fileCommands.exportSlot == nullptr; // nobody set them
    englishUi = true;
    sayRefusal(CornerCrossesOutline);
    ok = ok && std::strcmp(messageText(), refusalWords(CornerCrossesOutline).english) == 0;
    if (!ok) std::puts("the editor's refusal is not said");
    return ok ? 0 : 1;
}
