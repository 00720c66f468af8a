// wall_steps.cpp: traces along the walls' lines, and the steps made of them.
//
// Index
//   - Traces
//   - Steps: the walls of one line, the pieces beyond their edges, the planes on either side,
//            the ridges on the line that give pieces up
//   - Check
#include "wall_steps.h"

#include <algorithm>                                   // Required for: sort(), min(), max()
#include <cmath>                                       // Required for: fabs(), isfinite()

#include "solver/engine_state.h"
#include "solver/ridge_trace.h"
#include "solver/roof_check.h"

//----------------------------------------------------------------------------------
// Traces
//----------------------------------------------------------------------------------
static bool isWall(const EngineState &eng, int32_t plane) { return planeOf(eng, plane).speed == 0.0; }

// A trace of the roof plane whose side of the wall's line `side` points to.
static void addTrace(EngineState &eng, int32_t wall, int32_t plane, const Point2 &p, double ps, const Point2 &q, double qs, const Point2 &side)
{
    if (!ridgeLongEnough(eng, p, q)) return;
    const WavefrontPlane &w = planeOf(eng, wall);
    bool inner = side.x * w.normal.x + side.y * w.normal.y > 0.0;
    eng.walls.traces.push_back({wall, plane, p, q, ps, qs, inner});
}

void traceWallCorner(EngineState &eng, const WavefrontVertex &v, double t)
{
    if (isWall(eng, v.left) == isWall(eng, v.right) || v.degenerate) return; // two walls keep their corner
    // The roof plane's edge leaves the corner on one side of the wall's line: its face lies there.
    bool leftWall = isWall(eng, v.left);
    const WavefrontPlane &roof = planeOf(eng, leftWall ? v.right : v.left);
    Point2 side = leftWall ? roof.dir : Point2{-roof.dir.x, -roof.dir.y};
    addTrace(eng, leftWall ? v.left : v.right, leftWall ? v.right : v.left, vertexAt(v, v.birth), v.birth, vertexAt(v, t), t, side);
}

void traceWallLine(EngineState &eng, const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep)
{
    if (isWall(eng, a) == isWall(eng, b)) return;
    if (isWall(eng, a)) addTrace(eng, a, b, p, sweep, q, sweep, {-towardA.x, -towardA.y});
    else addTrace(eng, b, a, p, sweep, q, sweep, towardA);
}

//----------------------------------------------------------------------------------
// Steps: the walls of one line, the pieces beyond their edges, the planes on either side
//----------------------------------------------------------------------------------
static double along(const WavefrontPlane &w, const Point2 &p) { return w.dir.x * (p.x - w.base.x) + w.dir.y * (p.y - w.base.y); }
static Point2 pointAlong(const WavefrontPlane &w, double s) { return {w.base.x + s * w.dir.x, w.base.y + s * w.dir.y}; }

// Walls a and b stand on one line and face one way.
static bool oneWallLine(const EngineState &eng, const WavefrontPlane &a, const WavefrontPlane &b)
{
    double tol = eng.wave.lengthTol;
    return a.dir.x * b.dir.x + a.dir.y * b.dir.y > 0.0 && std::fabs(a.normal.x * (b.base.x - a.base.x) + a.normal.y * (b.base.y - a.base.y)) <= tol &&
           std::fabs(a.dir.x * b.dir.y - a.dir.y * b.dir.x) * eng.wave.size <= tol;
}

// The part of span s between a and b (a < b), if it has length.
static void keepPart(EngineState &eng, const WallSpan &s, double a, double b, const WavefrontPlane &w, std::vector<WallSpan> &out)
{
    double lo = std::max(s.lo, a), hi = std::min(s.hi, b);
    if (!(hi - lo > eng.wave.lengthTol)) return;
    WallSpan k = s;
    k.lo = lo;
    k.hi = hi;
    if (lo != s.lo) k.plo = pointAlong(w, lo);
    if (hi != s.hi) k.phi = pointAlong(w, hi);
    out.push_back(k);
}

// The sweep at which plane k reaches point p (its height there, in sweep units).
static double sweepAt(const EngineState &eng, int32_t k, const Point2 &p)
{
    const WavefrontPlane &pl = planeOf(eng, k);
    return (pl.normal.x * (p.x - pl.base.x) + pl.normal.y * (p.y - pl.base.y)) / pl.speed;
}

// Of the spans on one side that cover the piece around m (at p), the one whose plane reached
// that side first: the lowest there, or of planes equally high on the line the one that came
// toward it from that side. nullptr: none covers it.
static const WallSpan *lowestAt(EngineState &eng, const std::vector<WallSpan> &spans, bool inner, double m, const Point2 &p, const Point2 &side)
{
    const WallSpan *best = nullptr;
    double bestSweep = 0.0, bestRate = 0.0;
    for (const WallSpan &s : spans) {
        if (s.inner != inner || m < s.lo || m > s.hi) continue;
        double t = sweepAt(eng, s.plane, p), rate = sweepTowardSide(planeOf(eng, s.plane), side);
        bool lower = best == nullptr || t < bestSweep - eng.wave.lengthTol || (t <= bestSweep + eng.wave.lengthTol && rate < bestRate);
        if (!lower) continue;
        best = &s;
        bestSweep = t;
        bestRate = rate;
    }
    return best;
}

// A ridge or step piece between planes outer and inner along the line from p to q.
static void addPiece(EngineState &eng, const Point2 &p, const Point2 &q, int32_t outer, int32_t inner, int32_t wall, std::vector<size_t> &oneSweep)
{
    int32_t index = addRidge(eng, p, q);
    RoofRidge &r = eng.result->ridges[static_cast<size_t>(index)];
    r.leftEdge = outer >= 0 ? planeOf(eng, outer).edge : -1; // start->end runs along the wall: its outer side is on the left
    r.rightEdge = inner >= 0 ? planeOf(eng, inner).edge : -1;
    r.wallEdge = wall >= 0 ? planeOf(eng, wall).edge : -1;
    if (wall >= 0 || outer < 0 || inner < 0) return;
    RidgeRecord rec = {};                              // planes meeting on the line: a ridge, checked like any
    rec.ridge = index;
    rec.leftPlane = outer;
    rec.rightPlane = inner;
    rec.startSweep = sweepAt(eng, outer, p);
    rec.endSweep = sweepAt(eng, outer, q);
    rec.atOneSweep = std::fabs(rec.startSweep - rec.endSweep) <= eng.wave.lengthTol;
    if (rec.atOneSweep) oneSweep.push_back(eng.result->records.size());
    eng.result->records.push_back(rec);
}

// The steps of one line: its traces less its walls' own edges, pieced where a plane changes.
// Ridges made at one sweep on the line where the traces are take part: on each side of each
// piece the plane that reached it first stands there.
static void stepsOfLine(EngineState &eng, const WallLine &line, const std::vector<std::vector<size_t>> &tracesOf, std::vector<size_t> &oneSweep)
{
    const WavefrontPlane &w = planeOf(eng, line.first);
    WallScratch &x = eng.walls.scratch;
    std::vector<std::pair<double, double>> &edges = x.edges; // the gable edges on the line
    edges.clear();
    for (int32_t k : line.walls) {
        const WavefrontPlane &g = planeOf(eng, k);
        double a = along(w, g.base);
        edges.push_back({a + g.from, a + g.to});
    }
    std::sort(edges.begin(), edges.end());
    std::vector<WallSpan> &spans = x.spans;            // the parts beyond every edge
    spans.clear();
    for (int32_t k : line.walls)
        for (size_t i : tracesOf[static_cast<size_t>(k)]) {
            const WallTrace &t = eng.walls.traces[i];
            double a = along(w, t.p), b = along(w, t.q);
            WallSpan s = a <= b ? WallSpan{a, b, t.p, t.q, t.wall, t.plane, t.inner} : WallSpan{b, a, t.q, t.p, t.wall, t.plane, t.inner};
            double from = -INFINITY;
            for (const auto &e : edges) {
                keepPart(eng, s, from, e.first, w, spans);
                from = std::max(from, e.second);
            }
            keepPart(eng, s, from, INFINITY, w, spans);
        }
    if (spans.empty()) return;
    double tol = eng.wave.lengthTol, first = INFINITY, last = -INFINITY;
    for (const WallSpan &s : spans) {
        first = std::min(first, s.lo);
        last = std::max(last, s.hi);
    }
    std::vector<size_t> &onLine = x.onLine;            // ridges made at one sweep on the line, over the traces
    onLine.clear();
    size_t traces = spans.size();
    for (size_t i : oneSweep) {
        const RidgeRecord &r = eng.result->records[i];
        const Point2 &p = ridgeOf(eng, r).start, &q = ridgeOf(eng, r).end;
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
    std::vector<Break> &breaks = x.breaks;
    breaks.clear();
    for (const WallSpan &s : spans) {
        breaks.push_back({s.lo, s.plo});
        breaks.push_back({s.hi, s.phi});
    }
    std::sort(breaks.begin(), breaks.end(), [](const Break &a, const Break &b) { return a.at < b.at; });
    std::vector<Break> &kept = x.kept;
    kept.clear();
    for (const Break &b : breaks)
        if (kept.empty() || b.at - kept.back().at > tol) kept.push_back(b);
    std::vector<WallSpan> &traceSpans = x.traceSpans;
    traceSpans.assign(spans.begin(), spans.begin() + static_cast<long>(traces));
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
            const RidgeRecord &r = eng.result->records[i];
            double a = along(w, ridgeOf(eng, r).start), b = along(w, ridgeOf(eng, r).end);
            double lo = std::max(std::min(a, b), kept[open].at), hi = std::min(std::max(a, b), kept[end].at);
            if (hi - lo > tol) eng.walls.ridgeCuts.push_back({i, a <= b ? lo - a : a - hi, a <= b ? hi - a : a - lo});
        }
        Point2 p = kept[open].p, q = kept[end].p;
        bool level = openOuter >= 0 && openInner >= 0 && std::fabs(sweepAt(eng, openOuter, p) - sweepAt(eng, openInner, p)) <= tol &&
                     std::fabs(sweepAt(eng, openOuter, q) - sweepAt(eng, openInner, q)) <= tol;
        addPiece(eng, p, q, openOuter, openInner, level ? -1 : openWall, oneSweep);
        anyOpen = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i].at + kept[i + 1].at);
        const WallSpan *traced = nullptr;
        for (const WallSpan &s : traceSpans)
            if (s.lo <= m && m <= s.hi && (traced == nullptr || !s.inner)) traced = &s;
        Point2 at = pointAlong(w, m);
        const WallSpan *os = lowestAt(eng, spans, false, m, at, outerSide), *is = lowestAt(eng, spans, true, m, at, w.normal);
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
static void cutRidges(EngineState &eng)
{
    if (eng.walls.ridgeCuts.empty()) return;
    std::sort(eng.walls.ridgeCuts.begin(), eng.walls.ridgeCuts.end(), [](const RidgeCut &a, const RidgeCut &b) { return a.record != b.record ? a.record < b.record : a.lo < b.lo; });
    std::vector<RidgeRecord> &table = eng.walls.scratch.table, &added = eng.walls.scratch.added;
    table.clear();
    added.clear();
    size_t k = 0;
    for (size_t i = 0; i < eng.result->records.size(); i++) {
        if (k >= eng.walls.ridgeCuts.size() || eng.walls.ridgeCuts[k].record != i) {
            table.push_back(eng.result->records[i]);
            continue;
        }
        RidgeRecord r = eng.result->records[i];
        Point2 p = ridgeOf(eng, r).start, q = ridgeOf(eng, r).end;
        double len = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
        Point2 u = {(q.x - p.x) / len, (q.y - p.y) / len};
        double from = 0.0;
        auto keep = [&](double a, double b) {
            if (!(b - a > eng.wave.lengthTol)) return;
            RidgeRecord piece = r;
            piece.ridge = addRidge(eng, {p.x + a * u.x, p.y + a * u.y}, {p.x + b * u.x, p.y + b * u.y});
            RoofRidge &made = eng.result->ridges[static_cast<size_t>(piece.ridge)];
            made.leftEdge = ridgeOf(eng, r).leftEdge;
            made.rightEdge = ridgeOf(eng, r).rightEdge;
            added.push_back(piece);
        };
        for (; k < eng.walls.ridgeCuts.size() && eng.walls.ridgeCuts[k].record == i; k++) {
            keep(from, eng.walls.ridgeCuts[k].lo);
            from = std::max(from, eng.walls.ridgeCuts[k].hi);
        }
        keep(from, len);
        dropRidge(eng, r.ridge);
    }
    table.insert(table.end(), added.begin(), added.end());
    eng.result->records.swap(table);
    eng.walls.ridgeCuts.clear();
}

void emitWallSteps(EngineState &eng)
{
    eng.walls.ridgeCuts.clear();
    if (eng.walls.traces.empty()) return;
    // The walls by the offset of their lines, so that the walls of one line follow one another.
    WallScratch &x = eng.walls.scratch;
    std::vector<int32_t> &walls = x.walls;
    walls.clear();
    for (int32_t k = 0; k < static_cast<int32_t>(eng.wave.planes.size()); k++)
        if (isWall(eng, k)) walls.push_back(k);
    auto offset = [&eng](int32_t k) { const WavefrontPlane &g = planeOf(eng, k); return g.normal.x * g.base.x + g.normal.y * g.base.y; };
    std::sort(walls.begin(), walls.end(), [&](int32_t a, int32_t b) { return offset(a) < offset(b); });
    std::vector<uint8_t> &placed = x.placed;
    placed.assign(eng.wave.planes.size(), 0);
    std::vector<std::vector<size_t>> &tracesOf = x.tracesOf; // per wall plane, its traces
    if (tracesOf.size() < eng.wave.planes.size()) tracesOf.resize(eng.wave.planes.size());
    for (std::vector<size_t> &t : tracesOf) t.clear();
    for (size_t i = 0; i < eng.walls.traces.size(); i++) tracesOf[static_cast<size_t>(eng.walls.traces[i].wall)].push_back(i);
    x.tracesHeld = 0;                                  // for the memory count, which does not walk them at every level
    for (const std::vector<size_t> &t : tracesOf) x.tracesHeld += t.capacity() * sizeof(size_t);
    std::vector<size_t> &oneSweep = x.oneSweep;        // the ridges made at one sweep, as the steps find them
    oneSweep.clear();
    for (size_t i = 0; i < eng.result->records.size(); i++)
        if (eng.result->records[i].atOneSweep) oneSweep.push_back(i);
    auto traced = [&](int32_t k) { return !tracesOf[static_cast<size_t>(k)].empty(); };
    for (size_t i = 0; i < walls.size(); i++) {
        if (placed[static_cast<size_t>(walls[i])]) continue;
        WallLine &line = x.line;
        line.first = walls[i];
        line.walls.assign(1, walls[i]);
        bool anyTraced = traced(walls[i]);
        for (size_t j = i + 1; j < walls.size() && offset(walls[j]) - offset(walls[i]) <= 2.0 * eng.wave.lengthTol; j++)
            if (!placed[static_cast<size_t>(walls[j])] && oneWallLine(eng, planeOf(eng, walls[i]), planeOf(eng, walls[j]))) {
                placed[static_cast<size_t>(walls[j])] = 1;
                line.walls.push_back(walls[j]);
                anyTraced = anyTraced || traced(walls[j]);
            }
        if (anyTraced) stepsOfLine(eng, line, tracesOf, oneSweep);
    }
    cutRidges(eng);
}

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
double wallResidual(EngineState &eng)
{
    double worst = 0.0;
    for (const WallTrace &t : eng.walls.traces) {
        worst = std::max(worst, endResidual(eng, t.p, t.pSweep, t.wall, t.plane));
        worst = std::max(worst, endResidual(eng, t.q, t.qSweep, t.wall, t.plane));
    }
    return worst;
}
