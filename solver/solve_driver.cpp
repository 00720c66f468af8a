// solve_driver.cpp: placeholder until the solver lands.
#include "solve_driver.h"

#include "editor/dispatch.h"

bool outlineClockwise = false;                         // orientation of the solver's outline
SolveOutcome lastSolveOutcome = SolveComplete;         // how the last solve ended

void solveRoof() { editMode = Modify; }
