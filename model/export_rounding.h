// export_rounding.h (inner): the numbers the text exports write, rounded to what the
// solver's tolerance vouches for. A corner of the model is good to a thousand length
// tolerances of the outline's size (where the model joins ends meant to meet), so the digits
// below that are rounding noise: 49.99999999999999 is 50, and -0 is 0.
//
// An inner header of the model: only the model's own sources include it.
//
// Index
//   - Grains:    lengthGrain, areaGrain, volumeGrain, degreeGrain, directionGrain
//   - Rounding:  roundToGrain
#pragma once
#include <cmath>

#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// Grains
//----------------------------------------------------------------------------------
// How far a figure of a roof of this size (the larger side of the outline's bounding box, in
// world units; extent the larger of that and the height) may be off by rounding alone.
inline double lengthGrain(double size) { return modelJoinFactor * lengthTolerance(size); }      // a length or a coordinate
inline double areaGrain(double size) { return modelJoinFactor * areaTolerance(size); }          // an area
inline double volumeGrain(double size, double extent) { return areaGrain(size) * extent; }      // a volume: an area times a height
constexpr double degreeGrain = planeSlopeTolerance * 57.29577951308232;                        // a slope in degrees: planes of one slope differ by less
constexpr double directionGrain = parallelTolerance;                                            // a component of a unit direction

//----------------------------------------------------------------------------------
// Rounding
//----------------------------------------------------------------------------------
// v on the decimal grid of the largest power of ten not above grain, never -0. Decimal, so
// that the shortest text that reads back as the rounded double is the rounded decimal itself.
// A value too large to have digits that fine, a grain of 0 or one not finite leave v as it is.
inline double roundToGrain(double v, double grain)
{
    if (!std::isfinite(v) || !std::isfinite(grain) || !(grain > 0.0)) return v + 0.0; // + 0.0: no -0
    const double power = std::floor(std::log10(grain));
    if (power < -300.0) return v + 0.0;
    const double step = std::pow(10.0, std::fabs(power)); // exact up to 1e22, so the grid is decimal
    const double scaled = power < 0.0 ? v * step : v / step;
    if (!(std::fabs(scaled) < 4.0e15)) return v + 0.0; // the double has no digit that fine
    const double r = power < 0.0 ? std::round(scaled) / step : std::round(scaled) * step;
    return r + 0.0;
}
