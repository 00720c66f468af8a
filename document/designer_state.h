// designer_state.h: the designer's state that every part of it reads, the display among them:
// the edit mode, the settings of the buttons and keys, and what one input pass took. The
// editor writes them; the display only reads them (the key table also takes the key it shows
// itself out of the pass).
//
// Index
//   - Edit mode:  EditMode, editMode
//   - Settings:   orthoMode, stepMode, thickLines, englishUi
//   - The pass:   commandKey, buttonPressed, leftPressed, rightPressed, keyAvailable
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Edit mode
//----------------------------------------------------------------------------------
enum EditMode : uint8_t { Drawing = 0, Closed = 1, Modify = 2, MovingCorner = 3, SettingSlope = 4, Solving = 5 };
extern uint8_t editMode;                               // an EditMode

//----------------------------------------------------------------------------------
// Settings
//----------------------------------------------------------------------------------
extern bool orthoMode;                                 // Orto: new edges horizontal or vertical
extern bool stepMode;                                  // Krok: corners on the grid (its step: display/grid_dots.h)
extern bool thickLines;                                // lines 3 pixels thick
extern bool englishUi;                                 // English captions

//----------------------------------------------------------------------------------
// The pass
//----------------------------------------------------------------------------------
extern uint8_t commandKey;                             // key code of the pass; 8 undo, 27 Esc
extern bool buttonPressed;                             // a left or right press in this pass
extern bool leftPressed, rightPressed;                 // which buttons were pressed since the last sample
extern bool keyAvailable;                              // a key was taken in this pass
