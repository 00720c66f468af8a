// wall_steps.cpp: traces along the walls' lines, and the steps made of them.
//
// Index
//   - Traces
//   - Steps: the pieces beyond the edge, the planes on either side
//   - Check
#include "wall_steps.h"

#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: fabs(), isfinite()

#include "solver/ridge_trace.h"
#include "solver/roof_records.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// Traces
//----------------------------------------------------------------------------------
std::vector<WallTrace> wallTraces;                     // this solve's traces

static bool isWall(int32_t plane) { return planeOf(plane).speed == 0.0; }

// A trace of the roof plane whose side of the wall's line `side` points to.
static void addTrace(int32_t wall, int32_t plane, const Point2 &p, double ps, const Point2 &q, double qs, const Point2 &side)
{
    if (!ridgeLongEnough(p, q)) return;
    const WavefrontPlane &w = planeOf(wall);
    bool inner = side.x * w.normal.x + side.y * w.normal.y > 0.0;
    wallTraces.push_back({wall, plane, p, q, ps, qs, inner});
}

void traceWallCorner(const WavefrontVertex &v, double t)
{
    if (isWall(v.left) == isWall(v.right) || v.degenerate) return; // two walls keep their corner
    // The roof plane's edge leaves the corner on one side of the wall's line: its face lies there.
    bool leftWall = isWall(v.left);
    const WavefrontPlane &roof = planeOf(leftWall ? v.right : v.left);
    Point2 side = leftWall ? roof.dir : Point2{-roof.dir.x, -roof.dir.y};
    addTrace(leftWall ? v.left : v.right, leftWall ? v.right : v.left, vertexAt(v, v.birth), v.birth, vertexAt(v, t), t, side);
}

void traceWallLine(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep)
{
    if (isWall(a) == isWall(b)) return;
    if (isWall(a)) addTrace(a, b, p, sweep, q, sweep, {-towardA.x, -towardA.y});
    else addTrace(b, a, p, sweep, q, sweep, towardA);
}

//----------------------------------------------------------------------------------
// Steps: the pieces beyond the edge, the planes on either side
//----------------------------------------------------------------------------------
// A trace as an interval of the wall's line, measured along the wall from its base.
struct WallSpan {
    double lo, hi;                                     // along the wall, lo < hi
    Point2 plo, phi;                                   // the trace's own points there
    int32_t plane;                                     // the roof plane
    bool inner;                                        // on the wall's inner side
};

static double along(const WavefrontPlane &w, const Point2 &p) { return w.dir.x * (p.x - w.base.x) + w.dir.y * (p.y - w.base.y); }
static Point2 pointAlong(const WavefrontPlane &w, double s) { return {w.base.x + s * w.dir.x, w.base.y + s * w.dir.y}; }

// The part of span s between a and b (a < b), if it has length.
static void keepPart(const WallSpan &s, double a, double b, const WavefrontPlane &w, std::vector<WallSpan> &out)
{
    double lo = std::max(s.lo, a), hi = std::min(s.hi, b);
    if (!(hi - lo > wavefront.lengthTol)) return;
    WallSpan k = s;
    k.lo = lo;
    k.hi = hi;
    if (lo != s.lo) k.plo = pointAlong(w, lo);
    if (hi != s.hi) k.phi = pointAlong(w, hi);
    out.push_back(k);
}

// The plane of the spans on one side that covers the piece around m, -1 none.
static int32_t planeAt(const std::vector<WallSpan> &spans, bool inner, double m)
{
    for (const WallSpan &s : spans)
        if (s.inner == inner && s.lo <= m && m <= s.hi) return planeOf(s.plane).edge;
    return -1;
}

// The steps of the wall whose traces are spans (the whole of its traces, unclipped).
static void stepsOfWall(int32_t wall, const std::vector<WallSpan> &traces)
{
    const WavefrontPlane &w = planeOf(wall);
    std::vector<WallSpan> spans;                       // the parts beyond the gable's own edge
    for (const WallSpan &s : traces) {
        keepPart(s, -INFINITY, w.from, w, spans);
        keepPart(s, w.to, INFINITY, w, spans);
    }
    if (spans.empty()) return;
    struct Break {
        double at;                                     // along the wall
        Point2 p;                                      // the point there
    };
    std::vector<Break> breaks;
    for (const WallSpan &s : spans) {
        breaks.push_back({s.lo, s.plo});
        breaks.push_back({s.hi, s.phi});
    }
    std::sort(breaks.begin(), breaks.end(), [](const Break &a, const Break &b) { return a.at < b.at; });
    std::vector<Break> kept;
    for (const Break &b : breaks)
        if (kept.empty() || b.at - kept.back().at > wavefront.lengthTol) kept.push_back(b);
    // Pieces between neighbouring breaks, joined while the planes on both sides stay the same.
    int32_t openOuter = -1, openInner = -1;
    size_t open = 0;
    bool anyOpen = false;
    auto close = [&](size_t end) {
        if (!anyOpen) return;
        RidgeSeg *r = addRidge(kept[open].p, kept[end].p);
        r->leftEdge = openOuter;                       // start->end runs along the wall: its outer side is on the left
        r->rightEdge = openInner;
        r->wallEdge = w.edge;
        anyOpen = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i].at + kept[i + 1].at);
        int32_t outer = planeAt(spans, false, m), inner = planeAt(spans, true, m);
        bool covered = outer >= 0 || inner >= 0;
        if (anyOpen && (!covered || outer != openOuter || inner != openInner)) close(i);
        if (covered && !anyOpen) {
            open = i;
            openOuter = outer;
            openInner = inner;
            anyOpen = true;
        }
    }
    close(kept.size() - 1);
}

void emitWallSteps()
{
    std::vector<size_t> order(wallTraces.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) { return wallTraces[a].wall < wallTraces[b].wall; });
    std::vector<WallSpan> spans;
    for (size_t k = 0; k < order.size(); k++) {
        const WallTrace &t = wallTraces[order[k]];
        const WavefrontPlane &w = planeOf(t.wall);
        double a = along(w, t.p), b = along(w, t.q);
        spans.push_back(a <= b ? WallSpan{a, b, t.p, t.q, t.plane, t.inner} : WallSpan{b, a, t.q, t.p, t.plane, t.inner});
        if (k + 1 == order.size() || wallTraces[order[k + 1]].wall != t.wall) {
            stepsOfWall(t.wall, spans);
            spans.clear();
        }
    }
}

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
static double endResidual(const Point2 &p, double sweep, int32_t a, int32_t b)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(sweep)) return INFINITY;
    return std::max(std::fabs(planeOffset(planeOf(a), p, sweep)), std::fabs(planeOffset(planeOf(b), p, sweep)));
}

double wallResidual()
{
    double worst = 0.0;
    for (const WallTrace &t : wallTraces) {
        worst = std::max(worst, endResidual(t.p, t.pSweep, t.wall, t.plane));
        worst = std::max(worst, endResidual(t.q, t.qSweep, t.wall, t.plane));
    }
    return worst;
}
