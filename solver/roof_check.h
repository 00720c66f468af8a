// roof_check.h: the check that every solve makes of its roof: each ridge end lies on both
// planes of its ridge at the sweep it was made at. Inner header of the engine (the tests
// read it to show that the check can fail).
//
// Index
//   - Check:  endResidual, roofResidual, roofChecks
#pragma once
#include <cstdint>
#include <vector>

#include "solver/roof_solve.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
// The larger distance of point p (the engine's coordinates) from planes a and b at sweep t
// (plan view); infinite when p or t is not a finite number.
double endResidual(const EngineState &eng, const Point2 &p, double sweep, int32_t a, int32_t b);
// The largest distance of a ridge end from either of its planes at its sweep (plan view); the
// ridges' ends less origin are in the engine's coordinates (origin {0, 0} during a solve,
// the state's origin once the result is in the caller's coordinates).
double roofResidual(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin);
// Every residual within the shared tolerance of the rings' size, and every end finite.
bool roofChecks(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin);
