// tolerance.h: the one tolerance the solver's decisions and the roof model's checks share.
// Lengths and heights are judged relative to the outline's size (the larger side of its
// bounding box), areas relative to the size squared, so that a roof is judged the same at
// every scale.
//
// Index
//   - Factor:     toleranceFactor
//   - Judgement:  lengthTolerance, areaTolerance
//   - Solver:     solverNoBound, parallelTolerance, speedTolerance, closingRateTolerance,
//                 gableSlopeTolerance, flattestSlope, steepestSlope, smallestSize, largestSize
#pragma once

//----------------------------------------------------------------------------------
// Factor
//----------------------------------------------------------------------------------
constexpr double toleranceFactor = 1e-12;              // of the size for lengths, of its square for areas

//----------------------------------------------------------------------------------
// Judgement
//----------------------------------------------------------------------------------
inline double lengthTolerance(double size) { return toleranceFactor * size; } // lengths and heights
inline double areaTolerance(double size) { return toleranceFactor * size * size; } // areas

//----------------------------------------------------------------------------------
// Solver: the engine's limits and its dimensionless tolerances
//----------------------------------------------------------------------------------
// Lengths, sweeps and areas of the engine go through lengthTolerance and areaTolerance of
// the rings' size; the figures below are the engine's other decisions. None is scaled by the
// size: they compare directions, speeds and slopes, which are the same at every scale.
constexpr double solverNoBound = 1e308;                // a sweep no event reaches: "no bound" (below the largest double, so sums stay finite)
constexpr double parallelTolerance = 1e-12;            // sine of the angle within which two edges run parallel (one line's rounding at 1e4 ulp)
constexpr double speedTolerance = 1e-12;               // relative speeds (0..1) within this are one speed: one plane, not a fold
constexpr double closingRateTolerance = 1e-12;         // an edge shrinking slower than this per sweep keeps its length
constexpr double gableSlopeTolerance = 1e-9;           // radians a stored 90 degrees may be off (degrees read back from text)
constexpr double flattestSlope = 1e-6;                 // radians (tan 1e-6): flatter planes move too far per unit of height to weigh
constexpr double steepestSlope = 1.5707953267948966;   // pi/2 - 1e-6 radians (tan about 1e6): steeper ones barely move, short of a gable
constexpr double smallestSize = 1e-100;                // the rings' size at least this: a length of its tolerance squared stays a normal number
constexpr double largestSize = 1e100;                  // and at most this: squares and sums of its lengths stay finite
