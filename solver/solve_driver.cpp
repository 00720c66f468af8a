// solve_driver.cpp: one solve of the current outline, from the prepared edges to the ridges
// and the outcome the designer and the batch tool report. The screen is the designer's.
//
// Index
//   - State
//   - Refusal of outlines that have no defined roof
//   - Orientation and guards
//   - solveRoof
#include "solve_driver.h"

#include <cmath>  // Required for: isfinite(), fabs(), sqrt(), nearbyint()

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
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        if (!coordAccepted(e->line.start.x) || !coordAccepted(e->line.start.y)) return false;
        if (!coordAccepted(e->line.end.x) || !coordAccepted(e->line.end.y)) return false;
        // A slope of 0, of 90 degrees or beyond makes the weights or heights undefined.
        if (!std::isfinite(e->slope) || !(e->slope > 0.0) || !(e->slope < static_cast<double>(halfPiL))) return false;
        double t = tangent(e->slope);
        if (!(t >= solverTanMin && t <= solverTanMax)) return false;
    }
    return true;
}

//----------------------------------------------------------------------------------
// Orientation and guards
//----------------------------------------------------------------------------------
// Edges whose two corners coincide (a repeated corner) have no direction: the solver leaves
// them out, for the orientation as for the work list.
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

// Tolerances and limits that fit the outline's size, its steepest slope and its edge count.
static void setGuards()
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0, maxTan = 1.0;
    bool first = true;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        const Point2 &p = e->line.start;
        if (first || p.x < minX) minX = p.x;
        if (first || p.x > maxX) maxX = p.x;
        if (first || p.y < minY) minY = p.y;
        if (first || p.y > maxY) maxY = p.y;
        first = false;
        if (!allSlopesEqual && e->slopeTan > maxTan) maxTan = e->slopeTan;
    }
    double w = maxX - minX, h = maxY - minY;
    double size = std::sqrt(w * w + h * h);            // the outline's diameter
    splitTolerance = size * 1E-10 > static_cast<double>(epsilon) ? size * 1E-10 : static_cast<double>(epsilon);
    heightLimit = 4.0 * (size + 1.0) * maxTan;         // no roof point rises higher above any edge
    stepBudget = 10 * static_cast<int64_t>(outline.count) + 100;
    stepsTaken = 0;
    solveHalted = false;
    solveIncomplete = false;
}

//----------------------------------------------------------------------------------
// solveRoof
//----------------------------------------------------------------------------------
void solveRoof()
{
    solveAbandoned = false;
    solverDepth = 0;
    solveIncomplete = false;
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
    setGuards();

    ItemList work;
    listInit(work, outlineItemSize, workListTag);
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e))
        if (edgeKept(e)) listAppend(work, asItem(e), true);

    listClear(ridges);
    solveStep(work);
    listClear(work);

    bool aborted = solveAbandoned;
    if (aborted) solverBeep();
    lastSolveOutcome = aborted ? SolveAborted : solveIncomplete ? SolveStuck : SolveComplete;
}
