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

#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: fprintf(), fflush()
#include <cstring>  // Required for: strerror()
#include <vector>

#include "app/shell.h"
#include "app/slot_prompt.h"
#include "display/buttons.h"
#include "display/view.h"
#include "display/view_fit.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/modify_modes.h"
#include "app/window_title.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "document/design_units.h"
#include "document/outline_io.h"
#include "document/outline_document.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// Slot state
//----------------------------------------------------------------------------------
char lastSlot = 0;                                     // slot of the last load attempt, 0 before any
static Button *failureShownOn = nullptr;               // the Load or Save button that shows the failure caption

// The Load and Save buttons are 48 pixels wide: both captions stay within their faces.
static const char slotFailedCz[] = "Jejda";            // "oops": the load or save failed
static const char slotFailedEn[] = "Fail!";            // the same in English
static const char loadQuestionCz[] = "\xAC\xA1st?"; // "Číst?" in code page 852, as every caption: a load would lose unsaved changes
static const char loadQuestionEn[] = "Load?";          // the same in English
static bool loadQuestion = false;                      // the Load button asks
static bool loadAskedThisPass = false;                 // the question came with this pass's input

std::string slotFileName(char c) { return std::string("save") + c + ".str"; }

//----------------------------------------------------------------------------------
// Writing
//----------------------------------------------------------------------------------
// No heap memory is taken, so the crash save works with an exhausted heap too.
// An outline being drawn is written open, every placed corner kept; with no corner placed yet
// the file is empty, as it always was.
bool saveOutline(const char *fileName)
{
    bool open = editMode == Drawing && !awaitingFirstCorner; // a corner placed: awaitingFirstCorner is false
    return open ? writeOpenOutlineFile(fileName, lastCorner) : writeOutlineFile(fileName);
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// The file is read in full and checked before the outline is touched; a file too large for the
// item heap is refused like one that cannot be read.
// A loaded outline that lies outside the plan's free area (map coordinates, under the 3D inset)
// is fitted into it, and so is one in another world unit than the drawing before (whose view
// would show it a hundred times too large or too small); one in view leaves the view as it was.
static void fitLoadedOutline(bool unitChanged)
{
    WorldBox box = outlineBox();
    if (editMode == Drawing && !awaitingFirstCorner) addToBox(box, lastCorner);
    if (fitBoxIntoView(box, view, unitChanged)) workingView = view; // a dispatch under way keeps it
}

bool loadOutline(const char *fileName, OutlineReadError &error)
{
    std::vector<OutlineRecord> records;
    OutlineKeywords keywords;
    if (!readDesignerOutline(fileName, records, keywords, error)) return false; // outline, ridges, mode and screen stay
    if (!outlineRecordsFit(records)) {
        errno = ENOMEM;
        error.line = 0;
        error.reason = std::strerror(ENOMEM);
        return false;
    }

    clearAll();
    showArrowPointer();                                // the X of a refused band or move goes with its outline
    double unitBefore = metresPerWorldUnit;
    takeFileUnit(keywords);
    bool unitChanged = metresPerWorldUnit != unitBefore;
    if (keywords.open) {                               // drawing goes on from the last corner, as after an undone close
        buildOpenOutline(records);
        editMode = Drawing;
        selectedEdge = selectedPrevEdge = selectedNextEdge = selectedPrevPrevEdge = nullptr;
        awaitingFirstCorner = records.empty();
        if (!records.empty()) lastCorner = {records.back().x, records.back().y};
        drawnRubberBand.start = drawnRubberBand.end = lastCorner;
        rubberBandStale = true;                        // the band from the last corner comes next pass
        fitLoadedOutline(unitChanged);
        redrawAll();
        return true;
    }
    buildOutline(records);
    if (outline.count < 3) {
        clearAll();                                    // corners the chain merged leave too few
        // The corner and slope modes follow edges of the old outline, freed now: the next
        // click there would release them. Their own way out leads back to Modify.
        if (editMode == MovingCorner || editMode == SettingSlope) editMode = Modify;
    } else {
        editMode = Closed;                             // solved on the next pass
    }
    fitLoadedOutline(unitChanged);
    redrawAll();
    return true;
}

bool loadOutline(const char *fileName)
{
    OutlineReadError error;
    return loadOutline(fileName, error);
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

// A reader's reason in Czech for the Czech message line: the start of each reason the outline
// file's reader and the designer's checks give, and its Czech words (what follows, a number or a
// quoted word, is kept). A system error's text stays as the system words it.
std::string czechReason(const std::string &reason)
{
    static const char *const table[][2] = {
        {"a NUL byte", "bajt NUL"},
        {"a control byte", "řídicí bajt"},
        {"a number longer than 64 characters", "číslo delší než 64 znaků"},
        {"not a number", "není číslo"},
        {"a corner has no y and no slope", "roh nemá y ani sklon"},
        {"a corner has no slope", "roh nemá sklon"},
        {"more than three numbers on a corner's line", "víc než tři čísla na řádku rohu"},
        {"a coordinate beyond 1E100", "souřadnice za 1E100"},
        {"an unreadable UNIT line", "nečitelný řádek UNIT"},
        {"an unreadable OPEN line", "nečitelný řádek OPEN"},
        {"an unknown keyword", "neznámé klíčové slovo"},
        {"not a regular file", "není obyčejný soubor"},
        {"the file is larger than 100000000 bytes", "soubor je větší než 100000000 bajtů"},
        {"more than 1000000 lines", "víc než 1000000 řádků"},
        {"the file changed while it was read", "soubor se změnil během čtení"},
        {"the file holds no outline", "soubor neobsahuje půdorys"},
        {"an outline of fewer than three corners", "půdorys má méně než tři rohy"},
        {"the outline crosses itself: the edges from corners", "půdorys se kříží: hrany z rohů"},
        {"the outline is too large for the designer's memory", "půdorys je pro paměť návrháře příliš velký"},
    };
    for (const auto &row : table) {
        size_t n = std::strlen(row[0]);
        if (reason.compare(0, n, row[0]) == 0) {
            std::string rest = reason.substr(n);
            size_t joined = rest.find(" and ");       // the crossing's two corners
            if (joined != std::string::npos) rest.replace(joined, 5, " a ");
            return row[1] + rest;
        }
    }
    return reason;
}

// A failed load or save: the bell, the failure caption on its button, and one line with the
// file's name and the reason (the line's number in a refused file) on the message line and on
// the text console.
static void slotFailed(Button *button, const char *what, const std::string &fileName, const std::string &reason)
{
    clearSaveFailure();                                // one failure caption at a time
    failureShownOn = button;
    drawButton(button, englishUi ? slotFailedEn : slotFailedCz);
    ringBell();
    std::string cz = std::string("Jejda: ") + (button == loadButton ? "nelze číst " : "nelze uložit ") + fileName + ": " + czechReason(reason);
    std::string en = std::string("Fail! cannot ") + what + " " + fileName + ": " + reason;
    sayWords(cz.c_str(), en.c_str());
    std::fprintf(stderr, "kalvedo: cannot %s %s: %s\n", what, fileName.c_str(), reason.c_str());
    std::fflush(stderr);
}

void slotCommand(Button *button)
{
    if (editMode == Solving) return;                   // the lists are the solver's now
    if (button == loadButton && !loadQuestion && historyUnsaved()) {
        clearSaveFailure();                            // a load over unsaved changes asks first, like Exit
        loadQuestion = true;
        loadAskedThisPass = true;
        drawButton(loadButton, englishUi ? loadQuestionEn : loadQuestionCz);
        ringBell();
        sayWords("Neuložené změny: L znovu načte, jiná klávesa pokračuje", "Unsaved changes: L again loads, any other key goes on");
        commandKey = 0;
        return;
    }
    if (button == loadButton) loadQuestion = false;    // asked and confirmed, or nothing to lose
    if (button == saveButton && outline.count == 0 && (editMode != Drawing || awaitingFirstCorner)) {
        ringBell();                                    // no corner drawn: a slot's outline is never replaced by nothing
        sayWords("Není co uložit: výkres je prázdný", "Nothing to save: the drawing is empty");
        commandKey = 0;
        return;
    }
    if (button == loadButton && altDown()) commandKey = slotAfter(lastSlot);
    else commandKey = askSlot(button);
    if (button == saveButton && commandKey != keyEsc && !confirmOverwrite(static_cast<char>(commandKey))) commandKey = keyEsc;

    if (commandKey != keyEsc) {
        char slot = static_cast<char>(commandKey);
        std::string name = slotFileName(slot);
        if (button == saveButton) {
            errno = 0;
            if (saveOutline(name.c_str())) {
                historyMarkSaved();                    // also commits a move or slope set still open
                setTitleFile(name);
            } else {
                slotFailed(saveButton, "save", name, errno != 0 ? std::strerror(errno) : "unknown error");
            }
        } else {
            lastSlot = slot;                           // whether the file could be read or not
            OutlineReadError error;
            if (loadOutline(name.c_str(), error)) {
                historyCommit();                       // a Load is a change that Undo takes back
                historyMarkSaved();
                setTitleFile(name);
            } else {
                std::string where = error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string();
                slotFailed(loadButton, "load", name, where + error.reason);
                if (error.line > 0) {                  // the line's number in the caption language
                    std::string cz = "Jejda: nelze číst " + name + ", řádek " + std::to_string(error.line) + ": " + czechReason(error.reason);
                    sayWords(cz.c_str(), ("Fail! cannot load " + name + ", line " + std::to_string(error.line) + ": " + error.reason).c_str());
                }
            }
        }
    }
    commandKey = 0;                                    // neither the slot nor Esc goes on to the dispatch
}

bool loadQuestionOpen() { return loadQuestion; }

void loadQuestionStep()
{
    if (loadAskedThisPass) {
        loadAskedThisPass = false;
        return;
    }
    if (!loadQuestion || !passHadInput) return;
    loadQuestion = false;                              // any other key or click goes on
    if (loadButton != nullptr) drawButton(loadButton, "");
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
