// ridge_trace.cpp: ridges of the corners and of planes meeting at one sweep, with their labels.
//
// Index
//   - Output
//   - Ridges
//   - Levels
#include "ridge_trace.h"

#include <algorithm>                                   // Required for: std::sort
#include <cmath>                                       // Required for: fabs()

#include "solver/engine_state.h"
#include "solver/wall_steps.h"

//----------------------------------------------------------------------------------
// Output
//----------------------------------------------------------------------------------
RoofRidge callerRidge(const EngineState &eng, int32_t ridge)
{
    RoofRidge r = eng.result->ridges[static_cast<size_t>(ridge)];
    r.start = toCaller(eng, r.start);
    r.end = toCaller(eng, r.end);
    return r;
}

int32_t addRidge(EngineState &eng, const Point2 &p, const Point2 &q)
{
    std::vector<RoofRidge> &ridges = eng.result->ridges;
    int32_t index = static_cast<int32_t>(ridges.size());
    ridges.push_back({p, q, -1, -1, -1});
    eng.trace.dropped.push_back(0);
    const SolveObserver *o = eng.options->observer;
    if (eng.progress && o->ridgeAdded != nullptr) o->ridgeAdded(o->context, callerRidge(eng, index)); // drawn at once
    return index;
}

void dropRidge(EngineState &eng, int32_t ridge) { eng.trace.dropped[static_cast<size_t>(ridge)] = 1; }

void dropRidgesNow(EngineState &eng)
{
    std::vector<RoofRidge> &ridges = eng.result->ridges;
    std::vector<int32_t> &at = eng.trace.newIndex;
    at.assign(ridges.size(), -1);
    size_t kept = 0;
    for (size_t i = 0; i < ridges.size(); i++) {
        if (eng.trace.dropped[i]) continue;
        at[i] = static_cast<int32_t>(kept);
        ridges[kept++] = ridges[i];
    }
    if (kept == ridges.size()) return;
    ridges.resize(kept);
    eng.trace.dropped.assign(kept, 0);
    for (RidgeRecord &r : eng.result->records)
        if (r.ridge >= 0) r.ridge = at[static_cast<size_t>(r.ridge)];
}

//----------------------------------------------------------------------------------
// Ridges
//----------------------------------------------------------------------------------
// Which of planes a and b lies left of p->q as seen on the screen (y down), given a vector
// from the ridge toward a's side.
static void labelSides(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, int32_t &left, int32_t &right)
{
    double lx = q.y - p.y, ly = -(q.x - p.x);          // left of the direction on the screen
    bool aLeft = towardA.x * lx + towardA.y * ly > 0.0;
    left = aLeft ? a : b;
    right = aLeft ? b : a;
}

static void setLabels(EngineState &eng, const RidgeRecord &r)
{
    RoofRidge &ridge = ridgeOf(eng, r);
    ridge.leftEdge = planeOf(eng, r.leftPlane).edge;
    ridge.rightEdge = planeOf(eng, r.rightPlane).edge;
}

bool ridgeLongEnough(const EngineState &eng, const Point2 &p, const Point2 &q)
{
    return std::fabs(p.x - q.x) > eng.wave.lengthTol || std::fabs(p.y - q.y) > eng.wave.lengthTol;
}

// One of the planes is a gable's wall: the line lies on the gable's line (a verge), no ridge.
static bool onGable(const EngineState &eng, int32_t a, int32_t b) { return planeOf(eng, a).speed == 0.0 || planeOf(eng, b).speed == 0.0; }

// A ridge along which planes a and b meet at one sweep (a fold's overlap, a finished loop,
// the steeper of two collinear edges).
void emitLineRidge(EngineState &eng, const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep)
{
    if (onGable(eng, a, b)) {
        traceWallLine(eng, p, q, a, towardA, b, sweep); // on the wall's line: a verge, or a step beyond its edge
        return;
    }
    if (!ridgeLongEnough(eng, p, q)) return;
    RidgeRecord r;
    r.ridge = addRidge(eng, p, q);
    labelSides(p, q, a, towardA, b, r.leftPlane, r.rightPlane);
    r.startSweep = r.endSweep = sweep;
    r.atOneSweep = true;
    setLabels(eng, r);
    eng.result->records.push_back(r);
}

// The corner's ridge from its birth to sweep t: made (when it has length, or when asked at
// the first level the corner moves in), or its end moved on.
void traceCorner(EngineState &eng, WavefrontVertex &v, double t, bool make)
{
    Point2 p = vertexAt(v, v.birth), q = vertexAt(v, t);
    if (v.ridge < 0) {
        if (!make && !ridgeLongEnough(eng, p, q)) return;
        if (onGable(eng, v.left, v.right)) return;     // a corner sliding along a gable: traced as the wall's, when it leaves
        RidgeRecord r;
        r.ridge = addRidge(eng, p, q);
        const WavefrontPlane &a = planeOf(eng, v.left), &b = planeOf(eng, v.right);
        labelSides(p, q, v.left, {-a.dir.x - b.dir.x, -a.dir.y - b.dir.y}, v.right, r.leftPlane, r.rightPlane);
        r.startSweep = v.birth;
        r.endSweep = t;
        r.atOneSweep = false;
        setLabels(eng, r);
        v.ridge = static_cast<int32_t>(eng.result->records.size());
        eng.result->records.push_back(r);
        return;
    }
    RidgeRecord &r = eng.result->records[static_cast<size_t>(v.ridge)];
    RoofRidge &ridge = ridgeOf(eng, r);
    Point2 old = ridge.end;
    ridge.end = q;
    r.endSweep = t;
    const SolveObserver *o = eng.options->observer;
    if (eng.progress && o->ridgeMoved != nullptr) o->ridgeMoved(o->context, callerRidge(eng, r.ridge), toCaller(eng, old));
}

//----------------------------------------------------------------------------------
// Levels
//----------------------------------------------------------------------------------
// Progress mode: every corner's ridge grown to sweep t.
void growRidges(EngineState &eng, double t)
{
    int32_t n = static_cast<int32_t>(eng.wave.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(eng, v).alive && !vertexOf(eng, v).degenerate) traceCorner(eng, vertexRef(eng, v), t);
}

// The corners born at the last level start their ridges now, as they first move, in the
// order of the outline edges they follow (the edge that ends at each corner).
static int32_t outlineOrder(const EngineState &eng, int32_t v)
{
    const WavefrontVertex &a = vertexOf(eng, v);
    return planeOf(eng, eng.trace.outlineRingReversed ? a.right : a.left).edge;
}

void startRidges(EngineState &eng)
{
    std::vector<int32_t> &unmoved = eng.trace.unmovedCorners;
    if (unmoved.empty()) return;
    // Sorted by (outline edge, corner) as one number each: the key is read once per corner,
    // not at every comparison (a level's end may bear a corner for every edge).
    std::vector<uint64_t> &order = eng.trace.startOrder;
    order.clear();
    auto biased = [](int32_t x) { return static_cast<uint64_t>(static_cast<uint32_t>(x) ^ 0x80000000u); };
    for (int32_t v : unmoved) order.push_back(biased(outlineOrder(eng, v)) << 32 | biased(v));
    std::sort(order.begin(), order.end());
    for (uint64_t k : order) {
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(k) ^ 0x80000000u);
        if (vertexOf(eng, v).alive && vertexOf(eng, v).ridge < 0) traceCorner(eng, vertexRef(eng, v), eng.wave.now, true);
    }
    unmoved.clear();
}
