// solve_driver.h: the roof of the current outline, computed from scratch.
//
// Index
//   - Orientation and outcome
//   - Limits of what the solver accepts
//   - solveRoof
#pragma once
#include <cstdint>

#include "solver/roof_solve.h"  // SolveOutcome

extern bool outlineClockwise;                          // the solver's outline runs clockwise on the screen

// How the last solve ended.
extern SolveOutcome lastSolveOutcome;

//----------------------------------------------------------------------------------
// Limits of what the solver accepts (others are refused before any work)
//----------------------------------------------------------------------------------
constexpr double solverCoordLimit = 1E9;               // |x|, |y| at most this
constexpr double solverCoordTiny = 1E-30;              // a coordinate is 0 or at least this in size
constexpr double solverTanMin = 1E-6;                  // tan(slope) at least this (about 0.00006 degrees)
constexpr double solverTanMax = 1E6;                   // and at most this (about 89.99994 degrees)

bool outlineSolvable();                                // every corner and slope of outline within the limits

// Prepares, orients, copies and solves; ridges hold the roof. It touches no screen: the
// designer's solve command (designerSolve) redraws around it, and the hooks show its work.
void solveRoof();
