// roof_solve.cpp: the engine's public entry.
//
// Index
//   - The solver object
//   - Refusals
//   - solveRings
//
// For now this entry runs the engine of skeleton_engine.cpp, which still keeps its state in
// the process; the entry turns its ridges into the result and leaves no trace behind.
#include "roof_solve.h"

#include <cmath>          // Required for: isfinite(), fabs()
#include <unordered_map>  // Required for: the ridge positions of the records

#include "document/outline_document.h"
#include "document/solve_modes.h"
#include "solver/skeleton_engine.h"

//----------------------------------------------------------------------------------
// The solver object
//----------------------------------------------------------------------------------
struct EngineState {};

RoofSolver::RoofSolver() = default;
RoofSolver::~RoofSolver() = default;
RoofSolver::RoofSolver(RoofSolver &&) noexcept = default;
RoofSolver &RoofSolver::operator=(RoofSolver &&) noexcept = default;

//----------------------------------------------------------------------------------
// The observer, reached from the engine's hooks for the length of one solve
//----------------------------------------------------------------------------------
static thread_local const SolveObserver *observing = nullptr; // the solve under way's observer

static RoofRidge plainRidge(const RidgeSeg *s) { return {s->line.start, s->line.end, s->leftEdge, s->rightEdge, s->wallEdge}; }
static bool passInput() { return observing->inputPass != nullptr && observing->inputPass(observing->context); }
static void ridgeAddedNow(RidgeSeg *s)
{
    if (observing->ridgeAdded != nullptr) observing->ridgeAdded(observing->context, plainRidge(s));
}
static void ridgeMovedNow(RidgeSeg *s, const Point2 &oldEnd)
{
    if (observing->ridgeMoved != nullptr) observing->ridgeMoved(observing->context, plainRidge(s), oldEnd);
}
static bool levelShownNow(const LineSeg *w, int32_t count, uint8_t colour, const Point2 *at, bool wait)
{
    return observing->levelShown != nullptr && observing->levelShown(observing->context, w, count, colour, at, wait);
}
static void levelDoneNow()
{
    if (observing->levelDone != nullptr) observing->levelDone(observing->context, solverDepth);
}

//----------------------------------------------------------------------------------
// Refusals
//----------------------------------------------------------------------------------
static constexpr double solverTanMin = 1E-6;           // tan(slope) at least this (about 0.00006 degrees)
static constexpr double solverTanMax = 1E6;            // and at most this (about 89.99994 degrees)

bool slopeIsGable(double slope) { return std::isfinite(slope) && std::fabs(slope - static_cast<double>(halfPiL)) <= 1e-9; }

static const SolveResult &refuse(SolveResult &r, SolveRefusal why, int32_t edge, const char *reason)
{
    r.outcome = SolveRefused;
    r.refusal = why;
    r.refusedEdge = edge;
    r.reason = reason;
    r.ridges.clear();
    r.records.clear();
    return r;
}

//----------------------------------------------------------------------------------
// solveRings
//----------------------------------------------------------------------------------
const SolveResult &solveRings(RoofSolver &solver, const std::vector<RoofRing> &rings, const SolveOptions &options)
{
    SolveResult &r = solver.result;
    r.outcome = SolveComplete;
    r.refusal = RefusedNothing;
    r.refusedEdge = -1;
    r.reason.clear();
    r.ridges.clear();
    r.records.clear();
    r.stats = {};

    bool anySloped = false, anyGable = false, anyEqual = true, first = true;
    double firstSlope = 0.0;
    int32_t number = 0;
    for (const RoofRing &ring : rings)
        for (size_t i = 0; i < ring.size(); i++, number++) {
            const RoofEdgeIn &e = ring[i];
            if (!std::isfinite(e.start.x) || !std::isfinite(e.start.y)) return refuse(r, RefusedCoordinate, number, "a corner is not a finite number");
            if (slopeIsGable(e.slope)) {
                anyGable = true;
                continue;
            }
            if (!std::isfinite(e.slope) || !(e.slope > 0.0) || !(e.slope < static_cast<double>(halfPiL))) return refuse(r, RefusedSlope, number, "a slope is out of range");
            double t = tangent(e.slope);
            if (!(t >= solverTanMin && t <= solverTanMax)) return refuse(r, RefusedSlope, number, "a slope is out of range");
            anySloped = true;
            if (first) firstSlope = e.slope;
            else if (e.slope != firstSlope) anyEqual = false;
            first = false;
        }
    if (!anySloped && anyGable) return refuse(r, RefusedWallsAllRound, -1, "every edge is a gable: no roof rises from walls");

    std::vector<Ring> engineRings;
    number = 0;
    for (const RoofRing &ring : rings) {
        Ring er;
        for (size_t i = 0; i < ring.size(); i++, number++) {
            const RoofEdgeIn &e = ring[i];
            LineSeg s = {};
            s.start = e.start;
            s.end = ring[(i + 1) % ring.size()].start;
            if (segmentDegenerate(s)) continue;
            er.push_back({e.start, slopeIsGable(e.slope) ? INFINITY : anyEqual ? 1.0 : tangent(e.slope), number});
        }
        if (er.size() >= 3) engineRings.push_back(er);
        else if (&ring == &rings[0]) return refuse(r, RefusedFewEdges, -1, "the outline has fewer than three edges");
    }
    if (engineRings.empty()) return refuse(r, RefusedFewEdges, -1, "the outline has fewer than three edges");

    EngineFinder finderWas = engineFinder;
    SolverHooks hooksWere = solverHooks;
    bool debugWas = debugMode, progressWas = progressMode;
    engineFinder = options.finder;
    observing = options.observer;
    solverHooks = {};
    if (observing != nullptr) solverHooks = {passInput, ridgeAddedNow, ridgeMovedNow, levelShownNow, levelDoneNow};
    debugMode = options.debug && observing != nullptr;
    progressMode = options.progress && observing != nullptr;
    solveAbandoned = false;
    listClear(ridges);
    EngineOutcome outcome = solveRings(engineRings);
    engineFinder = finderWas;
    solverHooks = hooksWere;
    debugMode = debugWas;
    progressMode = progressWas;
    observing = nullptr;

    std::unordered_map<const RidgeSeg *, int32_t> at;
    for (const RidgeSeg *s = listHeadAs<RidgeSeg>(ridges); s != nullptr; s = nextAs(s)) {
        at[s] = static_cast<int32_t>(r.ridges.size());
        r.ridges.push_back({s->line.start, s->line.end, s->leftEdge, s->rightEdge, s->wallEdge});
    }
    for (const EngineRidge &e : engineRidges) {
        auto it = at.find(e.seg);
        r.records.push_back({it == at.end() ? -1 : it->second, e.leftPlane, e.rightPlane, e.startSweep, e.endSweep, e.atOneSweep});
    }
    listClear(ridges);
    r.stats = engineStats;
    switch (outcome) {
    case EngineComplete: r.outcome = SolveComplete; break;
    case EngineAborted: r.outcome = SolveAborted; r.reason = "the solve was abandoned"; break;
    case EngineStuck:
        r.outcome = engineStats.checkFailed ? SolveCheckFailed : SolveStuck;
        r.reason = engineStats.checkFailed ? "the roof failed its own check" : "the solve is stuck";
        break;
    case EngineWalledIn: return refuse(r, RefusedWalledIn, -1, "gables close round a part of the building that no roof plane reaches");
    }
    return r;
}
