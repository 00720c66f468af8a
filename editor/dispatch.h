// dispatch.h: the input pass, the command dispatch, the edit modes and the global settings.
#pragma once
#include <cstdint>

#include "display/view.h"
#include "document/solve_modes.h"                     // debugMode, progressMode: the designer's solve modes, switched here

enum EditMode : uint8_t { Drawing = 0, Closed = 1, Modify = 2, MovingCorner = 3, SettingSlope = 4, Solving = 5 };

extern uint8_t editMode;                               // an EditMode
extern uint8_t commandKey;                             // key code of the pass; 8 undo, 27 Esc
extern ViewTransform workingView;                      // the view one dispatch changes

extern bool orthoMode;                                 // Orto: new edges horizontal or vertical
extern bool stepMode;                                  // Krok: corners on the 20-unit grid
extern bool thickLines;                                // lines 3 pixels thick
extern bool englishUi;                                 // English captions

bool inputPass();                                      // sampleInput, then dispatchCommand
bool dispatchCommand();                                // false: a code is left in commandKey
int commandForButtonId(uint8_t id);                    // the command character of a button, -1 for none

extern bool passHadInput;                              // the last dispatch saw a key or a press
void sleepIfIdle(uint32_t frameVersionBefore);         // after a pass with no input and nothing drawn: a short sleep
