// solve_command.h: the designer's solve: the edit mode, the screen and the command key around
// the solve driver's solveRoof, and the observer through which a solve shows its work here.
//
// Index
//   - Solve:   designerSolve
//   - Observer: installSolverHooks
#pragma once
#include <cstdint>

#include "document/designer_state.h"                  // solveCallerMode: the designer's shared state

//----------------------------------------------------------------------------------
// Solve
//----------------------------------------------------------------------------------
// Solving mode while the solver works, the old roof off the screen first in progress mode,
// one full redraw at the end (always after a refusal; with progress off or debug on after a
// solve), then Modify with the command key cleared.
void designerSolve();

//----------------------------------------------------------------------------------
// Observer
//----------------------------------------------------------------------------------
void installSolverHooks();                             // at start-up, the solve observer: input passes, progress drawing, debug pauses, panel
