// tolerance.h: the one tolerance the solver's decisions and the roof model's checks share.
// Lengths and heights are judged relative to the outline's size (the larger side of its
// bounding box), areas relative to the size squared, so that a roof is judged the same at
// every scale.
//
// A public header of the solver library: the model judges by it too.
//
// Index
//   - Factor:     toleranceFactor
//   - Judgement:  lengthTolerance, areaTolerance
//   - Solver:     solverNoBound, parallelTolerance, speedTolerance, closingRateTolerance,
//                 gableSlopeTolerance, flattestSlope, steepestSlope, smallestSize, largestSize
//   - Loose corners: loosePinning, loosePinningSine, looseCornerSpeed, straightOnSine, headOnSpread
//   - The roof model: modelJoinFactor, modelHeightFactor, planeTurnTolerance, planeSlopeTolerance,
//                     fanThroughHub, fanArcSlack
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

//----------------------------------------------------------------------------------
// Loose corners
//----------------------------------------------------------------------------------
// Two planes whose lines cross at a grazing angle (nearly opposite edges, a very sharp corner)
// pin their corner loosely along its ridge: its place from those two alone carries their
// rounding a thousand times over, so the engine places it from its event's steepest planes.
constexpr double loosePinning = 1e-6;                  // |n1 + n2|^2 or |n1 - n2|^2 below this: that direction pinned a thousand times more loosely than an offset
constexpr double loosePinningSine = 1e-3;              // the same as the sine of the angle between two planes' lines
constexpr double looseCornerSpeed = 1e3;               // a corner's plan travel per sweep beyond this (the fastest plane's is 1): loose
constexpr double straightOnSine = 1e-6;                // two ridges meeting end to end run straight on within this sine (the self-check's joints)
constexpr double headOnSpread = 1e2;                   // of lengthTolerance: three or more reflex corners this close at a split meet head on as one

//----------------------------------------------------------------------------------
// The roof model
//----------------------------------------------------------------------------------
// The solver computes every corner from the original roof planes, so its ends are off by
// rounding alone: up to some tens of shared length tolerances where planes meet at grazing
// angles. The model joins ends meant to meet within a thousand of them (10^-9 of the size) and
// judges areas within a thousand area tolerances; a wrong roof misses by far more.
constexpr double modelJoinFactor = 1e3;                // of lengthTolerance (and areaTolerance) for the model's joins
// Heights are judged within ten thousand length tolerances times the steepest plane's tangent:
// a height is a plan distance times that tangent, so the plan's rounding grows by it, and a
// corner's height comes from several planes whose rounding adds up.
constexpr double modelHeightFactor = 1e4;              // of lengthTolerance, times the steepest tangent

// Angles are judged without the size: a direction's rounding is relative to its own length.
// Two edges lie on one line when the sine of the angle between their directions (unit
// vectors, each from a subtraction of two corners) is within a few thousand ulp of 1, and
// carry one plane when their slopes in radians differ as little: the designer stores slopes
// as given, so equal slopes are equal to the last digits.
constexpr double planeTurnTolerance = 1e-12;           // sine of the angle between two edges on one line
constexpr double planeSlopeTolerance = 1e-12;          // radians between two slopes of one plane
// A line whose ends, seen from a fan's hub, lie within this sine of one direction passes
// (nearly) through the hub: its arc is undefined there, so it meets every line of the fan. A
// millionth leaves room for the rounding of both cross products by far and costs little, such
// lines being few.
constexpr double fanThroughHub = 1e-6;                 // sine of the angle a line spans at a hub, below which it meets the whole fan
// Pseudo-angles differ from angles by a factor between 1/2 and 1: a margin of this much around
// an arc covers the rounding of the pseudo-angles of its ends (some ulp of numbers up to 4).
constexpr double fanArcSlack = 1e-9;                   // pseudo-angle units
