// dispatch.h: the input pass, the command dispatch, the edit modes and the global settings.
#pragma once
#include <cstdint>

#include "display/view.h"
#include "document/designer_state.h"                  // the edit mode, the settings and the pass's key: the designer's shared state
#include "document/solve_modes.h"                     // debugMode, progressMode: the designer's solve modes, switched here

extern ViewTransform workingView;                      // the view one dispatch changes

struct Button;
// The file commands the app carries out for the dispatch (Load, Save, X): set at start-up;
// a command whose entry is unset does nothing.
struct FileCommands {
    void (*slot)(Button *button);                      // the Load or the Save command of that button
    void (*exportSlot)();                              // the roof's exports into a slot
    void (*clearFailure)();                            // a key after a failed load or save: the caption comes back
};
extern FileCommands fileCommands;

bool inputPass();                                      // sampleInput, then dispatchCommand
bool dispatchCommand();                                // false: a code is left in commandKey
int commandForButtonId(uint8_t id);                    // the command character of a button, -1 for none

extern bool passHadInput;                              // the last dispatch saw a key or a press
void sleepIfIdle(uint32_t frameVersionBefore);         // after a pass with no input and nothing drawn: a short sleep
