// solve_driver.h: the roof of the current outline, computed from scratch.
#pragma once

extern bool outlineClockwise;                          // the solver's outline runs clockwise on the screen

// How the last solve ended.
enum SolveOutcome { SolveComplete, SolveAborted, SolveStuck, SolveRefused };
extern SolveOutcome lastSolveOutcome;

void solveRoof();                                      // prepares, orients, copies, solves; ridges hold the roof
