// roof_check.cpp: residuals of the ridge ends on their planes.
//
// Index
//   - Residuals
//   - The check
#include "roof_check.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: fabs(), isfinite()

#include "solver/tolerance.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// Residuals
//----------------------------------------------------------------------------------
double endResidual(const Point2 &p, double sweep, int32_t a, int32_t b)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(sweep)) return INFINITY;
    return std::max(std::fabs(planeOffset(planeOf(a), p, sweep)), std::fabs(planeOffset(planeOf(b), p, sweep)));
}

double roofResidual(const std::vector<EngineRidge> &table)
{
    double worst = 0.0;
    for (const EngineRidge &r : table) {
        worst = std::max(worst, endResidual(r.seg->line.start, r.startSweep, r.leftPlane, r.rightPlane));
        worst = std::max(worst, endResidual(r.seg->line.end, r.endSweep, r.leftPlane, r.rightPlane));
    }
    return worst;
}

//----------------------------------------------------------------------------------
// The check
//----------------------------------------------------------------------------------
bool roofChecks(const std::vector<EngineRidge> &table, double size)
{
    return roofResidual(table) <= lengthTolerance(size);
}
