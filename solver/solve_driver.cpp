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
#include "foundation/item_heap.h"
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

//----------------------------------------------------------------------------------
// The engine's observer, forwarded to the designer's hooks
//----------------------------------------------------------------------------------
static RoofSolver designerSolver;                      // the designer's solves, one after another, in one object
static RidgeSeg progressRidge = {};                    // the ridge the progress hooks are shown

static bool forwardInputPass(void *) { return pollInput(); }
static void forwardRidgeAdded(void *, const RoofRidge &r)
{
    progressRidge.line.start = r.start;
    progressRidge.line.end = r.end;
    solverHooks.ridgeAdded(&progressRidge);
}
static void forwardRidgeMoved(void *, const RoofRidge &r, const Point2 &oldEnd)
{
    progressRidge.line.start = r.start;
    progressRidge.line.end = r.end;
    solverHooks.ridgeMoved(&progressRidge, oldEnd);
}
static bool forwardLevelShown(void *, const LineSeg *w, int32_t count, uint8_t colour, const Point2 *at, bool wait)
{
    return solverHooks.levelShown(w, count, colour, at, wait);
}
static void forwardLevelDone(void *, int32_t depth)
{
    solverDepth = depth;
    if (solverHooks.levelDone != nullptr) solverHooks.levelDone();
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
    SolveObserver observer = {nullptr, solverHooks.inputPass != nullptr ? forwardInputPass : nullptr,
                              solverHooks.ridgeAdded != nullptr ? forwardRidgeAdded : nullptr,
                              solverHooks.ridgeMoved != nullptr ? forwardRidgeMoved : nullptr,
                              solverHooks.levelShown != nullptr ? forwardLevelShown : nullptr, forwardLevelDone};
    SolveOptions options;
    options.observer = &observer;
    options.progress = progressMode;
    options.debug = debugMode;
    const SolveResult &result = solveRings(designerSolver, documentRings(), options);
    solverDepth = 0;
    for (const RoofRidge &g : result.ridges) {         // the ridges list, without showing them again
        RidgeSeg *r = static_cast<RidgeSeg *>(itemAlloc(ridges.itemSize));
        r->line.start = g.start;
        r->line.end = g.end;
        r->leftEdge = g.leftEdge;
        r->rightEdge = g.rightEdge;
        r->wallEdge = g.wallEdge;
        listAppend(ridges, asItem(r), false);
    }

    switch (result.outcome) {
    case SolveComplete: lastSolveOutcome = SolveComplete; break;
    case SolveRefused:
        listClear(ridges);
        if (result.refusal == RefusedFewEdges || result.refusal == RefusedDegenerate) {
            lastSolveOutcome = SolveComplete;          // no edges of length: no roof, as before
            break;
        }
        solverBeep();                                  // no roof closes over the walls: refused, as walls all round are
        lastSolveOutcome = SolveRefused;
        break;
    case SolveAborted:                                 // Esc: the partial roof stays
        solverBeep();
        lastSolveOutcome = SolveAborted;
        break;
    default:                                           // the ridges found so far stay
        solverBeep();
        lastSolveOutcome = result.outcome == SolveOutOfMemory ? SolveOutOfMemory : SolveStuck;
        break;
    }
}
