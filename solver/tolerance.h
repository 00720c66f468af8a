// tolerance.h: the one tolerance the solver's decisions and the roof model's checks share.
// Lengths and heights are judged relative to the outline's size (the larger side of its
// bounding box), areas relative to the size squared, so that a roof is judged the same at
// every scale.
//
// Index
//   - Factor:     toleranceFactor
//   - Judgement:  lengthTolerance, areaTolerance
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
