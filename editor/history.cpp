// history.cpp: the states of the outline after each change, undo and redo over them.
//
// Index
//   - Records and state:  HistoryState, HistoryCorner, the two lists, the cursor and serials
//   - Taking a state:     the current state, its comparison with a kept one, storing
//   - Dropping states:    the oldest first, or those after the cursor
//   - Rebuilding:         the outline, its world unit and the mode from a kept state
//   - Changes:            historyReset, historyCommit, historyNoteChange
//   - Walking:            historyUndo, historyRedo, requests during a solve
//   - Units:              the designer's unit of the screen's state
//   - Saved and figures
//
// Every state is kept whole: a small record with the mode it belongs to and the world unit its
// numbers are in, followed by one item per edge in a second list, in the same order as the
// states. A whole state is dearer than a
// difference, but undoing it can never go wrong, and the bound keeps the cost in check.
#include "history.h"

#include "display/buttons.h"
#include "display/view.h"
#include "display/view_fit.h"
#include "document/design_units.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"
#include "foundation/item_heap.h"
#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Records and state
//----------------------------------------------------------------------------------
enum HistoryPhase : uint8_t { PhaseDrawing = 0, PhaseClosed = 1 };

struct HistoryCorner {
    ItemHeader header;                                 // list links
    Point2 start, end;                                 // the edge's corners
    double slope;                                      // its slope, radians
};

struct HistoryState {
    ItemHeader header;                                 // list links
    uint64_t serial;                                   // tells states apart for the saved mark
    int32_t cornerCount;                               // edges of the outline; their items follow in historyCorners
    uint8_t phase;                                     // drawing (an open chain) or closed (solved once rebuilt)
    bool awaitingFirstCorner;                          // drawing: no corner placed yet
    bool allSlopesEqual;                               // every edge at the default slope
    Point2 lastCorner;                                 // drawing with no edge yet: the first corner
    double metresPerWorldUnit;                         // what its numbers mean: a load may have changed it
    uint8_t designUnit;                                // the unit the designer spoke then (a load sets it too)
    HistoryCorner *firstCorner;                        // the first of its edge items, nullptr for none
};

constexpr uint8_t historyStatesTag = 12;               // the kept states
constexpr uint8_t historyCornersTag = 13;              // their edges

static ItemList historyStates = {nullptr, nullptr, 0, sizeof(HistoryState), historyStatesTag, &designerHeap};
static ItemList historyCorners = {nullptr, nullptr, 0, sizeof(HistoryCorner), historyCornersTag, &designerHeap};
static HistoryState *cursor = nullptr;                 // the state the screen shows; nullptr when it is not kept
static uint64_t serialCounter = 0;                     // the last serial handed out
static uint64_t currentSerial = 0;                     // serial of the state the screen shows
static uint64_t savedSerial = 0;                       // serial of the state last saved or loaded
static int32_t pendingSteps = 0;                       // undo (-) and redo (+) presses waiting for a solve's end
bool historyChangePending = false;                     // a move or slope set changed the outline since its pick

//----------------------------------------------------------------------------------
// Taking a state
//----------------------------------------------------------------------------------
// The phase the screen is in: an open chain while drawing, else a closed outline. An empty
// outline is always the empty drawing screen.
static uint8_t currentPhase() { return editMode == Drawing || listIsEmpty(outline) ? PhaseDrawing : PhaseClosed; }

static uint64_t stateBytes(int32_t edges)
{
    return historyStates.itemSize + uint64_t(edges) * historyCorners.itemSize;
}

static bool sameAsScreen(const HistoryState *s)
{
    uint8_t phase = currentPhase();
    if (s->phase != phase || s->cornerCount != outline.count || s->allSlopesEqual != allSlopesEqual) return false;
    if (s->metresPerWorldUnit != metresPerWorldUnit) return false; // the same numbers in another unit: another house
    if (phase == PhaseDrawing && listIsEmpty(outline)) {
        if (s->awaitingFirstCorner != awaitingFirstCorner) return false;
        if (!awaitingFirstCorner && !pointsEqual(s->lastCorner, lastCorner)) return false;
    }
    const HistoryCorner *c = s->firstCorner;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e), c = nextAs(c)) {
        if (c == nullptr) return false;
        if (!pointsEqual(c->start, e->line.start) || !pointsEqual(c->end, e->line.end) || c->slope != e->slope)
            return false;
    }
    return true;
}

// The caller has made room for it.
static HistoryState *storeScreen()
{
    HistoryState *s = static_cast<HistoryState *>(designerAlloc(historyStates.itemSize));
    s->serial = currentSerial;
    s->cornerCount = outline.count;
    s->phase = currentPhase();
    s->awaitingFirstCorner = awaitingFirstCorner && listIsEmpty(outline);
    s->allSlopesEqual = allSlopesEqual;
    s->lastCorner = lastCorner;
    s->metresPerWorldUnit = metresPerWorldUnit;
    s->designUnit = designUnit;
    s->firstCorner = nullptr;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        HistoryCorner *c = static_cast<HistoryCorner *>(designerAlloc(historyCorners.itemSize));
        c->start = e->line.start;
        c->end = e->line.end;
        c->slope = e->slope;
        listAppend(historyCorners, asItem(c), false);
        if (s->firstCorner == nullptr) s->firstCorner = c;
    }
    listAppend(historyStates, asItem(s), false);
    return s;
}

//----------------------------------------------------------------------------------
// Dropping states
//----------------------------------------------------------------------------------
static void dropOldest()
{
    HistoryState *s = listHeadAs<HistoryState>(historyStates);
    if (s == nullptr) return;
    for (int32_t i = 0; i < s->cornerCount; i++) listRemove(historyCorners, historyCorners.head, true);
    if (s == cursor) cursor = nullptr;
    listRemove(historyStates, asItem(s), true);
}

static void dropNewest()
{
    HistoryState *s = listTailAs<HistoryState>(historyStates);
    if (s == nullptr) return;
    for (int32_t i = 0; i < s->cornerCount; i++) listRemoveLast(historyCorners, true);
    if (s == cursor) cursor = nullptr;
    listRemoveLast(historyStates, true);
}

// Everything after the cursor: what was undone and is now overtaken by a new change. With the
// screen's state not kept, nothing lies after it.
static void dropAfterCursor()
{
    if (cursor == nullptr) return;
    while (historyStates.tail != asItem(cursor)) dropNewest();
}

//----------------------------------------------------------------------------------
// Rebuilding
//----------------------------------------------------------------------------------
// A state in another world unit than the screen's brings its unit back, and the designer's
// unit of that time (only a load changes the world unit, and it sets the designer's unit with
// it); the view, whose scale is pixels per world unit, is fitted to the outline as a load
// fits it. A state in the screen's unit leaves the designer's unit and the view alone: J
// and the zoom are no changes of the drawing.
static void takeStateUnit(const HistoryState *s)
{
    if (s->metresPerWorldUnit == metresPerWorldUnit) return;
    metresPerWorldUnit = s->metresPerWorldUnit;
    designUnit = s->designUnit;
    WorldBox box = outlineBox();
    if (editMode == Drawing && !awaitingFirstCorner) addToBox(box, lastCorner);
    if (box.empty) view = startUpView();
    else fitBoxIntoView(box, view, true);
    workingView = view;                                // a dispatch under way keeps it
}

static bool rebuildFrom(const HistoryState *s)
{
    uint64_t freed = uint64_t(outline.count) * outline.itemSize + uint64_t(ridges.count) * ridges.itemSize;
    if (uint64_t(s->cornerCount) * outline.itemSize > itemHeapLargestFree(designerHeap) + freed) {
        ringBell();                                    // no room to take it back: the screen stays
        sayWords("Zpět nejde: na obrys není dost paměti", "Undo refused: no memory left for that outline");
        return false;
    }
    clearRefusedLines();
    listClear(outline);
    listClear(ridges);
    const HistoryCorner *c = s->firstCorner;
    for (int32_t i = 0; i < s->cornerCount; i++, c = nextAs(c))
        addEdgeFromPoints(c->start.x, c->start.y, c->end.x, c->end.y, c->slope);
    allSlopesEqual = s->allSlopesEqual;
    selectedEdge = selectedPrevEdge = selectedNextEdge = selectedPrevPrevEdge = nullptr;

    if (s->phase == PhaseDrawing || s->cornerCount == 0) {
        editMode = Drawing;
        awaitingFirstCorner = s->cornerCount == 0 && s->awaitingFirstCorner;
        lastCorner = s->cornerCount > 0 ? listTailAs<OutlineEdge>(outline)->line.end : s->lastCorner;
        drawnRubberBand.start = drawnRubberBand.end = lastCorner;
        rubberBandStale = true;                        // the band from the restored last corner comes next pass
    } else {
        editMode = Closed;                             // the main loop solves it on the next pass
    }
    takeStateUnit(s);
    historyChangePending = false;
    currentSerial = s->serial;
    forgetRefusal();
    showArrowPointer();
    redrawAll();
    return true;
}

//----------------------------------------------------------------------------------
// Changes
//----------------------------------------------------------------------------------
uint64_t historyLimit() { return designerHeap.budget / 4; }

void historyRelease()
{
    listClear(historyStates);
    listClear(historyCorners);
    cursor = nullptr;
}

void historyReset()
{
    historyRelease();
    pendingSteps = 0;
    historyChangePending = false;
    currentSerial = ++serialCounter;
    savedSerial = currentSerial;                       // a new start has nothing to lose
    if (stateBytes(outline.count) <= historyLimit() && stateBytes(outline.count) <= itemHeapLargestFree(designerHeap))
        cursor = storeScreen();
}

void historyCommit()
{
    if (cursor != nullptr && sameAsScreen(cursor)) {
        historyChangePending = false;                  // moved and moved back: no change
        return;
    }
    dropAfterCursor();
    historyChangePending = false;
    currentSerial = ++serialCounter;
    cursor = nullptr;

    // Room for the state, within the bound and with the solve's copies of the outline still
    // to come out of what is free.
    uint64_t need = stateBytes(outline.count);
    uint64_t reserve = 2 * uint64_t(outline.count) * outline.itemSize;
    if (need > historyLimit()) return;                 // too large to keep at all
    while (!listIsEmpty(historyStates) &&
           (historyBytes() + need > historyLimit() || itemHeapLargestFree(designerHeap) < need + reserve))
        dropOldest();
    if (itemHeapLargestFree(designerHeap) < need + reserve) return;
    cursor = storeScreen();
}

void historyNoteChange() { historyChangePending = true; }

//----------------------------------------------------------------------------------
// Walking
//----------------------------------------------------------------------------------
// Undo in a corner move or slope set cancels it: the outline goes back to where the pick
// found it. With nothing changed yet, the mode just ends.
static bool cancelEdit()
{
    if (historyChangePending && cursor != nullptr) return rebuildFrom(cursor);
    if (editMode == MovingCorner) releaseCorner();
    else leaveSlopeSet();
    return true;
}

bool historyUndo()
{
    if (editMode == MovingCorner || editMode == SettingSlope) return cancelEdit();
    if (historyChangePending) historyCommit();         // a move that F5 or a solve left open is a change of its own
    HistoryState *target = cursor != nullptr ? listPrevAs(historyStates, cursor) : listTailAs<HistoryState>(historyStates);
    if (cursor != nullptr && asItem(cursor) == historyStates.head) target = nullptr; // listPrev is cyclic
    if (target == nullptr) {
        ringBell();                                    // nothing older is kept
        sayWords("Zpět nejde: starší stav není", "Nothing to undo");
        return false;
    }
    if (!rebuildFrom(target)) return false;
    cursor = target;
    return true;
}

bool historyRedo()
{
    if (editMode == MovingCorner || editMode == SettingSlope) {
        ringBell();                                    // a move or slope set is open: nothing was undone
        sayWords("Vpřed nejde: posun nebo sklon ještě běží", "Redo refused: a move or slope set is under way");
        return false;
    }
    if (historyChangePending) historyCommit();
    HistoryState *target = cursor != nullptr ? nextAs(cursor) : nullptr;
    if (target == nullptr) {
        ringBell();                                    // nothing undone to walk forward to
        sayWords("Vpřed nejde: nic nebylo vráceno", "Nothing to redo");
        return false;
    }
    if (!rebuildFrom(target)) return false;
    cursor = target;
    return true;
}

void historyRequest(int direction)
{
    if (editMode == Solving) {
        pendingSteps += direction;                     // the lists are the solver's now
        return;
    }
    if (direction < 0) historyUndo();
    else historyRedo();
}

void historyRunRequests()
{
    while (pendingSteps != 0 && editMode != Solving) {
        int direction = pendingSteps < 0 ? -1 : 1;
        pendingSteps -= direction;
        if (direction < 0) historyUndo();
        else historyRedo();
    }
}

//----------------------------------------------------------------------------------
// Units
//----------------------------------------------------------------------------------
void historyNoteDesignUnit()
{
    if (cursor != nullptr) cursor->designUnit = designUnit; // J is no change of the drawing: no state of its own
}

//----------------------------------------------------------------------------------
// Saved and figures
//----------------------------------------------------------------------------------
void historyMarkSaved()
{
    if (historyChangePending) historyCommit();         // what is on disk gets a state of its own
    savedSerial = currentSerial;
}

bool historyUnsaved() { return historyChangePending || currentSerial != savedSerial; }

int32_t historyEntries() { return historyStates.count; }

uint64_t historyBytes()
{
    return uint64_t(historyStates.count) * historyStates.itemSize + uint64_t(historyCorners.count) * historyCorners.itemSize;
}

int32_t historyCursor()
{
    if (cursor == nullptr) return -1;
    int32_t i = 0;
    for (ItemHeader *h = historyStates.head; h != nullptr && h != asItem(cursor); h = h->next) i++;
    return i;
}
