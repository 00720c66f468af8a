// solve_command.cpp: the designer's solve command and the observer it gives every solve.
//
// Index
//   - State
//   - Observer:  the input pass and its Esc, progress drawing, the debug pauses, the panel
//   - Solve:     designerSolve
#include "solve_command.h"

#include "display/status_panel.h"
#include "display/view.h"
#include "editor/dispatch.h"
#include "editor/pauses.h"
#include "document/outline_document.h"
#include "document/solve_modes.h"
#include "editor/solve_driver.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------

static const uint8_t shownLevelTag = 131;              // the debug display's copy of a level's wavefront
static const uint8_t ridgeColour = 9;                  // light blue ridges
static const uint8_t eraseColour = 0;                  // the background

static ItemList shownLevel = {nullptr, nullptr, 0, ridgeItemSize, shownLevelTag, &designerHeap}; // drawn by full redraws while shown
static Point2 shownPoint = {0.0, 0.0};                 // the split corner marked while shown

//----------------------------------------------------------------------------------
// Observer (its context is unused: the designer's state is its module state)
//----------------------------------------------------------------------------------
// Commands act during a solve; Esc stays in commandKey until the next key.
static bool solveInputPass(void *)
{
    inputPass();
    return commandKey == keyEsc;
}

static LineSeg ridgeLine(const RoofRidge &ridge)
{
    LineSeg line = {};
    line.start = ridge.start;
    line.end = ridge.end;
    return line;
}

static void showNewRidge(void *, const RoofRidge &ridge)
{
    refreshPanel(false);
    drawSegment(ridgeLine(ridge), ridgeColour);
}

static void showGrownRidge(void *, const RoofRidge &ridge, const Point2 &oldEnd)
{
    LineSeg before = ridgeLine(ridge);
    before.end = oldEnd;
    drawSegment(before, eraseColour);
    drawSegment(ridgeLine(ridge), ridgeColour);
}

// The segments become the debug list (and the corner the marked point) that every full redraw
// draws while the level is shown; with wait, input passes run commands until a key that is
// none, and the level goes again.
static bool showLevel(void *, const LineSeg *wavefront, int32_t count, uint8_t colour, const Point2 *eventPoint, bool wait)
{
    if (debugList == &shownLevel) debugList = nullptr;
    listClear(shownLevel);
    for (int32_t i = 0; i < count; i++) {
        RidgeSeg *item = static_cast<RidgeSeg *>(designerAlloc(shownLevel.itemSize));
        item->line = wavefront[i];
        item->leftEdge = -1;
        item->rightEdge = -1;
        item->wallEdge = -1;
        listAppend(shownLevel, asItem(item), false);
    }
    if (eventPoint != nullptr) {
        shownPoint = *eventPoint;
        debugPoint = &shownPoint;
    }
    debugShowList(shownLevel, colour);
    if (wait) {
        pauseWhileCommands();
        debugList = nullptr;
        debugPoint = nullptr;
        listClear(shownLevel);
    }
    return commandKey == keyEsc;
}

static void showLevelFigures(void *, int32_t depth)
{
    solverDepth = depth;                               // shown under Scroll Lock
    refreshPanel(false);
}

static const SolveObserver designerObserver = {nullptr, solveInputPass, showNewRidge, showGrownRidge, showLevel, showLevelFigures};

void installSolverHooks() { setSolveObserver(&designerObserver); }

//----------------------------------------------------------------------------------
// Solve
//----------------------------------------------------------------------------------
void designerSolve()
{
    uint8_t rememberedMode = editMode;
    solveCallerMode = editMode;
    editMode = Solving;
    commandKey = 0;
    bool refused = !outlineSolvable();
    if (!refused && progressMode && !listIsEmpty(ridges)) {
        listClear(ridges);
        redrawAll();                                   // the old ridges vanish before the new appear
    }
    solveRoof();                                       // beeps on a refusal, a stuck end and Esc
    refused = refused || lastSolveOutcome == SolveRefused; // walls round a part of it: found while solving
    editMode = rememberedMode;
    if (refused || !progressMode || debugMode || planClassColours) redrawAll(); // after a refusal the outline stays, the old roof goes; key B's colours come from the finished roof
    editMode = Modify;
    commandKey = 0;
}
