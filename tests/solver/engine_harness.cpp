// engine_harness.cpp: rings and solves for the engine tests.
#include "engine_harness.h"

#include <algorithm>
#include <cmath>

// Turns corner lists into rings, solves them on one shared solver and hands the ridges back as
// plain segments. Each engineSolve runs on that same solver, so engineResult reads whatever the
// last solve left there.
RoofRing ringOf(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg, int)
{
    RoofRing r;
    for (size_t i = 0; i < pts.size(); i++) {
        // A non-empty slope list needs an entry for every corner, as it is indexed by corner.
        double s = slopesDeg.empty() ? 45.0 : slopesDeg[i];
        r.push_back({pts[i], s * M_PI / 180.0});
    }
    return r;
}

RoofSolver &engineSolver()
{
    static RoofSolver solver;                          // one per test program, reused as a drag would
    return solver;
}

const SolveResult &engineResult() { return engineSolver().result; }

std::vector<Seg> segsOf(const std::vector<RoofRidge> &ridges)
{
    std::vector<Seg> out;
    for (const RoofRidge &r : ridges) out.push_back({r.start, r.end});
    return out;
}

std::vector<Seg> engineSolve(const std::vector<RoofRing> &rings, EngineFinder finder, SolveOutcome *outcome, SolveOptions base)
{
    // base is a by-value copy, so the caller's options keep their own finder.
    base.finder = finder;
    const SolveResult &r = solveRings(engineSolver(), rings, base);
    if (outcome != nullptr) *outcome = r.outcome;
    return segsOf(r.ridges);
}

double ringsSizeOf(const std::vector<RoofRing> &rings)
{
    // Inverted bounds let the first corner set all four; with no corners the result is -2e300.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const RoofRing &r : rings)
        for (const RoofEdgeIn &e : r) {
            minX = std::min(minX, e.start.x);
            maxX = std::max(maxX, e.start.x);
            minY = std::min(minY, e.start.y);
            maxY = std::max(maxY, e.start.y);
        }
    return std::max(maxX - minX, maxY - minY);
}
