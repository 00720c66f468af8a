// designer_state.cpp: the designer's shared state and its values at start.
//
// Index
//   - Edit mode, settings, the pass
#include "designer_state.h"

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
bool keyAvailable = false;                             // a key in this pass
