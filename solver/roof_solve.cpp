// roof_solve.cpp: the engine's public entry: the caller's rings checked and moved to the
// engine's own frame, the engine run on the solver's state, the result moved back.
//
// Index
//   - The solver object
//   - Refusals: corners, slopes, rings, crossings
//   - The rings in the engine's frame
//   - The outcome
//   - solveRings
#include "roof_solve.h"

#include <cmath>                                       // Required for: isfinite(), fabs()
#include <cstdio>                                      // Required for: snprintf() (the reasons)
#include <new>                                         // Required for: std::bad_alloc
#include <utility>                                     // Required for: std::swap

#include "solver/engine_state.h"
#include "solver/skeleton_engine.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// The solver object
//----------------------------------------------------------------------------------
RoofSolver::RoofSolver() = default;
RoofSolver::~RoofSolver() = default;
RoofSolver::RoofSolver(RoofSolver &&) noexcept = default;
RoofSolver &RoofSolver::operator=(RoofSolver &&) noexcept = default;

bool slopeIsGable(double slope) { return std::isfinite(slope) && std::fabs(slope - static_cast<double>(halfPiL)) <= gableSlopeTolerance; }

//----------------------------------------------------------------------------------
// Refusals: corners, slopes, rings
//----------------------------------------------------------------------------------
constexpr double degreesPerRadian = 57.295779513082323; // 180 / pi, for the reasons

static const SolveResult &refuse(SolveResult &r, SolveRefusal why, int32_t edge, const char *reason)
{
    r.outcome = SolveRefused;
    r.refusal = why;
    r.refusedEdge = edge;
    r.refusedOther = -1;
    r.reason = reason;
    r.ridges.clear();
    r.records.clear();
    return r;
}

// Why the edge's corner or slope has no roof; nullptr when it has one.
static const char *edgeRefusal(const RoofEdgeIn &e, int32_t number, SolveRefusal &why, char *text, size_t size)
{
    if (!std::isfinite(e.start.x) || !std::isfinite(e.start.y)) {
        why = RefusedCoordinate;
        std::snprintf(text, size, "edge %d starts at a corner that is not a finite number (%g, %g)", number, e.start.x, e.start.y);
        return text;
    }
    if (slopeIsGable(e.slope)) return nullptr;         // a wall: it has no plane to weigh
    why = RefusedSlope;
    // A slope of 0, beyond 90 degrees or between the steepest slope and 90 makes the weights
    // or heights undefined.
    if (!std::isfinite(e.slope) || !(e.slope > 0.0) || !(e.slope < static_cast<double>(halfPiL))) {
        if (std::isfinite(e.slope) && std::fabs(e.slope) < 1e300) std::snprintf(text, size, "edge %d has a slope of %.9g degrees, outside (0, 90]", number, e.slope * degreesPerRadian);
        else std::snprintf(text, size, "edge %d has a slope of %.9g radians, outside (0, 90] degrees", number, e.slope); // no overflow in the words
        return text;
    }
    double degrees = e.slope * degreesPerRadian;
    if (e.slope < flattestSlope) {
        std::snprintf(text, size, "edge %d has a slope of %.9g degrees, too flat to weigh (at least %.9g)", number, degrees, flattestSlope * degreesPerRadian);
        return text;
    }
    if (e.slope > steepestSlope) {
        std::snprintf(text, size, "edge %d has a slope of %.9g degrees, too steep to weigh (at most %.9g, or 90 for a gable)", number, degrees,
                      steepestSlope * degreesPerRadian);
        return text;
    }
    return nullptr;
}

// The farthest any corner of the ring lies off the line through its first corner and the
// corner farthest from that one: 0 when every corner lies on one line (the ring has no area).
static double offLine(const Ring &ring)
{
    const Point2 &o = ring[0].start;
    Point2 far = o;
    double farthest = 0.0;
    for (const RingEdge &e : ring) {
        double d = std::hypot(e.start.x - o.x, e.start.y - o.y);
        if (d > farthest) {
            farthest = d;
            far = e.start;
        }
    }
    if (!(farthest > 0.0)) return 0.0;
    double ux = (far.x - o.x) / farthest, uy = (far.y - o.y) / farthest, off = 0.0;
    for (const RingEdge &e : ring) off = std::fmax(off, std::fabs(ux * (e.start.y - o.y) - uy * (e.start.x - o.x)));
    return off;
}

// Whether two edges of the rings (in the engine's frame, short edges dropped) cross or touch:
// the edge numbers of one such pair into first and second.
static bool ringsCross(EngineState &eng, int32_t &first, int32_t &second)
{
    CrossingScratch &c = eng.crossing;
    c.edges.clear();
    c.numbers.clear();
    for (const Ring &ring : eng.rings) {
        int32_t base = static_cast<int32_t>(c.edges.size()), n = static_cast<int32_t>(ring.size());
        for (int32_t i = 0; i < n; i++) {
            const Point2 &a = ring[static_cast<size_t>(i)].start, &b = ring[static_cast<size_t>((i + 1) % n)].start;
            c.edges.push_back({a, b, base + (i + n - 1) % n, base + (i + 1) % n});
            c.numbers.push_back(ring[static_cast<size_t>(i)].edge);
        }
    }
    int32_t a = -1, b = -1;
    if (!edgesCrossSince(c, c.edges, a, b)) return false; // a drag moves a few edges: those are tested against the rest
    first = c.numbers[static_cast<size_t>(a)];
    second = c.numbers[static_cast<size_t>(b)];
    if (first > second) std::swap(first, second);
    return true;
}

//----------------------------------------------------------------------------------
// The rings in the engine's frame
//----------------------------------------------------------------------------------
// The bounding box of every corner: its minimum (the engine's origin) and its larger side;
// the half of that side, which does not overflow where the side would.
static double ringsBox(const std::vector<RoofRing> &rings, Point2 &origin, double &size)
{
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const RoofRing &r : rings)
        for (const RoofEdgeIn &e : r) {
            if (!any || e.start.x < minX) minX = e.start.x;
            if (!any || e.start.x > maxX) maxX = e.start.x;
            if (!any || e.start.y < minY) minY = e.start.y;
            if (!any || e.start.y > maxY) maxY = e.start.y;
            any = true;
        }
    origin = {minX, minY};
    double half = std::fmax(0.5 * maxX - 0.5 * minX, 0.5 * maxY - 0.5 * minY);
    size = half <= 0.5 * largestSize ? std::fmax(maxX - minX, maxY - minY) : INFINITY;
    return half;
}

// Ring k relative to origin, without its edges of no length at this size (a repeated corner:
// the edge that ends at it runs on to the next corner).
static void engineRing(const RoofRing &in, int32_t firstNumber, const Point2 &origin, double tol, Ring &out)
{
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; i++) {
        const Point2 &a = in[i].start, &b = in[(i + 1) % n].start;
        Point2 p = {a.x - origin.x, a.y - origin.y}, q = {b.x - origin.x, b.y - origin.y};
        if (!(std::fabs(q.x - p.x) > tol || std::fabs(q.y - p.y) > tol)) continue;
        double slope = in[i].slope;
        out.push_back({p, slopeIsGable(slope) ? INFINITY : tangent(slope), firstNumber + static_cast<int32_t>(i)});
    }
}

//----------------------------------------------------------------------------------
// The outcome
//----------------------------------------------------------------------------------
static void moveToCaller(SolveResult &r, const Point2 &origin)
{
    for (RoofRidge &g : r.ridges) {
        g.start = {g.start.x + origin.x, g.start.y + origin.y};
        g.end = {g.end.x + origin.x, g.end.y + origin.y};
    }
}

static void outcomeOf(EngineEnd end, const EngineState &eng, const SolveOptions &options, SolveResult &r)
{
    char text[200];
    text[0] = '\0';
    switch (end) {
    case EndComplete: r.outcome = SolveComplete; break;
    case EndAborted:
        r.outcome = SolveAborted;
        std::snprintf(text, sizeof text, "the solve was abandoned (Esc) after %lld events", static_cast<long long>(r.stats.events));
        break;
    case EndStuck:
        r.outcome = SolveStuck;
        std::snprintf(text, sizeof text, "the solver got stuck after %lld events: no next event while the wavefront lives", static_cast<long long>(r.stats.events));
        break;
    case EndWorkBound:
        r.outcome = options.workBoundOutcome;
        std::snprintf(text, sizeof text, "the solve reached its bound of events (%lld) without converging", static_cast<long long>(r.stats.events - 1));
        break;
    case EndCheckFailed:
        r.outcome = SolveCheckFailed;
        if (eng.endLoose) {
            Point2 p = toCaller(eng, eng.looseEnd);
            std::snprintf(text, sizeof text, "the roof failed its own check (the ridge end at (%.9g, %.9g) joins no other ridge and not the outline)", p.x, p.y);
        } else
            std::snprintf(text, sizeof text, "the roof failed its own check (a ridge end off its roof planes by %.2g)", r.stats.residual);
        break;
    case EndOutOfMemory:
        r.outcome = SolveOutOfMemory;
        std::snprintf(text, sizeof text, "the solve outgrew its memory budget (%llu bytes held, %llu allowed)", static_cast<unsigned long long>(r.stats.peakBytes),
                      static_cast<unsigned long long>(options.memoryBudget));
        r.ridges.clear();
        r.records.clear();
        break;
    case EndWalledIn:
        refuse(r, RefusedWalledIn, -1, "gables close round a part of the building that no roof plane reaches");
        return;
    }
    r.reason = text;
}

//----------------------------------------------------------------------------------
// solveRings
//----------------------------------------------------------------------------------
static const SolveResult &solveNow(RoofSolver &solver, const std::vector<RoofRing> &rings, const SolveOptions &options)
{
    SolveResult &r = solver.result;
    char text[200];
    SolveRefusal why = RefusedNothing;
    int32_t number = 0;
    for (const RoofRing &ring : rings)
        for (const RoofEdgeIn &e : ring) {
            if (const char *reason = edgeRefusal(e, number, why, text, sizeof text)) return refuse(r, why, number, reason);
            number++;
        }
    if (rings.empty() || rings[0].size() < 3) {
        std::snprintf(text, sizeof text, "the outline has fewer than three edges (%zu)", rings.empty() ? size_t(0) : rings[0].size());
        return refuse(r, RefusedFewEdges, -1, text);
    }

    if (!solver.state) solver.state = std::make_unique<EngineState>();
    EngineState &eng = *solver.state;
    eng.result = &r;
    eng.options = &options;
    const SolveObserver *o = options.observer;
    eng.polling = o != nullptr && o->inputPass != nullptr;
    eng.progress = o != nullptr && options.progress;
    eng.debug = o != nullptr && options.debug;
    double half = ringsBox(rings, eng.origin, eng.wave.size);
    if (!(half <= 0.5 * largestSize)) {
        std::snprintf(text, sizeof text, "the outline is too large to solve (more than %.3g across)", largestSize);
        return refuse(r, RefusedCoordinate, -1, text);
    }
    if (!(eng.wave.size >= smallestSize)) {
        std::snprintf(text, sizeof text, "the outline's corners are not distinct at its size (%.3g, less than %.3g)", eng.wave.size, smallestSize);
        return refuse(r, RefusedDegenerate, -1, text);
    }
    double tol = lengthTolerance(eng.wave.size);

    // Each ring in the engine's frame; a courtyard of fewer than three edges has no roof to cut.
    if (eng.rings.size() < rings.size()) eng.rings.resize(rings.size());
    size_t kept = 0;
    number = 0;
    for (size_t k = 0; k < rings.size(); k++) {
        Ring &er = eng.rings[kept];
        engineRing(rings[k], number, eng.origin, tol, er);
        number += static_cast<int32_t>(rings[k].size());
        if (k == 0 && er.size() < 3) {
            std::snprintf(text, sizeof text, "the outline's corners are not distinct at its size (%.3g): %zu of %zu edges have a length", eng.wave.size, er.size(), rings[0].size());
            return refuse(r, RefusedDegenerate, -1, text);
        }
        if (k == 0 && !(offLine(er) > tol)) {
            std::snprintf(text, sizeof text, "the outline has no area at its size (%.3g): its corners lie on one line", eng.wave.size);
            return refuse(r, RefusedDegenerate, -1, text);
        }
        if (er.size() >= 3) kept++;
    }
    eng.rings.resize(kept);
    int32_t crossA = -1, crossB = -1;
    if (ringsCross(eng, crossA, crossB)) {             // no roof is defined over an outline that crosses itself
        std::snprintf(text, sizeof text, "the outline crosses or touches itself: edges %d and %d meet", crossA, crossB);
        refuse(r, RefusedCrossing, crossA, text);
        r.refusedOther = crossB;
        return r;
    }
    bool anySloped = false;
    for (const Ring &er : eng.rings)
        for (const RingEdge &e : er) anySloped = anySloped || std::isfinite(e.slopeTan);
    if (!anySloped) return refuse(r, RefusedWallsAllRound, -1, "every edge is a gable: no roof rises from walls");

    EngineEnd end = runEngine(eng);
    // A complete roof's faces close and tile the outline, or it is no roof.
    bool facesOpen = end == EndComplete && !roofFacesClose(eng, eng.faces, modelJoinFactor * tol);
    moveToCaller(r, eng.origin);
    outcomeOf(facesOpen ? EndCheckFailed : end, eng, options, r);
    if (facesOpen) {
        r.stats.checkFailed = true;
        faceFaultReason(eng, eng.faces, text, sizeof text);
        r.reason = text;
    }
    return r;
}

const SolveResult &solveRings(RoofSolver &solver, const std::vector<RoofRing> &rings, const SolveOptions &options)
{
    SolveResult &r = solver.result;
    r.outcome = SolveComplete;
    r.refusal = RefusedNothing;
    r.refusedEdge = -1;
    r.refusedOther = -1;
    r.reason.clear();
    r.ridges.clear();
    r.records.clear();
    r.stats = {};
    try {
        return solveNow(solver, rings, options);
    } catch (const std::bad_alloc &) {                 // the process's memory ran out: this solve ends, the caller goes on
        solver.state.reset();                          // what it held goes back
        r.ridges.clear();
        r.records.clear();
        r.outcome = SolveOutOfMemory;
        r.reason.clear();
        try {
            r.reason = "the solve ran out of memory";
        } catch (const std::bad_alloc &) {
        }
        return r;
    }
}
