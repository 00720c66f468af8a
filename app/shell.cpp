// shell.cpp: the spine of the designer: the entry with its argument check (a small table of
// whole-word arguments, then "?" and "ENGLISH"), start-up in its fixed order, the main loop
// (input pass, mode step, panel, the end checks, the title), clearing, the orderly shut-down
// and the help text.
//
// Index
//   - Entry:      prepareProgram, applyArgument, the --unit option, kalvedoMain
//   - Start-up:   startUp, beginEditing
//   - Main loop:  mainLoopPass, runMainLoop
//   - Clearing and shut-down
//   - Help text and version
#include "shell.h"

#include <cstdio>   // Required for: fputs(), fflush()
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "app/crash_handler.h"
#include "app/exit_question.h"
#include "app/export_slot.h"
#include "app/graphics_start.h"
#include "app/outline_files.h"
#include "app/window_title.h"
#include "display/buttons.h"
#include "display/czech_text.h"
#include "display/message_line_view.h"
#include "display/status_panel.h"
#include "display/title_figures.h"
#include "display/view3d.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "editor/modify_modes.h"
#include "editor/pauses.h"
#include "editor/solve_command.h"
#include "editor/typed_input.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"
#include "platform/key_codes.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "document/settings_file.h"

//----------------------------------------------------------------------------------
// Entry
//----------------------------------------------------------------------------------
static const int noScreenStatus = 8;                   // no graphics could be started

void prepareProgram()
{
    designerHeap.failed = heapErrorHook;               // every failed request is recorded from here on
    registerTextFont();
    loadDesignerSettings();                            // the unit of the last run; --unit comes after
}

// Arguments that are whole words and end the program at once, tested before anything else.
struct WordArgument {
    const char *word;                                  // the argument as typed
    void (*run)();                                     // what it prints; the program then ends
};
static const WordArgument wordArguments[] = {
    {"--help", printHelp},
    {"-h", printHelp},
    {"--version", printVersion},
};

bool applyArgument(const char *arg)
{
    std::string a = arg != nullptr ? arg : "";
    for (const WordArgument &w : wordArguments)
        if (a == w.word) {
            w.run();
            return true;
        }
    if (a.find('?') != std::string::npos) {            // tested on the argument as typed
        printHelp();
        return true;
    }
    if (upperAscii(a).find("ENGLISH") != std::string::npos) englishUi = true;
    return false;
}

// --unit m|cm|mm (or --unit=cm) sets the designer's unit for this run. What remains keeps its
// order, the program's name first. False, with the message printed, for a value it cannot take.
static bool takeUnitOption(int argc, char **argv, std::vector<char *> &rest)
{
    rest.clear();
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i] != nullptr ? argv[i] : "";
        const char *value = nullptr;
        if (i > 0 && a == "--unit") value = i + 1 < argc ? argv[++i] : "";
        else if (i > 0 && a.rfind("--unit=", 0) == 0) value = argv[i] + 7;
        else {
            rest.push_back(argv[i]);
            continue;
        }
        uint8_t unit = 0;
        if (!designUnitFromName(value, unit)) {
            std::fputs("kalvedo: --unit takes m, cm or mm\n", stderr);
            return false;
        }
        designUnit = unit;
    }
    return true;
}

int applyArguments(int argc, char **argv)
{
    std::vector<char *> rest;
    if (!takeUnitOption(argc, argv, rest)) return 2;   // a usage error, before start-up
    return applyArgument(rest.size() > 1 ? rest[1] : nullptr) ? 0 : -1; // only the first other argument counts
}

// Every orderly end passes here: the help, the version, a bad option, no screen, Exit, a
// signal. Only a run-time failure ends the program elsewhere (the crash handler).
int kalvedoMain(int argc, char **argv)
{
    prepareProgram();
    int status = applyArguments(argc, argv);
    if (status < 0) {
        if (startUp()) {
            beginEditing();
            armForeignExitSave(true);                  // a lost X connection saves the outline too
            status = runMainLoop();
            armForeignExitSave(false);
            shutDown();
        } else {
            status = noScreenStatus;
        }
    }
    endProgram(false, status);                         // the exit hook runs at this end too
}

void installFileCommands() { fileCommands = {slotCommand, exportSlotCommand, clearSaveFailure}; }

void finishProgram(int status)
{
    shutDown();
    endProgram(false, status);
}

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------
bool startUp()
{
    savedExitHook = exitHook;                          // from here on every end passes the handler
    exitHook = runtimeErrorHandler;
    installFailureCatching();
    installEndSignals();                               // before the window, whose library would take them

    if (!startGraphics()) return false;                // no screen: the program ends

    zoomShiftX = 26.0;                                 // 0.1 of the zoom centre (260, 240)
    zoomShiftY = 24.0;
    gfxSetLineThickness(1);

    mouseReset();
    mouseClearCounts();
    mouseShow();
    showArrowPointer();
    flushKeyboard();

    commandKey = 0;
    lastSlot = 0;
    debugList = nullptr;
    debugPoint = nullptr;
    installSolverHooks();                              // every solve shows its work and polls input here, through the observer
    installPauses();                                   // Caps Lock waits after each line a list draws
    installFileCommands();                             // the dispatch's Load, Save and X
    resetView();

    listInit(outline, outlineItemSize, outlineTag, designerHeap);
    listInit(ridges, ridgeItemSize, ridgesTag, designerHeap);
    listInit(buttons, buttonItemSize, buttonsTag, designerHeap);
    clearAll();

    createAllButtons();
    redrawButtons();
    refreshPanel(true);
    useDrawingViewport();
    redrawAll();                                       // the empty plan as every redraw shows it: its scale bar
    return true;
}

void beginEditing()
{
    editMode = Drawing;
    awaitingFirstCorner = true;
    rubberBandStale = true;
    pointerOutsideView = false;
    historyReset();                                    // the empty screen is the first state; only a new start clears it
    setTitleFile("");
    view3dStateChanged = refreshWindowTitle;           // a new 3D state shows in the title at once
    refreshWindowTitle();
}

//----------------------------------------------------------------------------------
// Main loop
//----------------------------------------------------------------------------------
void mainLoopPass()
{
    uint32_t frameBefore = gfxFrameVersion();
    inputPass();
    refusalStep();                                     // the pointer moved: a refused line goes
    switch (editMode) {
    case Drawing: drawingStep(); break;
    case Closed: designerSolve(); break;
    case Modify: showSlopeStep(); break;
    case MovingCorner: moveCornerStep(); break;
    case SettingSlope: slopeSetStep(); break;
    default: break;                                    // Solving: input passes come from inside the solve
    }
    historyRunRequests();                              // undo and redo pressed during a solve
    keepView3dWhole();                                 // a new roof drawn in 3D, the inset put right
    keepMessageLineShown();                            // a new line drawn, a cleared one taken off
    refreshPanel(false);
    if (endOnSignalIfAsked()) return;                  // a signal: crash.str if unsaved, then the end
    exitQuestionStep();                                // Esc with unsaved changes asks first
    loadQuestionStep();                                // and so does a load
    refreshWindowTitle();
    typedInputStep();                                  // the field, the readout and the labels over the plan
    sleepIfIdle(frameBefore);                          // an idle designer sleeps instead of spinning
}

int runMainLoop()
{
    do {
        mainLoopPass();
        if (endedBySignal()) return 0;
    } while (commandKey != keyEsc);                    // the Esc pass still ran its step and refresh; an Esc that asks is cleared
    return 0;                                          // Exit: the orderly end
}

//----------------------------------------------------------------------------------
// Clearing and shut-down
//----------------------------------------------------------------------------------
void shutDown()
{
    clearAll();
    historyRelease();
    listClear(buttons);
    orthoButton = stepButton = loadButton = saveButton = debugButton = progressButton = nullptr;
    gfxClose();
    mouseReset();                                      // also removes the pointer
}

//----------------------------------------------------------------------------------
// Help text and version
//----------------------------------------------------------------------------------
static const char *const helpLines[25] = {
    "",
    "                       Semestralni prace",
    "       K A L V E D O",
    "       Interaktivni navrh strech nad pudorysem / interactive roof designer",
    "",
    "Tlacitka se ovladaji mysi nebo z klavesnice pocatecnim pismenem",
    "Kresleni - levym tlacitkem mysi nove vrcholy",
    "         - pravym tlacitkem se obvod uzavre 1 hranou ( v rezimu ORTO 2 hranami )",
    "Zmena              - levym tlacitkem mysi zapnuti/vypnuti modu posunu bodu",
    " (se Scroll Lock)  - pravym zapnuti/vypnuti modu zmeny sklonu strechy",
    "",
    "Buttons can be activated by mouse or by their first key",
    "Drawing - left mouse button to draw new corners",
    "        - right mouse button to close up the shape ( in ORTO mode with 2 lines )",
    "Modifying         - left mouse button to turn on/off a corner move mode",
    " (Scroll Lock on) - right mouse button to turn on/off a slope set mode",
    "",
    "R     - implicitni meritko/reset zoom",
    "T     - tluste cary/thick lines",
    "E     - anglicka verze/english version (/ENGLISH switch)",
    "BkSp  - zpet/undo",
    "F5    - prepocitani strechy/resolve roof",
    "F3/F2 - load/save",
    "--version - verze programu/program version",
    "",
};

const char *helpLine(int n) { return n >= 1 && n <= 25 ? helpLines[n - 1] : nullptr; }

void printHelp()
{
    for (const char *line : helpLines) {
        std::fputs(line, stdout);
        std::fputs("\n", stdout);
    }
    std::fflush(stdout);
}

void printVersion()
{
    std::fputs("kalvedo " KALVEDO_VERSION "\n", stdout);
    std::fflush(stdout);
}
