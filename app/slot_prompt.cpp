// slot_prompt.cpp: the slot prompt shared by Load, Save and X, and the question before a
// slot holding another outline is written over.
//
// Index
//   - Slots
//   - Prompt
//   - Overwrite
#include "slot_prompt.h"

#include <sys/stat.h>  // Required for: stat()
#include <unistd.h>    // Required for: unlink(), getpid()
#include <cstdio>      // Required for: snprintf(), fopen()
#include <cstdlib>     // Required for: getenv()

#include "app/outline_files.h"
#include "app/window_title.h"
#include "display/buttons.h"
#include "display/message_line_view.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// Slots
//----------------------------------------------------------------------------------
static const char slotCaption[] = "0-Z";               // on the 48-pixel button while the prompt waits
static const char slotOrder[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Takes capitals only, so askSlot folds small letters first. Esc passes as well, which lets the
// prompt end without a slot: a caller must test for keyEsc before making a file name from the key.
bool isSlotKey(uint8_t k) { return k == keyEsc || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z'); }

// A slot counts as used only when its name leads to a regular file; a directory of that name, or a
// stat() that fails, leaves it free.
bool slotInUse(char slot)
{
    struct stat st;
    return stat(slotFileName(slot).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Looks at the disk afresh on each call. With save2.str and saveB.str present the result is "2 B";
// with none it is empty, and sayPrompt puts a word in its place.
std::string slotsInUseText()
{
    std::string text;
    for (const char *c = slotOrder; *c != '\0'; ++c) {
        if (!slotInUse(*c)) continue;
        if (!text.empty()) text += ' ';
        text += *c;
    }
    return text;
}

//----------------------------------------------------------------------------------
// Prompt
//----------------------------------------------------------------------------------
static void sayPrompt()
{
    std::string used = slotsInUseText();
    std::string cz = "Pozice 0-9 nebo A-Z, Esc zpět; obsazené: " + (used.empty() ? std::string("žádná") : used);
    std::string en = "Slot 0-9 or A-Z, Esc cancels; in use: " + (used.empty() ? std::string("none") : used);
    sayWords(cz.c_str(), en.c_str());
    // Drawn here because askSlot goes on to wait in readKey, and the main loop's own refresh of
    // the message line comes only after the command returns.
    drawMessageLine();
}

uint8_t askSlot(Button *button)
{
    drawButton(button, slotCaption);
    sayPrompt();
    uint8_t k;
    do {
        k = readKey();
        // 'b' (98) becomes 'B' (66), so the slot's file name has one spelling.
        if (k >= 'a' && k <= 'z') k = static_cast<uint8_t>(k - 32);
    } while (!isSlotKey(k));
    drawButton(button, "");
    clearMessage();
    keepMessageLineShown();                            // the prompt's words go at once
    return k;
}

//----------------------------------------------------------------------------------
// Overwrite
//----------------------------------------------------------------------------------
static bool readWhole(const std::string &path, std::string &bytes)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char buffer[4096];
    size_t n;
    bytes.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > (64u << 20)) break;         // no outline is this large: it differs
    }
    std::fclose(f);
    return true;
}

// Writes the current drawing to a temporary file with saveOutline and compares its bytes with the
// slot's, so an identical outline is written over without a question.
bool slotHoldsAnotherOutline(char slot)
{
    std::string name = slotFileName(slot);
    // The file in the title is the one last loaded or saved, so saving to it again asks nothing,
    // even after changes.
    if (!slotInUse(slot) || name == titleFile()) return false;
    const char *folder = std::getenv("TMPDIR");
    char path[512];
    // The process id keeps two running designers from using the same comparison file.
    std::snprintf(path, sizeof path, "%s/kalvedo-compare-%ld.str", folder != nullptr && *folder != '\0' ? folder : "/tmp",
                  static_cast<long>(getpid()));
    std::string now, there;
    bool written = saveOutline(path) && readWhole(path, now);
    // Comes before the result is tested, so the temporary file goes after a failed write or read
    // too.
    unlink(path);
    if (!written) return true;                         // cannot tell: ask
    // A slot that cannot be read counts as different, so the question is asked.
    return !readWhole(name, there) || there != now;
}

// True lets the save go on; slotCommand turns false into Esc, which leaves the slot's file as it
// was.
bool confirmOverwrite(char slot)
{
    if (!slotHoldsAnotherOutline(slot)) return true;
    std::string name = slotFileName(slot);
    std::string cz = name + " obsahuje jiný obrys: přepsat? A = ano, N = ne";
    std::string en = name + " holds another outline: overwrite? Y = yes, N = no";
    sayWords(cz.c_str(), en.c_str());
    drawMessageLine();
    uint8_t k;
    // Both Y and A agree whichever language is shown; Esc refuses like N, and other keys keep the
    // question open.
    do {
        k = readKey();
        if (k >= 'a' && k <= 'z') k = static_cast<uint8_t>(k - 32);
    } while (k != 'Y' && k != 'A' && k != 'N' && k != keyEsc);
    clearMessage();
    keepMessageLineShown();
    return k == 'Y' || k == 'A';
}
