// wall_steps.cpp: traces along the walls' lines, and the steps made of them.
//
// Index
//   - Traces
//   - Steps: the walls of one line, the pieces beyond their edges, the planes on either side,
//            the ridges on the line that give pieces up
//   - Check
#include "wall_steps.h"

#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: fabs(), isfinite()

#include "solver/ridge_trace.h"
#include "solver/roof_check.h"
#include "document/outline_document.h"
#include "solver/skeleton_engine.h"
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
// Steps: the walls of one line, the pieces beyond their edges, the planes on either side
//----------------------------------------------------------------------------------
// Collinear gables facing one way stand in one wall: a step beyond one of them may run on to
// another, and the edges themselves are what the steps leave out. Everything on a line is
// measured along its first wall from that wall's base.
struct WallLine {
    int32_t first;                                     // the wall plane the line is measured by
    std::vector<int32_t> walls;                        // every wall plane on it
};

// A trace as an interval of the line; or one side of a ridge made at one sweep on the line.
struct WallSpan {
    double lo, hi;                                     // along the line, lo < hi
    Point2 plo, phi;                                   // the trace's own points there
    int32_t wall;                                      // the wall plane it was traced on, -1 for a ridge's side
    int32_t plane;                                     // the roof plane
    bool inner;                                        // on the wall's inner side
};

static double along(const WavefrontPlane &w, const Point2 &p) { return w.dir.x * (p.x - w.base.x) + w.dir.y * (p.y - w.base.y); }
static Point2 pointAlong(const WavefrontPlane &w, double s) { return {w.base.x + s * w.dir.x, w.base.y + s * w.dir.y}; }

// Walls a and b stand on one line and face one way.
static bool oneWallLine(const WavefrontPlane &a, const WavefrontPlane &b)
{
    double tol = wavefront.lengthTol;
    return a.dir.x * b.dir.x + a.dir.y * b.dir.y > 0.0 && std::fabs(a.normal.x * (b.base.x - a.base.x) + a.normal.y * (b.base.y - a.base.y)) <= tol &&
           std::fabs(a.dir.x * b.dir.y - a.dir.y * b.dir.x) * wavefront.size <= tol;
}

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

// The sweep at which plane k reaches point p (its height there, in sweep units).
static double sweepAt(int32_t k, const Point2 &p)
{
    const WavefrontPlane &pl = planeOf(k);
    return (pl.normal.x * (p.x - pl.base.x) + pl.normal.y * (p.y - pl.base.y)) / pl.speed;
}

// Of the spans on one side that cover the piece around m (at p), the one whose plane reached
// that side first: the lowest there, or of planes equally high on the line the one that came
// toward it from that side. nullptr: none covers it.
static const WallSpan *lowestAt(const std::vector<WallSpan> &spans, bool inner, double m, const Point2 &p, const Point2 &side)
{
    const WallSpan *best = nullptr;
    double bestSweep = 0.0, bestRate = 0.0;
    for (const WallSpan &s : spans) {
        if (s.inner != inner || m < s.lo || m > s.hi) continue;
        double t = sweepAt(s.plane, p), rate = sweepTowardSide(planeOf(s.plane), side);
        bool lower = best == nullptr || t < bestSweep - wavefront.lengthTol || (t <= bestSweep + wavefront.lengthTol && rate < bestRate);
        if (!lower) continue;
        best = &s;
        bestSweep = t;
        bestRate = rate;
    }
    return best;
}

// Ridges made at one sweep that lie on a wall's line beyond its edges, where the steps are:
// the pieces of them the steps take over, cut out when every line is done.
struct RidgeCut {
    size_t record;                                     // index in engineRidges
    double lo, hi;                                     // the part cut out, along the ridge from its start
};
static std::vector<RidgeCut> ridgeCuts;                // of this solve's steps

// A ridge or step piece between planes outer and inner along the line from p to q.
static void addPiece(const Point2 &p, const Point2 &q, int32_t outer, int32_t inner, int32_t wall, std::vector<size_t> &oneSweep)
{
    RidgeSeg *r = addRidge(p, q);
    r->leftEdge = outer >= 0 ? planeOf(outer).edge : -1; // start->end runs along the wall: its outer side is on the left
    r->rightEdge = inner >= 0 ? planeOf(inner).edge : -1;
    r->wallEdge = wall >= 0 ? planeOf(wall).edge : -1;
    if (wall >= 0 || outer < 0 || inner < 0) return;
    EngineRidge rec = {};                              // planes meeting on the line: a ridge, checked like any
    rec.seg = r;
    rec.leftPlane = outer;
    rec.rightPlane = inner;
    rec.startSweep = sweepAt(outer, p);
    rec.endSweep = sweepAt(outer, q);
    rec.atOneSweep = std::fabs(rec.startSweep - rec.endSweep) <= wavefront.lengthTol;
    if (rec.atOneSweep) oneSweep.push_back(engineRidges.size());
    engineRidges.push_back(rec);
}

// The steps of one line: its traces less its walls' own edges, pieced where a plane changes.
// Ridges made at one sweep on the line where the traces are take part: on each side of each
// piece the plane that reached it first stands there.
static void stepsOfLine(const WallLine &line, const std::vector<std::vector<size_t>> &tracesOf, std::vector<size_t> &oneSweep)
{
    const WavefrontPlane &w = planeOf(line.first);
    std::vector<std::pair<double, double>> edges;      // the gable edges on the line
    for (int32_t k : line.walls) {
        const WavefrontPlane &g = planeOf(k);
        double a = along(w, g.base);
        edges.push_back({a + g.from, a + g.to});
    }
    std::sort(edges.begin(), edges.end());
    std::vector<WallSpan> spans;                       // the parts beyond every edge
    for (int32_t k : line.walls)
        for (size_t i : tracesOf[static_cast<size_t>(k)]) {
            const WallTrace &t = wallTraces[i];
            double a = along(w, t.p), b = along(w, t.q);
            WallSpan s = a <= b ? WallSpan{a, b, t.p, t.q, t.wall, t.plane, t.inner} : WallSpan{b, a, t.q, t.p, t.wall, t.plane, t.inner};
            double from = -INFINITY;
            for (const auto &e : edges) {
                keepPart(s, from, e.first, w, spans);
                from = std::max(from, e.second);
            }
            keepPart(s, from, INFINITY, w, spans);
        }
    if (spans.empty()) return;
    double tol = wavefront.lengthTol, first = INFINITY, last = -INFINITY;
    for (const WallSpan &s : spans) {
        first = std::min(first, s.lo);
        last = std::max(last, s.hi);
    }
    std::vector<size_t> onLine;                        // ridges made at one sweep on the line, over the traces
    size_t traces = spans.size();
    for (size_t i : oneSweep) {
        const EngineRidge &r = engineRidges[i];
        const Point2 &p = r.seg->line.start, &q = r.seg->line.end;
        if (std::fabs(w.normal.x * (p.x - w.base.x) + w.normal.y * (p.y - w.base.y)) > tol ||
            std::fabs(w.normal.x * (q.x - w.base.x) + w.normal.y * (q.y - w.base.y)) > tol) continue;
        double a = along(w, p), b = along(w, q);
        if (std::max(a, b) <= first + tol || std::min(a, b) >= last - tol) continue;
        bool forward = a <= b;                         // then its left side is the wall's outer side
        Point2 plo = forward ? p : q, phi = forward ? q : p;
        spans.push_back({std::min(a, b), std::max(a, b), plo, phi, -1, forward ? r.leftPlane : r.rightPlane, false});
        spans.push_back({std::min(a, b), std::max(a, b), plo, phi, -1, forward ? r.rightPlane : r.leftPlane, true});
        onLine.push_back(i);
    }
    struct Break {
        double at;                                     // along the line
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
        if (kept.empty() || b.at - kept.back().at > tol) kept.push_back(b);
    const std::vector<WallSpan> traceSpans(spans.begin(), spans.begin() + static_cast<long>(traces));
    const Point2 outerSide = {-w.normal.x, -w.normal.y};
    // Pieces between neighbouring breaks where a trace lies, joined while the planes on both
    // sides stay the same. A step belongs to the gable whose reflex corner slid there (the
    // lower side's trace); where the two planes are equally high it is a ridge between them.
    int32_t openOuter = -1, openInner = -1, openWall = -1;
    size_t open = 0;
    bool anyOpen = false;
    auto close = [&](size_t end) {
        if (!anyOpen) return;
        for (size_t i : onLine) {                      // the ridges on the line give this piece up
            const RidgeSeg *r = engineRidges[i].seg;
            double a = along(w, r->line.start), b = along(w, r->line.end);
            double lo = std::max(std::min(a, b), kept[open].at), hi = std::min(std::max(a, b), kept[end].at);
            if (hi - lo > tol) ridgeCuts.push_back({i, a <= b ? lo - a : a - hi, a <= b ? hi - a : a - lo});
        }
        Point2 p = kept[open].p, q = kept[end].p;
        bool level = openOuter >= 0 && openInner >= 0 && std::fabs(sweepAt(openOuter, p) - sweepAt(openInner, p)) <= tol &&
                     std::fabs(sweepAt(openOuter, q) - sweepAt(openInner, q)) <= tol;
        addPiece(p, q, openOuter, openInner, level ? -1 : openWall, oneSweep);
        anyOpen = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i].at + kept[i + 1].at);
        const WallSpan *traced = nullptr;
        for (const WallSpan &s : traceSpans)
            if (s.lo <= m && m <= s.hi && (traced == nullptr || !s.inner)) traced = &s;
        Point2 at = pointAlong(w, m);
        const WallSpan *os = lowestAt(spans, false, m, at, outerSide), *is = lowestAt(spans, true, m, at, w.normal);
        int32_t outer = os != nullptr ? os->plane : -1, inner = is != nullptr ? is->plane : -1;
        int32_t wall = traced != nullptr ? traced->wall : -1;
        bool covered = wall >= 0;
        if (anyOpen && (!covered || outer != openOuter || inner != openInner || wall != openWall)) close(i);
        if (covered && !anyOpen) {
            open = i;
            openOuter = outer;
            openInner = inner;
            openWall = wall;
            anyOpen = true;
        }
    }
    close(kept.size() - 1);
}

// The ridges the steps took pieces of: what is left of each stays, in pieces of its own.
static void cutRidges()
{
    if (ridgeCuts.empty()) return;
    std::sort(ridgeCuts.begin(), ridgeCuts.end(), [](const RidgeCut &a, const RidgeCut &b) { return a.record != b.record ? a.record < b.record : a.lo < b.lo; });
    std::vector<EngineRidge> table, added;
    size_t k = 0;
    for (size_t i = 0; i < engineRidges.size(); i++) {
        if (k >= ridgeCuts.size() || ridgeCuts[k].record != i) {
            table.push_back(engineRidges[i]);
            continue;
        }
        EngineRidge r = engineRidges[i];
        Point2 p = r.seg->line.start, q = r.seg->line.end;
        double len = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
        Point2 u = {(q.x - p.x) / len, (q.y - p.y) / len};
        double from = 0.0;
        auto keep = [&](double a, double b) {
            if (!(b - a > wavefront.lengthTol)) return;
            EngineRidge piece = r;
            piece.seg = addRidge({p.x + a * u.x, p.y + a * u.y}, {p.x + b * u.x, p.y + b * u.y});
            piece.seg->leftEdge = r.seg->leftEdge;
            piece.seg->rightEdge = r.seg->rightEdge;
            added.push_back(piece);
        };
        for (; k < ridgeCuts.size() && ridgeCuts[k].record == i; k++) {
            keep(from, ridgeCuts[k].lo);
            from = std::max(from, ridgeCuts[k].hi);
        }
        keep(from, len);
        listRemove(ridges, asItem(r.seg), true);
    }
    table.insert(table.end(), added.begin(), added.end());
    engineRidges.swap(table);
    ridgeCuts.clear();
}

void emitWallSteps()
{
    ridgeCuts.clear();
    if (wallTraces.empty()) return;
    // The walls by the offset of their lines, so that the walls of one line follow one another.
    std::vector<int32_t> walls;
    for (int32_t k = 0; k < static_cast<int32_t>(wavefront.planes.size()); k++)
        if (isWall(k)) walls.push_back(k);
    auto offset = [](int32_t k) { const WavefrontPlane &g = planeOf(k); return g.normal.x * g.base.x + g.normal.y * g.base.y; };
    std::sort(walls.begin(), walls.end(), [&](int32_t a, int32_t b) { return offset(a) < offset(b); });
    std::vector<uint8_t> placed(wavefront.planes.size(), 0);
    std::vector<std::vector<size_t>> tracesOf(wavefront.planes.size()); // per wall plane, its traces
    for (size_t i = 0; i < wallTraces.size(); i++) tracesOf[static_cast<size_t>(wallTraces[i].wall)].push_back(i);
    std::vector<size_t> oneSweep;                      // the ridges made at one sweep, as the steps find them
    for (size_t i = 0; i < engineRidges.size(); i++)
        if (engineRidges[i].atOneSweep) oneSweep.push_back(i);
    auto traced = [&](int32_t k) { return !tracesOf[static_cast<size_t>(k)].empty(); };
    for (size_t i = 0; i < walls.size(); i++) {
        if (placed[static_cast<size_t>(walls[i])]) continue;
        WallLine line = {walls[i], {walls[i]}};
        bool anyTraced = traced(walls[i]);
        for (size_t j = i + 1; j < walls.size() && offset(walls[j]) - offset(walls[i]) <= 2.0 * wavefront.lengthTol; j++)
            if (!placed[static_cast<size_t>(walls[j])] && oneWallLine(planeOf(walls[i]), planeOf(walls[j]))) {
                placed[static_cast<size_t>(walls[j])] = 1;
                line.walls.push_back(walls[j]);
                anyTraced = anyTraced || traced(walls[j]);
            }
        if (anyTraced) stepsOfLine(line, tracesOf, oneSweep);
    }
    cutRidges();
}

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
double wallResidual()
{
    double worst = 0.0;
    for (const WallTrace &t : wallTraces) {
        worst = std::max(worst, endResidual(t.p, t.pSweep, t.wall, t.plane));
        worst = std::max(worst, endResidual(t.q, t.qSweep, t.wall, t.plane));
    }
    return worst;
}
