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

#include <cstdio>   // Required for: fputs(), fflush()
#include <vector>

#include "app/shell.h"
#include "display/buttons.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/input.h"
#include "solver/roof_records.h"

//----------------------------------------------------------------------------------
// Slot state
//----------------------------------------------------------------------------------
char lastSlot = 0;                                     // slot of the last load attempt, 0 before any
static bool saveFailureShown = false;                  // the Save button shows the failure caption

// The Save button is 48 pixels wide: both captions stay within its face.
static const char saveFailedCz[] = "Jejda";            // "oops": the save failed
static const char saveFailedEn[] = "Fail!";            // the same in English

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
void loadOutline(const char *fileName)
{
    std::vector<OutlineRecord> records;
    if (!readOutlineFile(fileName, records)) return;   // outline, ridges, mode and screen stay
    if (!outlineRecordsFit(records)) return;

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
            if (!saveOutline(name.c_str())) {
                saveFailureShown = true;
                drawButton(saveButton, englishUi ? saveFailedEn : saveFailedCz);
                std::fputs("\a", stderr);              // the bell
                std::fflush(stderr);
            }
        } else {
            loadOutline(name.c_str());
            lastSlot = slot;
        }
    }
    commandKey = 0;                                    // neither the slot nor Esc goes on to the dispatch
}

bool saveFailureCaptionShown() { return saveFailureShown; }

void clearSaveFailure()
{
    if (!saveFailureShown) return;
    saveFailureShown = false;
    drawButton(saveButton, "");
}
