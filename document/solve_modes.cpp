// solve_modes.cpp: the designer's solve modes, the depth figure and the engine's reach.
//
// Index
//   - Modes
//   - Depth
//   - The engine's reach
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

//----------------------------------------------------------------------------------
// The engine's reach
//----------------------------------------------------------------------------------
SolverHooks solverHooks = {nullptr, nullptr, nullptr, nullptr, nullptr}; // a silent solve outside solveRings
bool solveAbandoned = false;                           // reset by each solve

bool pollInput()
{
    if (solverHooks.inputPass != nullptr) solveAbandoned = solverHooks.inputPass();
    return solveAbandoned;
}
