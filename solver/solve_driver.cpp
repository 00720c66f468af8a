// solve_driver.cpp: one solve of the current outline, from the prepared edges to the ridges
// and the outcome the designer and the batch tool report. The screen is the designer's.
//
// Index
//   - State
//   - Refusal of outlines that have no defined roof
//   - Orientation and the ring
//   - solveRoof
#include "solve_driver.h"

#include <cmath>   // Required for: isfinite(), fabs(), nearbyint()
#include <vector>  // Required for: std::vector (the rings handed to the engine)

#include "solver/roof_records.h"
#include "solver/skeleton_engine.h"
#include "solver/solver_hooks.h"
#include "solver/wavefront_step.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
bool outlineClockwise = false;                         // orientation of the solver's outline
SolveOutcome lastSolveOutcome = SolveComplete;         // how the last solve ended

//----------------------------------------------------------------------------------
// Refusal of outlines that have no defined roof
//----------------------------------------------------------------------------------
static bool coordAccepted(double v)
{
    if (!std::isfinite(v)) return false;
    double m = std::fabs(v);
    return m <= solverCoordLimit && (m == 0.0 || m >= solverCoordTiny);
}

bool slopeIsGable(double slope) { return std::isfinite(slope) && std::fabs(slope - static_cast<double>(halfPiL)) <= 1e-9; }

bool outlineSolvable()
{
    bool anySloped = false, anyGable = false;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        if (!coordAccepted(e->line.start.x) || !coordAccepted(e->line.start.y)) return false;
        if (!coordAccepted(e->line.end.x) || !coordAccepted(e->line.end.y)) return false;
        if (slopeIsGable(e->slope)) {                  // a wall: it has no plane to weigh
            anyGable = anyGable || !segmentDegenerate(e->line);
            continue;
        }
        // A slope of 0, beyond 90 degrees or between the steepest slope and 90 makes the
        // weights or heights undefined.
        if (!std::isfinite(e->slope) || !(e->slope > 0.0) || !(e->slope < static_cast<double>(halfPiL))) return false;
        double t = tangent(e->slope);
        if (!(t >= solverTanMin && t <= solverTanMax)) return false;
        if (!segmentDegenerate(e->line)) anySloped = true;
    }
    return anySloped || !anyGable;                     // walls all round: no roof rises from them
}

//----------------------------------------------------------------------------------
// Orientation and the ring
//----------------------------------------------------------------------------------
// Edges whose two corners coincide (a repeated corner) have no direction: the solver leaves
// them out, for the orientation as for the ring.
static bool edgeKept(const OutlineEdge *e) { return !segmentDegenerate(e->line); }

static const OutlineEdge *nextKept(const OutlineEdge *e)
{
    const OutlineEdge *n = listNextAs(outline, e);
    while (!edgeKept(n)) n = listNextAs(outline, n);
    return n;
}

// The turn angles of a simple outline sum to (n - 2) pi clockwise and (n + 2) pi counter-clockwise.
static bool orientationClockwise()
{
    long double sum = 0.0L;
    long long kept = 0;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        if (!edgeKept(e)) continue;
        sum += turnAngle(e->line, nextKept(e)->line);
        kept++;
    }
    if (kept == 0) return false;
    long long k = static_cast<long long>(std::nearbyint(static_cast<double>(sum / piL)));
    return static_cast<int32_t>(k) == static_cast<int32_t>(kept - 2);
}

// The outline as the engine's one ring; each edge keeps its outline index for the labels.
// With every slope equal the slopes are not read: every plane rises at 45 degrees. A gable's
// plane is vertical: its tangent is infinite, its speed 0.
static Ring outlineRing()
{
    Ring ring;
    int32_t index = 0;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e), index++)
        if (edgeKept(e)) ring.push_back({e->line.start, slopeIsGable(e->slope) ? INFINITY : allSlopesEqual ? 1.0 : e->slopeTan, index});
    return ring;
}

//----------------------------------------------------------------------------------
// solveRoof
//----------------------------------------------------------------------------------
void solveRoof()
{
    solveAbandoned = false;
    solverDepth = 0;
    if (!outlineSolvable()) {                          // the outline stays, the old roof goes
        listClear(ridges);
        solverBeep();
        lastSolveOutcome = SolveRefused;
        return;
    }

    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        updateLineSeg(e->line);
        e->slopeTan = tangent(e->slope);
        e->activeRidge = nullptr;
    }
    outlineClockwise = orientationClockwise();

    listClear(ridges);
    std::vector<Ring> rings;
    Ring ring = outlineRing();
    if (ring.size() >= 3) rings.push_back(ring);
    EngineOutcome outcome = rings.empty() ? EngineComplete : solveRings(rings);
    solverDepth = 0;

    if (outcome == EngineAborted) solverBeep();        // Esc: the partial roof stays
    if (outcome == EngineStuck) solverBeep();          // the ridges found so far stay
    if (outcome == EngineWalledIn) {                   // no roof closes over the walls: refused, as walls all round are
        listClear(ridges);
        solverBeep();
        lastSolveOutcome = SolveRefused;
        return;
    }
    lastSolveOutcome = outcome == EngineAborted ? SolveAborted : outcome == EngineStuck ? SolveStuck : SolveComplete;
}
