// solver_hooks.cpp: the modes and hooks through which a solve reaches the program around it.
//
// Index
//   - Modes
//   - Hooks
//   - Calls from the solver
#include "solver_hooks.h"

//----------------------------------------------------------------------------------
// Modes
//----------------------------------------------------------------------------------
bool debugMode = false;                                // Debug off at start
bool progressMode = true;                              // Postup on at start (nothing is drawn without hooks)

//----------------------------------------------------------------------------------
// Hooks
//----------------------------------------------------------------------------------
SolverHooks solverHooks = {nullptr, nullptr, nullptr, nullptr, nullptr}; // a silent solve until the designer sets them

//----------------------------------------------------------------------------------
// Calls from the solver
//----------------------------------------------------------------------------------
bool solveAbandoned = false;                           // reset by each solve

bool pollInput()
{
    if (solverHooks.inputPass != nullptr) solveAbandoned = solverHooks.inputPass();
    return solveAbandoned;
}
