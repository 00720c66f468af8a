// roof_check.cpp: residuals of the ridge ends on their planes.
//
// Index
//   - Residuals
//   - The check
#include "roof_check.h"

#include <algorithm>                                   // Required for: std::max
#include <cmath>                                       // Required for: fabs(), isfinite()

#include "solver/engine_state.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// Residuals
//----------------------------------------------------------------------------------
double endResidual(const EngineState &eng, const Point2 &p, double sweep, int32_t a, int32_t b)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(sweep)) return INFINITY;
    return std::max(std::fabs(planeOffset(planeOf(eng, a), p, sweep)), std::fabs(planeOffset(planeOf(eng, b), p, sweep)));
}

double roofResidual(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin)
{
    double worst = 0.0;
    for (const RidgeRecord &r : records) {
        if (r.ridge < 0) continue;
        const RoofRidge &g = ridges[static_cast<size_t>(r.ridge)];
        Point2 p = {g.start.x - origin.x, g.start.y - origin.y}, q = {g.end.x - origin.x, g.end.y - origin.y};
        worst = std::max(worst, endResidual(eng, p, r.startSweep, r.leftPlane, r.rightPlane));
        worst = std::max(worst, endResidual(eng, q, r.endSweep, r.leftPlane, r.rightPlane));
    }
    return worst;
}

//----------------------------------------------------------------------------------
// The check
//----------------------------------------------------------------------------------
bool roofChecks(const EngineState &eng, const std::vector<RoofRidge> &ridges, const std::vector<RidgeRecord> &records, const Point2 &origin)
{
    return roofResidual(eng, ridges, records, origin) <= lengthTolerance(eng.wave.size);
}
