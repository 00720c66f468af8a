// engine_harness.h: rings from corner lists, solved by the plane-based engine, for the
// solver tests and the cross-checks.
#pragma once
#include <vector>

#include "solver/skeleton_engine.h"
#include "tests/solver/solver_harness.h"

// A ring of corners; slopes in degrees (empty: all 45); edge indices from firstEdge on.
Ring ringOf(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {}, int firstEdge = 0);
// Solves the rings with the given finder; the ridges of the solve, in list order.
std::vector<Seg> engineSolve(const std::vector<Ring> &rings, EngineFinder finder, EngineOutcome *outcome = nullptr);
double ringsSizeOf(const std::vector<Ring> &rings);   // larger side of the bounding box
