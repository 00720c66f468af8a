// skeleton_engine.cpp: rings in, labelled ridges out.
//
// Index
//   - State and hooks
//   - Levels, input passes, displays
//   - solveRings
//
// The ridges are traced in ridge_trace.cpp, the corners changed in wavefront_change.cpp, the
// rings turned into planes and corners in rings.cpp.
//
// A corner's ridge runs from where it was born to where an event replaces it; the sweep of
// both ends is known, so the self-check can test each end against the corner's two planes.
#include "skeleton_engine.h"

#include <algorithm>  // Required for: std::max, std::min
#include <chrono>     // Required for: steady_clock (the longest gap between input passes)
#include <cmath>      // Required for: fabs(), sqrt(), isfinite()

#include "solver/event_queue.h"
#include "solver/full_search.h"
#include "solver/line_overlay.h"
#include "solver/ridge_trace.h"
#include "solver/rings.h"
#include "document/solve_modes.h"
#include "solver/tolerance.h"
#include "solver/wall_steps.h"
#include "solver/wavefront_state.h"
#include "solver/wavefront_change.h"

//----------------------------------------------------------------------------------
// State and hooks
//----------------------------------------------------------------------------------
WavefrontState wavefront = {};                         // the solve under way
EngineFinder engineFinder = FinderQueue;               // the queue unless a test or the tool asks
EngineStats engineStats = {};                          // of the last solve
std::vector<EngineRidge> engineRidges;                 // the last solve's ridge table

static constexpr int64_t pollWork = 8192;              // candidate evaluations between input passes, at most
static int64_t lastPollWork = 0;                       // work at the last input pass
static std::chrono::steady_clock::time_point lastPollTime; // its time
static bool aborted = false;                           // Esc was seen

//----------------------------------------------------------------------------------
// Levels, input passes, displays
//----------------------------------------------------------------------------------
static void inputPassNow()
{
    auto t = std::chrono::steady_clock::now();
    double gap = std::chrono::duration<double>(t - lastPollTime).count();
    engineStats.longestInputGap = std::max(engineStats.longestInputGap, gap);
    lastPollWork = wavefront.work;
    if (pollInput()) aborted = true;
    lastPollTime = std::chrono::steady_clock::now();
}

bool wavefrontPoll()
{
    if (wavefront.work - lastPollWork >= pollWork) inputPassNow();
    return aborted;
}

// The loop of corner v at the current sweep, as segments for the debug display.
static void showLevel(int32_t v, const Point2 &at, bool split)
{
    if (solverHooks.levelShown == nullptr) return;
    std::vector<LineSeg> segs;
    double t = wavefront.now;
    int32_t cur = v;
    do {
        const WavefrontVertex &a = vertexOf(cur);
        LineSeg s = {};
        s.start = vertexAt(a, t);
        s.end = vertexAt(vertexOf(a.next), t);
        updateLineSeg(s);
        segs.push_back(s);
        cur = a.next;
    } while (cur != v && segs.size() <= wavefront.vertices.size());
    if (solverHooks.levelShown(segs.data(), static_cast<int32_t>(segs.size()), split ? 12 : 13, &at, true)) aborted = true;
}

// A new level at sweep t: the debug display shows the wavefront as the last level left it,
// with the point where the next event happens.
static void levelStarts(const EventCandidate &c, double t)
{
    startRidges();
    engineStats.levels++;
    solverDepth = static_cast<int32_t>(std::min<int64_t>(engineStats.levels, 0x7FFF));
    if (progressMode) growRidges(t);
    if (debugMode) showLevel(c.corner, eventPointAt(c, t), c.kind == SplitEvent);
    if (solverHooks.levelDone != nullptr) solverHooks.levelDone();
}

//----------------------------------------------------------------------------------
// solveRings
//----------------------------------------------------------------------------------
static bool anyAlive()
{
    for (const WavefrontVertex &v : wavefront.vertices)
        if (v.alive) return true;
    return false;
}

// Every corner left stands between two walls: the loops left are walls all round.
static bool onlyWallsLeft()
{
    for (const WavefrontVertex &v : wavefront.vertices)
        if (v.alive && (planeOf(v.left).speed != 0.0 || planeOf(v.right).speed != 0.0)) return false;
    return true;
}

EngineOutcome solveRings(const std::vector<Ring> &rings)
{
    wavefront.planes.clear();
    wavefront.vertices.clear();
    wavefront.reflexLive.clear();
    wavefront.now = 0.0;
    wavefront.work = 0;
    wavefront.size = engineRingsSize(rings);
    wavefront.lengthTol = lengthTolerance(wavefront.size);
    engineRidges.clear();
    wallTraces.clear();
    engineStats = {};
    settleWork.clear();
    bornCorners.clear();
    collinearLater.clear();
    unmovedCorners.clear();
    outlineRingReversed = false;
    aborted = false;
    lastPollWork = 0;
    lastPollTime = std::chrono::steady_clock::now();

    double maxSpeed = 0.0;
    size_t corners = 0;
    for (const Ring &r : rings)
        for (const RingEdge &e : r) {
            maxSpeed = std::max(maxSpeed, 1.0 / e.slopeTan);
            corners++;
        }
    engineStats.heightPerSweep = maxSpeed > 0.0 ? 1.0 / maxSpeed : 1.0;
    if (!(maxSpeed > 0.0)) return EngineWalledIn;      // walls only: no roof rises from them
    for (size_t i = 0; i < rings.size(); i++) addEngineRing(rings[i], i == 0, static_cast<int32_t>(i), maxSpeed);
    settleCorners();
    endCollinearLevel();                                        // collinear outline edges of two slopes
    bornCorners.clear();
    bool queue = engineFinder == FinderQueue;
    if (queue) queueStart();

    const int64_t eventBudget = 16 * static_cast<int64_t>(corners) + 256; // a solve that does not converge
    double levelSweep = -1.0;
    bool stuck = false, walledIn = false;
    while (!aborted) {
        EventCandidate c;
        bool found = queue ? queueNext(c) : fullSearchNext(c);
        if (!collinearLater.empty() && (!found || std::max(wavefront.now, c.sweep) > levelSweep + wavefront.lengthTol)) {
            if (found && queue) queuePutBack(c);       // the level ends first: its corners may come before
            endCollinearLevel();
            if (queue) queueCornersBorn(bornCorners);
            bornCorners.clear();
            continue;
        }
        if (!found) {
            stuck = !aborted && anyAlive();
            walledIn = stuck && onlyWallsLeft();
            break;
        }
        if (++engineStats.events > eventBudget || !std::isfinite(c.sweep)) {
            stuck = true;
            break;
        }
        double t = std::max(wavefront.now, c.sweep);
        if (t > levelSweep + wavefront.lengthTol) {
            inputPassNow();                            // one input pass per level at least
            if (aborted) break;
            levelStarts(c, t);
            if (aborted) break;                        // Esc in a debug pause
            levelSweep = t;
        }
        wavefront.now = t;
        if (c.kind == EdgeEvent) takeEdgeEvent(c);
        else takeSplitEvent(c);
        settleCorners();
        if (queue) queueCornersBorn(bornCorners);
        bornCorners.clear();
        wavefrontPoll();
    }
    if (queue) queueRelease();
    unmovedCorners.clear();
    for (WavefrontVertex &v : wavefront.vertices)      // an early end: the ridges reach the last level
        if (v.alive && !v.degenerate) {
            traceWallCorner(v, wavefront.now);
            traceCorner(v, wavefront.now);
        }
    if (!aborted) {
        overlayLineRidges();
        emitWallSteps();
    }
    engineStats.work = wavefront.work;
    engineStats.residual = std::max(roofResidual(engineRidges), wallResidual());
    engineStats.checkFailed = !(engineStats.residual <= lengthTolerance(wavefront.size)); // a ridge or a step end off its planes
    solverDepth = 0;
    if (aborted) return EngineAborted;
    if (walledIn) return EngineWalledIn;
    if (stuck || engineStats.checkFailed) return EngineStuck;
    return EngineComplete;
}
