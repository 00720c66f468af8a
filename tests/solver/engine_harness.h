// engine_harness.h: rings from corner lists, solved by the engine's entry, for the solver
// tests and the cross-checks.
#pragma once
#include <vector>

#include "solver/roof_solve.h"
#include "tests/solver/solver_harness.h"

// A ring of corners; slopes in degrees (empty: all 45). Edges are numbered through the rings
// in order; firstEdge only says where this ring's numbers start, as a check of the caller.
RoofRing ringOf(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {}, int firstEdge = 0);
// Solves the rings with the given finder (other options from base); the ridges of the solve,
// in order. The result stays readable through engineResult() until the next engineSolve.
std::vector<Seg> engineSolve(const std::vector<RoofRing> &rings, EngineFinder finder, SolveOutcome *outcome = nullptr, SolveOptions base = {});
const SolveResult &engineResult();                     // of the last engineSolve
RoofSolver &engineSolver();                            // the solver engineSolve uses (its state, for the check tests)
std::vector<Seg> segsOf(const std::vector<RoofRidge> &ridges); // the ridges as plain segments
double ringsSizeOf(const std::vector<RoofRing> &rings); // larger side of the bounding box
