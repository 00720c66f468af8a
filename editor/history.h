// history.h: undo and redo for every change of the outline, on a history kept in the item
// memory and bounded to a quarter of its budget.
//
// Index
//   - Changes:   historyReset, historyCommit, historyNoteChange
//   - Walking:   historyUndo, historyRedo, the requests that wait for a solve
//   - Units:     historyNoteDesignUnit
//   - Saved:     historyMarkSaved, historyUnsaved
//   - Figures:   historyEntries, historyBytes, historyLimit
//
// The history is a row of states of the outline, each taken after a change (the first one is
// the empty screen of a new start). The cursor marks the state the screen shows; undo and redo
// move it and rebuild the outline from the state there. A new change drops the states after
// the cursor. When the bound is reached the oldest states go first; a state that cannot be
// kept at all (too large, or no memory left) is simply not kept, and never ends the program.
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Changes
//----------------------------------------------------------------------------------
void historyReset();                                   // a new start: forget all, keep the screen's state as the first
void historyRelease();                                 // the end: every kept state is freed
void historyCommit();                                  // the outline was changed: its state goes on the history
void historyNoteChange();                              // a corner move or slope set changed the outline, not yet committed
extern bool historyChangePending;                      // such a change waits for its release

//----------------------------------------------------------------------------------
// Walking
//----------------------------------------------------------------------------------
bool historyUndo();                                    // one change back (or the move or slope set cancelled); false: bell
bool historyRedo();                                    // one change forward again; false: bell
void historyRequest(int direction);                    // -1 undo, +1 redo: now, or after the running solve
void historyRunRequests();                             // carries out what waited for the solve's end

//----------------------------------------------------------------------------------
// Units
//----------------------------------------------------------------------------------
// Each state keeps the world unit its numbers are in and the designer's unit spoken on it, so
// that undo and redo of a load in another unit give the outline its own unit back.
void historyNoteDesignUnit();                          // J changed the designer's unit: the screen's state speaks it now

//----------------------------------------------------------------------------------
// Saved
//----------------------------------------------------------------------------------
void historyMarkSaved();                               // the screen's outline is now the one on disk
bool historyUnsaved();                                 // the outline differs from what was last saved or loaded (cheap)

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
int32_t historyEntries();                              // states kept
uint64_t historyBytes();                               // item memory they take
uint64_t historyLimit();                               // a quarter of the item memory's budget
int32_t historyCursor();                               // index of the state the screen shows, -1 when not kept
