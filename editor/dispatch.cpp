// dispatch.cpp: placeholder until the frame lands.
#include "dispatch.h"

uint8_t editMode = Drawing;                            // the current edit mode
uint8_t commandKey = 0;                                // key code of the pass
ViewTransform workingView = {0.0, 0.0, 1.0};           // one dispatch's copy of the view
bool orthoMode = true;                                 // Orto on at start
bool stepMode = false;                                 // Krok off at start
bool debugMode = false;                                // Debug off at start
bool progressMode = true;                              // Postup on at start
bool thickLines = false;                               // thin lines at start
bool englishUi = false;                                // Czech captions at start

bool inputPass() { return dispatchCommand(); }
bool dispatchCommand() { return true; }
int commandForButtonId(uint8_t) { return -1; }
