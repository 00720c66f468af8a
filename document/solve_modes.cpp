// solve_modes.cpp: the designer's solve modes and the depth figure.
//
// Index
//   - Modes
//   - Depth
#include "solve_modes.h"

//----------------------------------------------------------------------------------
// Modes
//----------------------------------------------------------------------------------
bool debugMode = false;                                // Debug off at start
bool progressMode = true;                              // Postup on at start

//----------------------------------------------------------------------------------
// Depth
//----------------------------------------------------------------------------------
int32_t solverDepth = 0;                               // levels under way
