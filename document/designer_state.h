// designer_state.h: the designer's state that every part of it reads, the display among them:
// the edit mode, the settings of the buttons and keys, and what one input pass took. The
// editor writes them; the display only reads them (the key table also takes the key it shows
// itself out of the pass).
//
// Index
//   - Edit mode:  EditMode, editMode
//   - Settings:   orthoMode, stepMode, thickLines, englishUi
//   - The pass:   commandKey, buttonPressed, leftPressed, rightPressed, keyAvailable
//   - Pointer:    where the pass found the pointer and its last left press
//   - Selection:  the picked corner or edge, the Slope row's value
//   - Solve:      the mode a running solve came from, how the last one ended
//   - Clearing:   clearAll
#pragma once
#include <cstdint>

#include "foundation/geometry.h"
#include "solver/roof_solve.h"                        // SolveOutcome

struct OutlineEdge;                                    // document/outline_document.h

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
extern bool scrollLockShown;                          // Scroll Lock as the last input sample found it: the panel shows it
extern bool keyAvailable;                              // a key was taken in this pass

//----------------------------------------------------------------------------------
// Pointer
//----------------------------------------------------------------------------------
extern int16_t pointerX, pointerY;                     // pointer in screen pixels
extern Point2 pointerWorld;                            // pointer in world coordinates
extern Point2 pointerSnapped;                          // pointerWorld, on the grid in step mode
extern int16_t leftPressX, leftPressY;                 // screen position of the last left press
extern bool freeDirection;                             // new edges may take any direction in this pass
extern bool pointerOutsideView;                        // the pointer is outside the drawing area
extern bool pointerEnteredView, pointerLeftView;       // it came in / went out in this pass

//----------------------------------------------------------------------------------
// Selection
//----------------------------------------------------------------------------------
extern OutlineEdge *selectedEdge;                      // the edge whose start is the picked corner, or the picked edge
extern OutlineEdge *selectedPrevEdge;                  // its predecessor while a corner moves
extern OutlineEdge *selectedNextEdge;                  // its successor while a corner moves
extern OutlineEdge *selectedPrevPrevEdge;              // the predecessor's predecessor
extern double shownSlope;                              // degrees, shown by the panel
constexpr double noSlopeShown = -1.0;                  // shownSlope with no edge under the pointer: the panel shows a dash

//----------------------------------------------------------------------------------
// Solve
//----------------------------------------------------------------------------------
extern uint8_t solveCallerMode;                        // the edit mode the running solve was started from
extern SolveOutcome lastSolveOutcome;                  // how the last designer solve ended (a failed check reads as stuck)

//----------------------------------------------------------------------------------
// Clearing
//----------------------------------------------------------------------------------
void clearAll();                                       // empties outline and ridges, slope 45
