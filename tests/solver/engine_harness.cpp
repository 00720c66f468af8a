// engine_harness.cpp: rings and solves for the engine tests.
#include "engine_harness.h"

#include <algorithm>
#include <cmath>

#include "document/outline_document.h"

Ring ringOf(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg, int firstEdge)
{
    Ring r;
    for (size_t i = 0; i < pts.size(); i++) {
        double s = slopesDeg.empty() ? 45.0 : slopesDeg[i];
        r.push_back({pts[i], s == 45.0 ? 1.0 : s == 90.0 ? INFINITY : std::tan(s * M_PI / 180.0), firstEdge + static_cast<int>(i)});
    }
    return r;
}

std::vector<Seg> engineSolve(const std::vector<Ring> &rings, EngineFinder finder, EngineOutcome *outcome)
{
    listClear(ridges);
    EngineFinder was = engineFinder;
    engineFinder = finder;
    EngineOutcome o = solveRings(rings);
    engineFinder = was;
    if (outcome != nullptr) *outcome = o;
    return ridgeSegs();
}

double ringsSizeOf(const std::vector<Ring> &rings)
{
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const Ring &r : rings)
        for (const RingEdge &e : r) {
            minX = std::min(minX, e.start.x);
            maxX = std::max(maxX, e.start.x);
            minY = std::min(minY, e.start.y);
            maxY = std::max(maxY, e.start.y);
        }
    return std::max(maxX - minX, maxY - minY);
}
