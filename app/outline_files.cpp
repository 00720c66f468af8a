// outline_files.cpp: outlines on disk in one-character slots: the Load and Save command, the
// failed-save caption, and the designer's side of a load. The file format is the solver's
// (solver/outline_file.h).
//
// Index
//   - Slot state
//   - Writing (saveOutline)
//   - Reading (loadOutline): the outline, the mode and the screen after a load
//   - The Load and Save command (slotCommand) and the failed-save caption
#include "outline_files.h"

#include <sys/stat.h>  // Required for: fstat()

#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: fopen(), fprintf(), fflush()
#include <cstring>  // Required for: strerror()
#include <vector>

#include "app/shell.h"
#include "display/buttons.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "app/window_title.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "document/outline_io.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Slot state
//----------------------------------------------------------------------------------
char lastSlot = 0;                                     // slot of the last load attempt, 0 before any
static Button *failureShownOn = nullptr;               // the Load or Save button that shows the failure caption

// The Load and Save buttons are 48 pixels wide: both captions stay within their faces.
static const char slotFailedCz[] = "Jejda";            // "oops": the load or save failed
static const char slotFailedEn[] = "Fail!";            // the same in English

std::string slotFileName(char c) { return std::string("save") + c + ".str"; }

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// No heap memory is taken, so the crash save works with an exhausted heap too.
bool saveOutline(const char *fileName) { return writeOutlineFile(fileName); }

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// The file is read in full before the outline is touched; a file too large for the item heap
// is refused like one that cannot be opened.
bool loadOutline(const char *fileName)
{
    std::vector<OutlineRecord> records;
    if (!readOutlineFile(fileName, records)) return false; // outline, ridges, mode and screen stay
    if (!outlineRecordsFit(records)) {
        errno = ENOMEM;
        return false;
    }

    clearAll();
    showArrowPointer();                                // the X of a refused band or move goes with its outline
    buildOutline(records);

    if (outline.count < 3) {
        clearAll();                                    // the loaded corners are dropped
        // The corner and slope modes follow edges of the old outline, freed now: the next
        // click there would release them. Their own way out leads back to Modify.
        if (editMode == MovingCorner || editMode == SettingSlope) editMode = Modify;
    } else {
        editMode = Closed;                             // solved on the next pass
    }
    redrawAll();
    return true;
}

//----------------------------------------------------------------------------------
// The Load and Save command
//----------------------------------------------------------------------------------
static uint8_t slotAfter(char slot)
{
    if (slot == 0 || slot == 'Z') return '0';
    if (slot == '9') return 'A';
    return static_cast<uint8_t>(slot + 1);
}

static bool isSlotKey(uint8_t k) { return k == 27 || (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z'); }

// Whether the file can be read as an outline: it opens, and it is not a folder (which opens
// on this system but reads as nothing, and would empty the outline on the screen).
static bool slotFileReadable(const char *fileName)
{
    FILE *f = std::fopen(fileName, "rb");
    if (f == nullptr) return false;
    struct stat st;
    bool folder = ::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
    std::fclose(f);
    if (folder) errno = EISDIR;
    return !folder;
}

// A failed load or save: the bell, the failure caption on its button, and one line on the
// text console with the file's name and the system's reason.
static void slotFailed(Button *button, const char *what, const std::string &fileName, int reason)
{
    clearSaveFailure();                                // one failure caption at a time
    failureShownOn = button;
    drawButton(button, englishUi ? slotFailedEn : slotFailedCz);
    ringBell();
    std::fprintf(stderr, "kalvedo: cannot %s %s: %s\n", what, fileName.c_str(),
                 reason != 0 ? std::strerror(reason) : "unknown error");
    std::fflush(stderr);
}

void slotCommand(Button *button)
{
    if (editMode == Solving) return;                   // the lists are the solver's now
    drawButton(button, "0-9");
    if (button == loadButton && altDown()) {
        commandKey = slotAfter(lastSlot);
    } else {
        do {
            commandKey = readKey();
            if (commandKey >= 'a' && commandKey <= 'z') commandKey = static_cast<uint8_t>(commandKey - 32);
        } while (!isSlotKey(commandKey));
    }
    drawButton(button, "");

    if (commandKey != 27) {
        char slot = static_cast<char>(commandKey);
        std::string name = slotFileName(slot);
        if (button == saveButton) {
            errno = 0;
            if (saveOutline(name.c_str())) {
                historyMarkSaved();                    // also commits a move or slope set still open
                setTitleFile(name);
            } else {
                slotFailed(saveButton, "save", name, errno);
            }
        } else {
            lastSlot = slot;                           // whether the file could be read or not
            errno = 0;
            bool loaded = slotFileReadable(name.c_str()) && loadOutline(name.c_str());
            if (loaded) {
                historyCommit();                       // a Load is a change that Undo takes back
                historyMarkSaved();
                setTitleFile(name);
            } else {
                slotFailed(loadButton, "load", name, errno);
            }
        }
    }
    commandKey = 0;                                    // neither the slot nor Esc goes on to the dispatch
}

bool saveFailureCaptionShown() { return failureShownOn == saveButton && failureShownOn != nullptr; }
bool loadFailureCaptionShown() { return failureShownOn == loadButton && failureShownOn != nullptr; }

void showSaveFailure()
{
    clearSaveFailure();                                // one failure caption at a time
    failureShownOn = saveButton;
    drawButton(saveButton, englishUi ? slotFailedEn : slotFailedCz);
    ringBell();
}

void clearSaveFailure()
{
    if (failureShownOn == nullptr) return;
    Button *b = failureShownOn;
    failureShownOn = nullptr;
    drawButton(b, "");
}
