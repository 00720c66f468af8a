// skeleton_engine.cpp: rings in, labelled ridges out.
//
// Index
//   - Input passes and memory
//   - Levels and displays
//   - runEngine
//
// The ridges are traced in ridge_trace.cpp, the corners changed in wavefront_change.cpp, the
// rings turned into planes and corners in rings.cpp.
//
// A corner's ridge runs from where it was born to where an event replaces it; the sweep of
// both ends is known, so the self-check can test each end against the corner's two planes.
#include "skeleton_engine.h"

#include <algorithm>                                   // Required for: std::max, std::min
#include <cmath>                                       // Required for: isfinite()

#include "solver/engine_state.h"
#include "solver/event_queue.h"
#include "solver/full_search.h"
#include "solver/line_overlay.h"
#include "solver/ridge_trace.h"
#include "solver/rings.h"
#include "solver/roof_check.h"
#include "solver/tolerance.h"
#include "solver/wall_steps.h"
#include "solver/wavefront_change.h"

//----------------------------------------------------------------------------------
// Input passes and memory
//----------------------------------------------------------------------------------
static constexpr int64_t pollWork = 8192;              // candidate evaluations between input passes, at most

static void inputPassNow(EngineState &eng)
{
    if (!eng.polling) return;                          // no observer's input pass: a silent solve
    auto t = std::chrono::steady_clock::now();
    double gap = std::chrono::duration<double>(t - eng.lastPollTime).count();
    EngineStats &stats = eng.result->stats;
    stats.longestInputGap = std::max(stats.longestInputGap, gap);
    eng.lastPollWork = eng.wave.work;
    const SolveObserver *o = eng.options->observer;
    if (o->inputPass(o->context)) eng.aborted = true;
    eng.lastPollTime = std::chrono::steady_clock::now();
}

bool wavefrontPoll(EngineState &eng)
{
    if (eng.polling && eng.wave.work - eng.lastPollWork >= pollWork) inputPassNow(eng);
    return eng.aborted;
}

template <typename T> static uint64_t held(const std::vector<T> &v) { return static_cast<uint64_t>(v.capacity()) * sizeof(T); }

uint64_t engineHeldBytes(const EngineState &eng)
{
    const EventQueue &q = eng.queue;
    uint64_t n = held(eng.wave.planes) + held(eng.wave.vertices) + held(eng.wave.reflexLive);
    n += held(q.heap) + held(q.touchedEdges) + held(q.bornSorted) + held(q.liveCorners) + held(q.edgeRows) + held(q.splitLists) + held(q.splitListOf) +
         held(q.reflexRows) + held(q.rowOf) + held(q.tied) + held(q.tiedMarks) + held(q.tiedEdgeRun) + held(q.tiedSplitRun);
    const SplitIndex &ix = eng.splitIndex;
    n += held(ix.edges.head) + held(ix.edges.entries) + held(ix.reflex.head) + held(ix.reflex.entries) + held(ix.seen) + held(ix.found);
    n += held(ix.edges.packed) + held(ix.edges.packedEnd) + held(ix.reflex.packedEnd) + held(ix.edges.packedStart) + held(ix.reflex.packed) + held(ix.reflex.packedStart) + held(ix.speeds) +
         held(ix.bulk) + held(ix.bulkCells) + held(ix.bulkCellsEnd);
    n += held(eng.change.settleWork) + held(eng.change.bornCorners) + held(eng.change.collinearLater) + held(eng.change.headOn) + held(eng.change.headOnJoins);
    n += held(eng.headOnCells.entries) + held(eng.headOnCells.odd) + held(eng.headOnCells.near);
    n += held(eng.trace.unmovedCorners) + held(eng.trace.dropped) + held(eng.trace.newIndex) + held(eng.trace.startOrder);
    n += held(eng.walls.traces) + held(eng.walls.ridgeCuts);
    const WallScratch &w = eng.walls.scratch;
    n += held(w.walls) + held(w.placed) + held(w.tracesOf) + held(w.oneSweep) + held(w.line.walls) + held(w.edges) + held(w.spans) + held(w.traceSpans) +
         held(w.onLine) + held(w.breaks) + held(w.kept) + held(w.table) + held(w.added);
    n += w.tracesHeld;
    const OverlayScratch &o = eng.overlay;
    n += held(o.pieces) + held(o.group) + held(o.dropped) + held(o.grouped) + held(o.added) + held(o.table) + held(o.breaks) + held(o.kept) +
         held(o.left) + held(o.right);
    n += held(eng.rings) + held(eng.ringKept) + held(eng.ringReversed) + held(eng.shownLevel);
    for (const Ring &r : eng.rings) n += held(r);
    n += held(eng.result->ridges) + held(eng.result->records);
    return n;
}

// The bytes held now against the budget; the peak into the stats.
static void checkMemory(EngineState &eng)
{
    uint64_t bytes = engineHeldBytes(eng);
    EngineStats &stats = eng.result->stats;
    stats.peakBytes = std::max(stats.peakBytes, bytes);
    if (bytes > eng.options->memoryBudget) eng.outOfMemory = true;
}

//----------------------------------------------------------------------------------
// Levels and displays
//----------------------------------------------------------------------------------
// The loop of corner v at the current sweep, as segments for the debug display (in the
// caller's coordinates).
static void showLevel(EngineState &eng, int32_t v, const Point2 &at, bool split)
{
    const SolveObserver *o = eng.options->observer;
    if (o->levelShown == nullptr) return;
    std::vector<LineSeg> &segs = eng.shownLevel;
    segs.clear();
    double t = eng.wave.now;
    int32_t cur = v;
    do {
        const WavefrontVertex &a = vertexOf(eng, cur);
        LineSeg s = {};
        s.start = toCaller(eng, vertexAt(a, t));
        s.end = toCaller(eng, vertexAt(vertexOf(eng, a.next), t));
        updateLineSeg(s);
        segs.push_back(s);
        cur = a.next;
    } while (cur != v && segs.size() <= eng.wave.vertices.size());
    Point2 point = toCaller(eng, at);
    constexpr uint8_t splitColour = 12, edgeColour = 13; // light red for a split level, magenta otherwise
    if (o->levelShown(o->context, segs.data(), static_cast<int32_t>(segs.size()), split ? splitColour : edgeColour, &point, true)) eng.aborted = true;
}

// A new level at sweep t: the debug display shows the wavefront as the last level left it,
// with the point where the next event happens; the observer hears of the level's end.
static void levelStarts(EngineState &eng, const EventCandidate &c, double t)
{
    startRidges(eng);
    EngineStats &stats = eng.result->stats;
    stats.levels++;
    if (eng.progress) growRidges(eng, t);
    if (eng.debug) showLevel(eng, c.corner, eventPointAt(eng, c, t), c.kind == SplitEvent);
    const SolveObserver *o = eng.options->observer;
    if (o != nullptr && o->levelDone != nullptr) o->levelDone(o->context, static_cast<int32_t>(std::min<int64_t>(stats.levels, 0x7FFF)));
    checkMemory(eng);
}

//----------------------------------------------------------------------------------
// runEngine
//----------------------------------------------------------------------------------
static bool anyAlive(const EngineState &eng)
{
    for (const WavefrontVertex &v : eng.wave.vertices)
        if (v.alive) return true;
    return false;
}

// Every corner left stands between two walls: the loops left are walls all round.
static bool onlyWallsLeft(const EngineState &eng)
{
    for (const WavefrontVertex &v : eng.wave.vertices)
        if (v.alive && (planeOf(eng, v.left).speed != 0.0 || planeOf(eng, v.right).speed != 0.0)) return false;
    return true;
}

// Every list of the state emptied, its capacity kept.
static void clearState(EngineState &eng)
{
    eng.wave.planes.clear();
    eng.wave.vertices.clear();
    eng.wave.reflexLive.clear();
    eng.wave.now = 0.0;
    eng.wave.work = 0;
    eng.change.settleWork.clear();
    eng.change.bornCorners.clear();
    eng.change.collinearLater.clear();
    eng.change.levelEnding = false;
    eng.headOnCells.sweep = NAN;                       // no search for corners meeting head on yet
    eng.headOnCells.built = false;
    eng.headOnCells.nearSweep = NAN;                   // nor a point of one
    eng.trace.unmovedCorners.clear();
    eng.trace.outlineRingReversed = false;
    eng.trace.dropped.clear();
    eng.walls.traces.clear();
    eng.walls.ridgeCuts.clear();
    eng.aborted = false;
    eng.outOfMemory = false;
    eng.lastPollWork = 0;
    if (eng.polling) eng.lastPollTime = std::chrono::steady_clock::now();
}

EngineEnd runEngine(EngineState &eng)
{
    clearState(eng);
    EngineStats &stats = eng.result->stats;
    eng.wave.lengthTol = lengthTolerance(eng.wave.size);

    double maxSpeed = 0.0;
    int64_t corners = 0;
    for (const Ring &r : eng.rings)
        for (const RingEdge &e : r) {
            maxSpeed = std::max(maxSpeed, 1.0 / e.slopeTan);
            corners++;
        }
    stats.heightPerSweep = maxSpeed > 0.0 ? 1.0 / maxSpeed : 1.0;
    if (!(maxSpeed > 0.0)) return EndWalledIn;         // walls only: no roof rises from them
    for (size_t i = 0; i < eng.rings.size(); i++) addEngineRing(eng, eng.rings[i], i == 0, static_cast<int32_t>(i), maxSpeed);
    settleCorners(eng);
    endCollinearLevel(eng);                            // collinear outline edges of two slopes
    eng.change.bornCorners.clear();
    bool queue = eng.options->finder == FinderQueue;
    if (queue) queueStart(eng);
    checkMemory(eng);

    const int64_t eventBound = eng.options->eventsPerCorner * corners + eng.options->eventsBase; // a solve that does not converge
    double levelSweep = -1.0;
    bool stuck = false, walledIn = false, bound = false;
    while (!eng.aborted && !eng.outOfMemory) {
        EventCandidate c;
        bool found = queue ? queueNext(eng, c) : fullSearchNext(eng, c);
        if (!eng.change.collinearLater.empty() && (!found || std::max(eng.wave.now, c.sweep) > levelSweep + eng.wave.lengthTol)) {
            if (found && queue) queuePutBack(eng, c);  // the level ends first: its corners may come before
            endCollinearLevel(eng);
            if (queue) queueCornersBorn(eng, eng.change.bornCorners);
            eng.change.bornCorners.clear();
            continue;
        }
        if (!found) {
            stuck = !eng.aborted && anyAlive(eng);
            walledIn = stuck && onlyWallsLeft(eng);
            break;
        }
        if (++stats.events > eventBound) {
            bound = true;
            break;
        }
        if (!std::isfinite(c.sweep)) {
            stuck = true;
            break;
        }
        double t = std::max(eng.wave.now, c.sweep);
        if (t > levelSweep + eng.wave.lengthTol) {
            inputPassNow(eng);                         // one input pass per level at least
            if (eng.aborted) break;
            levelStarts(eng, c, t);
            if (eng.aborted || eng.outOfMemory) break; // Esc in a debug pause, or the budget spent
            levelSweep = t;
        }
        eng.wave.now = t;
        if (c.kind == EdgeEvent) takeEdgeEvent(eng, c);
        else takeSplitEvent(eng, c);
        settleCorners(eng);
        if (queue) queueCornersBorn(eng, eng.change.bornCorners);
        eng.change.bornCorners.clear();
        wavefrontPoll(eng);
    }
    if (eng.outOfMemory) return EndOutOfMemory;
    eng.trace.unmovedCorners.clear();
    for (WavefrontVertex &v : eng.wave.vertices)       // an early end: the ridges reach the last level
        if (v.alive && !v.degenerate) {
            traceWallCorner(eng, v, eng.wave.now);
            traceCorner(eng, v, eng.wave.now);
        }
    if (!eng.aborted) {
        overlayLineRidges(eng);
        emitWallSteps(eng);
    }
    dropRidgesNow(eng);
    stats.work = eng.wave.work;
    stats.residual = std::max(roofResidual(eng, eng.result->ridges, eng.result->records, {0.0, 0.0}), wallResidual(eng));
    stats.checkFailed = !(stats.residual <= lengthTolerance(eng.wave.size)); // a ridge or a step end off its planes
    // A roof with a gap is no roof: every ridge end joins the others or the outline, within
    // the roof model's join (a ridge end the solve misplaces misses by far more).
    eng.endLoose = false;
    if (!stats.checkFailed && !eng.aborted && !stuck && !bound && !walledIn)
        eng.endLoose = looseRidgeEnd(eng, eng.joints, modelJoinFactor * lengthTolerance(eng.wave.size), eng.looseEnd);
    stats.checkFailed = stats.checkFailed || eng.endLoose;
    checkMemory(eng);
    if (eng.aborted) return EndAborted;
    if (eng.outOfMemory) return EndOutOfMemory;
    if (walledIn) return EndWalledIn;
    if (stats.checkFailed) return EndCheckFailed;
    if (bound) return EndWorkBound;
    if (stuck) return EndStuck;
    return EndComplete;
}
