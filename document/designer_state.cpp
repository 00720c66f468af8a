// designer_state.cpp: the designer's shared state and its values at start.
//
// Index
//   - Edit mode, settings, the pass
//   - Pointer, selection, solve
//   - Clearing
#include "designer_state.h"

#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Edit mode, settings, the pass
//----------------------------------------------------------------------------------
uint8_t editMode = Drawing;                            // the current edit mode
bool orthoMode = true;                                 // Orto on at start
bool stepMode = false;                                 // Krok off at start
bool thickLines = false;                               // thin lines at start
bool englishUi = false;                                // Czech captions at start
uint8_t commandKey = 0;                                // key code of the pass
bool buttonPressed = false;                            // a press in this pass
bool leftPressed = false, rightPressed = false;        // which buttons
bool scrollLockShown = false;
bool keyAvailable = false;                             // a key in this pass

//----------------------------------------------------------------------------------
// Pointer, selection, solve
//----------------------------------------------------------------------------------
int16_t pointerX = 0, pointerY = 0;                    // pointer in screen pixels
Point2 pointerWorld = {0, 0};                          // pointer in world coordinates
Point2 pointerSnapped = {0, 0};                        // on the grid in step mode
int16_t leftPressX = 0, leftPressY = 0;                // last left press
bool freeDirection = false;                            // no Orto constraint in this pass
bool pointerOutsideView = false;                       // outside the drawing area
bool pointerEnteredView = false, pointerLeftView = false; // crossings in this pass
OutlineEdge *selectedEdge = nullptr;                   // edge whose start is the picked corner, or the picked edge
OutlineEdge *selectedPrevEdge = nullptr;               // its cyclic predecessor while a corner moves
OutlineEdge *selectedNextEdge = nullptr;               // its cyclic successor while a corner moves
OutlineEdge *selectedPrevPrevEdge = nullptr;           // the predecessor's predecessor
double shownSlope = 45.0;                              // degrees, shown by the panel
uint8_t solveCallerMode = Drawing;                     // the mode the running solve was started from
SolveOutcome lastSolveOutcome = SolveComplete;         // how the last solve ended

//----------------------------------------------------------------------------------
// Clearing
//----------------------------------------------------------------------------------
void clearAll()
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    shownSlope = 45.0;
}
