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
// Steps: the walls of one line, the pieces beyond their edges, the planes on either side
//----------------------------------------------------------------------------------
// Collinear gables facing one way stand in one wall: a step beyond one of them may run on to
// another, and the edges themselves are what the steps leave out. Everything on a line is
// measured along its first wall from that wall's base.
struct WallLine {
    int32_t first;                                     // the wall plane the line is measured by
    std::vector<int32_t> walls;                        // every wall plane on it
};

// A trace as an interval of the line.
struct WallSpan {
    double lo, hi;                                     // along the line, lo < hi
    Point2 plo, phi;                                   // the trace's own points there
    int32_t wall;                                      // the wall plane it was traced on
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

// The span on one side that covers the piece around m, nullptr none.
static const WallSpan *spanAt(const std::vector<WallSpan> &spans, bool inner, double m)
{
    for (const WallSpan &s : spans)
        if (s.inner == inner && s.lo <= m && m <= s.hi) return &s;
    return nullptr;
}

// The steps of one line: its traces less its walls' own edges, pieced where a plane changes.
static void stepsOfLine(const WallLine &line)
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
    for (const WallTrace &t : wallTraces) {
        if (std::find(line.walls.begin(), line.walls.end(), t.wall) == line.walls.end()) continue;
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
        if (kept.empty() || b.at - kept.back().at > wavefront.lengthTol) kept.push_back(b);
    // Pieces between neighbouring breaks, joined while the planes on both sides stay the same.
    // A piece belongs to the gable whose reflex corner slid there (the lower side's trace).
    int32_t openOuter = -1, openInner = -1, openWall = -1;
    size_t open = 0;
    bool anyOpen = false;
    auto close = [&](size_t end) {
        if (!anyOpen) return;
        RidgeSeg *r = addRidge(kept[open].p, kept[end].p);
        r->leftEdge = openOuter;                       // start->end runs along the wall: its outer side is on the left
        r->rightEdge = openInner;
        r->wallEdge = planeOf(openWall).edge;
        anyOpen = false;
    };
    for (size_t i = 0; i + 1 < kept.size(); i++) {
        double m = 0.5 * (kept[i].at + kept[i + 1].at);
        const WallSpan *os = spanAt(spans, false, m), *is = spanAt(spans, true, m);
        int32_t outer = os != nullptr ? planeOf(os->plane).edge : -1, inner = is != nullptr ? planeOf(is->plane).edge : -1;
        int32_t wall = os != nullptr ? os->wall : is != nullptr ? is->wall : -1;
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

void emitWallSteps()
{
    if (wallTraces.empty()) return;
    // The walls by the offset of their lines, so that the walls of one line follow one another.
    std::vector<int32_t> walls;
    for (int32_t k = 0; k < static_cast<int32_t>(wavefront.planes.size()); k++)
        if (isWall(k)) walls.push_back(k);
    auto offset = [](int32_t k) { const WavefrontPlane &g = planeOf(k); return g.normal.x * g.base.x + g.normal.y * g.base.y; };
    std::sort(walls.begin(), walls.end(), [&](int32_t a, int32_t b) { return offset(a) < offset(b); });
    std::vector<uint8_t> traced(wavefront.planes.size(), 0), placed(wavefront.planes.size(), 0);
    for (const WallTrace &t : wallTraces) traced[static_cast<size_t>(t.wall)] = 1;
    for (size_t i = 0; i < walls.size(); i++) {
        if (placed[static_cast<size_t>(walls[i])]) continue;
        WallLine line = {walls[i], {walls[i]}};
        bool anyTraced = traced[static_cast<size_t>(walls[i])] != 0;
        for (size_t j = i + 1; j < walls.size() && offset(walls[j]) - offset(walls[i]) <= 2.0 * wavefront.lengthTol; j++)
            if (!placed[static_cast<size_t>(walls[j])] && oneWallLine(planeOf(walls[i]), planeOf(walls[j]))) {
                placed[static_cast<size_t>(walls[j])] = 1;
                line.walls.push_back(walls[j]);
                anyTraced = anyTraced || traced[static_cast<size_t>(walls[j])] != 0;
            }
        if (anyTraced) stepsOfLine(line);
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
