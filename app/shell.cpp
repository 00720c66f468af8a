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
#include <cstdlib>  // Required for: exit()
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "app/crash_handler.h"
#include "app/exit_question.h"
#include "app/graphics_start.h"
#include "app/outline_files.h"
#include "app/window_title.h"
#include "display/buttons.h"
#include "display/czech_text.h"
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
#include "editor/solve_command.h"
#include "foundation/item_heap.h"
#include "platform/screen.h"
#include "document/design_units.h"
#include "document/outline_document.h"
#include "document/settings_file.h"

//----------------------------------------------------------------------------------
// Entry
//----------------------------------------------------------------------------------
void prepareProgram()
{
    designerHeap.failed = heapErrorHook;               // every failed request is recorded from here on
    registerTextFont();
    loadDesignerSettings();                            // the unit of the last run; --unit comes after
}

// Arguments that are whole words and end the program at once, tested before anything else.
struct WordArgument {
    const char *word;                                  // the argument as typed
    void (*run)();                                     // what it does; never returns
};
static const WordArgument wordArguments[] = {
    {"--help", printHelp},
    {"-h", printHelp},
    {"--version", printVersion},
};

void applyArgument(const char *arg)
{
    std::string a = arg != nullptr ? arg : "";
    for (const WordArgument &w : wordArguments)
        if (a == w.word) w.run();
    if (a.find('?') != std::string::npos) printHelp(); // tested on the argument as typed
    if (upperAscii(a).find("ENGLISH") != std::string::npos) englishUi = true;
}

// --unit m|cm|mm (or --unit=cm) sets the designer's unit for this run; a bad value ends the
// program before start-up. What remains keeps its order, the program's name first.
static std::vector<char *> takeUnitOption(int argc, char **argv)
{
    std::vector<char *> rest;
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
            std::exit(2);                              // before start-up, as the help text
        }
        designUnit = unit;
    }
    return rest;
}

void applyArguments(int argc, char **argv)
{
    std::vector<char *> rest = takeUnitOption(argc, argv);
    applyArgument(rest.size() > 1 ? rest[1] : nullptr); // only the first other argument counts
}

int kalvedoMain(int argc, char **argv)
{
    prepareProgram();
    applyArguments(argc, argv);
    startUp();
    beginEditing();
    runMainLoop();
    shutDown();
    endProgram(false, 0);                              // the exit hook runs at this end too
}

//----------------------------------------------------------------------------------
// Start-up
//----------------------------------------------------------------------------------
void startUp()
{
    savedExitHook = exitHook;                          // from here on every end passes the handler
    exitHook = runtimeErrorHandler;
    installFailureCatching();
    installEndSignals();                               // before the window, whose library would take them

    startGraphics();                                   // ends the program when no screen opens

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
    resetView();

    listInit(outline, outlineItemSize, outlineTag, designerHeap);
    listInit(ridges, ridgeItemSize, ridgesTag, designerHeap);
    listInit(buttons, buttonItemSize, buttonsTag, designerHeap);
    clearAll();

    createAllButtons();
    redrawButtons();
    refreshPanel(true);
    useDrawingViewport();
}

void beginEditing()
{
    editMode = Drawing;
    awaitingFirstCorner = true;
    rubberBandStale = true;
    pointerOutsideView = false;
    historyReset();                                    // the empty screen is the first state; only a new start clears it
    setTitleFile("");
    addTitleFigures();                                 // the roof's figures and the 3D state after the file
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
    refreshPanel(false);
    endOnSignalIfAsked();                              // SIGTERM or SIGINT: crash.str if unsaved, then the end
    exitQuestionStep();                                // Esc with unsaved changes asks first
    loadQuestionStep();                                // and so does a load
    refreshWindowTitle();
    sleepIfIdle(frameBefore);                          // an idle designer sleeps instead of spinning
}

void runMainLoop()
{
    do {
        mainLoopPass();
    } while (commandKey != 27);                        // the Esc pass still ran its step and refresh; an Esc that asks is cleared
}

//----------------------------------------------------------------------------------
// Clearing and shut-down
//----------------------------------------------------------------------------------
void clearAll()
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    shownSlope = 45.0;
}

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
    std::exit(0);                                      // before start-up: no screen, no exit hook
}

void printVersion()
{
    std::fputs("kalvedo " KALVEDO_VERSION "\n", stdout);
    std::fflush(stdout);
    std::exit(0);                                      // before start-up, as the help text
}
