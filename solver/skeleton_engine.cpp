// skeleton_engine.cpp: rings in, labelled ridges out.
//
// Index
//   - State and hooks
//   - Ridges
//   - Corners
//   - Settling new corners: small loops, parallel planes
//   - Events
//   - Levels, input passes, displays
//   - Rings to planes and corners
//   - solveRings
//
// A corner's ridge runs from where it was born to where an event replaces it; the sweep of
// both ends is known, so the self-check can test each end against the corner's two planes.
#include "skeleton_engine.h"

#include <algorithm>  // Required for: std::max, std::min
#include <chrono>     // Required for: steady_clock (the longest gap between input passes)
#include <cmath>      // Required for: fabs(), sqrt(), isfinite()

#include "solver/event_queue.h"
#include "solver/full_search.h"
#include "solver/solver_hooks.h"
#include "solver/tolerance.h"
#include "solver/wavefront_state.h"
#include "solver/wavefront_step.h"

//----------------------------------------------------------------------------------
// State and hooks
//----------------------------------------------------------------------------------
WavefrontState wavefront = {};                         // the solve under way
EngineFinder engineFinder = FinderQueue;               // the queue unless a test or the tool asks
EngineStats engineStats = {};                          // of the last solve
std::vector<RidgeRecord> engineRidges;                 // the last solve's ridge table

static constexpr int64_t pollWork = 8192;              // candidate evaluations between input passes, at most
static int64_t lastPollWork = 0;                       // work at the last input pass
static std::chrono::steady_clock::time_point lastPollTime; // its time
static bool aborted = false;                           // Esc was seen
static std::vector<int32_t> settleWork;                // corners to settle after an event
static std::vector<int32_t> bornCorners;               // corners an event left in the wavefront
static std::vector<int32_t> collinearLater;            // collinear corners of two speeds, settled when the level ends
static void settle();
static std::vector<int32_t> unmoved;                   // corners born since the last level began: no ridge yet
static bool ringReversed = false;                      // the outline ring runs against the outline's own order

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

static void setLabels(RidgeRecord &r)
{
    r.seg->leftEdge = planeOf(r.leftPlane).edge;
    r.seg->rightEdge = planeOf(r.rightPlane).edge;
}

static bool longEnough(const Point2 &p, const Point2 &q)
{
    return std::fabs(p.x - q.x) > wavefront.lengthTol || std::fabs(p.y - q.y) > wavefront.lengthTol;
}

// A ridge along which planes a and b meet at one sweep (a fold's overlap, a finished loop,
// the steeper of two collinear edges).
static void emitLineRidge(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep)
{
    if (!longEnough(p, q)) return;
    RidgeRecord r;
    r.seg = addRidge(p, q);
    labelSides(p, q, a, towardA, b, r.leftPlane, r.rightPlane);
    r.startSweep = r.endSweep = sweep;
    setLabels(r);
    engineRidges.push_back(r);
}

// The corner's ridge from its birth to sweep t: made (when it has length, or when asked at
// the first level the corner moves in), or its end moved on.
static void traceCorner(WavefrontVertex &v, double t, bool make = false)
{
    Point2 p = vertexAt(v, v.birth), q = vertexAt(v, t);
    if (v.ridge < 0) {
        if (!make && !longEnough(p, q)) return;
        RidgeRecord r;
        r.seg = addRidge(p, q);
        const WavefrontPlane &a = planeOf(v.left), &b = planeOf(v.right);
        labelSides(p, q, v.left, {-a.dir.x - b.dir.x, -a.dir.y - b.dir.y}, v.right, r.leftPlane, r.rightPlane);
        r.startSweep = v.birth;
        r.endSweep = t;
        setLabels(r);
        v.ridge = static_cast<int32_t>(engineRidges.size());
        engineRidges.push_back(r);
        return;
    }
    RidgeRecord &r = engineRidges[static_cast<size_t>(v.ridge)];
    Point2 old = r.seg->line.end;
    r.seg->line.end = q;
    r.endSweep = t;
    if (progressMode && solverHooks.ridgeMoved != nullptr) solverHooks.ridgeMoved(r.seg, old);
}

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
static WavefrontVertex &vertexRef(int32_t id) { return wavefront.vertices[static_cast<size_t>(id)]; }

// A new corner between planes left and right, linked in between prev and next.
static int32_t newCorner(int32_t left, int32_t right, int32_t prev, int32_t next, const Point2 &at, double t, bool exactOrigin = false)
{
    WavefrontVertex v = {};
    v.left = left;
    v.right = right;
    v.prev = prev;
    v.next = next;
    v.origin = at;
    v.birth = t;
    v.alive = true;
    v.ridge = -1;
    setVertexMotion(v, planeOf(left), planeOf(right), exactOrigin);
    int32_t id = static_cast<int32_t>(wavefront.vertices.size());
    wavefront.vertices.push_back(v);
    if (prev >= 0) vertexRef(prev).next = id;
    if (next >= 0) vertexRef(next).prev = id;
    if (v.reflex) wavefront.reflexLive.push_back(id);
    return id;
}

// The corner leaves the wavefront at the current sweep; its ridge ends where it is now.
static void retire(int32_t id)
{
    WavefrontVertex &v = vertexRef(id);
    if (!v.alive) return;
    v.alive = false;
    traceCorner(v, wavefront.now);
}

//----------------------------------------------------------------------------------
// Settling new corners: small loops, parallel planes
//----------------------------------------------------------------------------------
// A loop of two corners: its two edges lie on one line; the line between them is a ridge.
static void finishPair(int32_t w, int32_t z)
{
    double t = wavefront.now;
    Point2 pw = vertexAt(vertexOf(w), t), pz = vertexAt(vertexOf(z), t);
    int32_t g = vertexOf(w).right, f = vertexOf(z).right;
    const Point2 &n = planeOf(g).normal;
    retire(w);
    retire(z);
    emitLineRidge(pw, pz, g, {-n.x, -n.y}, f, t);
}

// Corner u lies between two parallel edges. Running the same way with one speed they are one
// plane; with different speeds the flatter plane continues and the steeper edge's extent
// becomes a ridge. Running opposite ways they fold onto each other: the overlap is a ridge
// and the longer one goes on.
static void settleParallel(int32_t u)
{
    double t = wavefront.now;
    const WavefrontVertex cu = vertexOf(u);
    int32_t A = cu.prev, C = cu.next;
    int32_t a = cu.left, c = cu.right;
    const WavefrontPlane pa = planeOf(a), pc = planeOf(c);
    Point2 P = vertexAt(cu, t), PA = vertexAt(vertexOf(A), t), PC = vertexAt(vertexOf(C), t);
    double tol = wavefront.lengthTol;
    bool sameWay = pa.dir.x * pc.dir.x + pa.dir.y * pc.dir.y > 0.0;
    retire(u);
    if (sameWay) {
        bool oneSpeed = std::fabs(pa.speed - pc.speed) <= toleranceFactor;
        if (!oneSpeed && pa.speed < pc.speed) {        // a is steeper: c goes on from A
            emitLineRidge(PA, P, a, {-pa.normal.x, -pa.normal.y}, c, t);
            const WavefrontVertex ca = vertexOf(A);
            settleWork.push_back(newCorner(ca.left, c, ca.prev, C, PA, t));
            retire(A);
        } else {                                       // one plane, or c steeper: a goes on to C
            if (!oneSpeed) emitLineRidge(P, PC, c, {-pc.normal.x, -pc.normal.y}, a, t);
            const WavefrontVertex cc = vertexOf(C);
            settleWork.push_back(newCorner(a, cc.right, A, cc.next, PC, t));
            retire(C);
        }
        return;
    }
    double la = pa.dir.x * (P.x - PA.x) + pa.dir.y * (P.y - PA.y);
    double lc = pc.dir.x * (PC.x - P.x) + pc.dir.y * (PC.y - P.y);
    const Point2 towardA = {-pa.normal.x, -pa.normal.y};
    if (std::fabs(la - lc) <= tol) {                   // both end together: A and C meet
        emitLineRidge(P, PA, a, towardA, c, t);
        const WavefrontVertex ca = vertexOf(A), cc = vertexOf(C);
        if (cc.next == A) {                            // the loop is down to A and C
            vertexRef(A).next = C;
            vertexRef(C).prev = A;
            settleWork.push_back(A);
            return;
        }
        settleWork.push_back(newCorner(ca.left, cc.right, ca.prev, cc.next, PA, t));
        retire(A);
        retire(C);
    } else if (lc < la) {                              // c folds back within a
        emitLineRidge(P, PC, a, towardA, c, t);
        const WavefrontVertex cc = vertexOf(C);
        settleWork.push_back(newCorner(a, cc.right, A, cc.next, PC, t));
        retire(C);
    } else {                                           // a folds back within c
        emitLineRidge(P, PA, a, towardA, c, t);
        const WavefrontVertex ca = vertexOf(A);
        settleWork.push_back(newCorner(ca.left, c, ca.prev, C, PA, t));
        retire(A);
    }
}

// The loop of corner v has shrunk to one point (every edge of no length): it is done. Walks
// only as far as the edges of no length reach.
static bool loopCollapsed(int32_t v)
{
    double t = wavefront.now;
    int32_t u = v;
    do {
        const WavefrontVertex &a = vertexOf(u);
        if (longEnough(vertexAt(a, t), vertexAt(vertexOf(a.next), t))) return false;
        u = a.next;
    } while (u != v);
    return true;
}

static void retireLoop(int32_t v)
{
    int32_t u = v;
    do {
        int32_t next = vertexOf(u).next;
        retire(u);
        u = next;
    } while (u != v);
}

static bool levelEnding = false;                       // the collinear corners of the level are being settled

// Settles every corner in settleWork; the corners that stay go to bornCorners.
static void settle()
{
    while (!settleWork.empty()) {
        int32_t v = settleWork.back();
        settleWork.pop_back();
        const WavefrontVertex &cv = vertexOf(v);
        if (!cv.alive) continue;
        if (cv.next == v) {                            // a loop of one corner
            retire(v);
            continue;
        }
        if (vertexOf(cv.next).next == v) {
            finishPair(v, cv.next);
            continue;
        }
        if (cv.degenerate) {
            // Two edges of different speeds that have come onto one line: the flatter one goes
            // on, but only once every other event at this sweep has happened (an edge arriving
            // at the same moment may cut them apart first).
            const WavefrontPlane &a = planeOf(cv.left), &b = planeOf(cv.right);
            bool sameWay = a.dir.x * b.dir.x + a.dir.y * b.dir.y > 0.0;
            if (sameWay && std::fabs(a.speed - b.speed) > toleranceFactor && !levelEnding) {
                collinearLater.push_back(v);
                continue;
            }
            settleParallel(v);
            continue;
        }
        if (loopCollapsed(v)) {
            retireLoop(v);
            continue;
        }
        bornCorners.push_back(v);
        unmoved.push_back(v);
    }
}

// The level's collinear corners of two speeds, now that nothing else happens at its sweep;
// true when there were any (their new corners are in bornCorners).
static bool endLevel()
{
    bool any = false;
    for (int32_t v : collinearLater)
        if (vertexOf(v).alive) {
            settleWork.push_back(v);
            any = true;
        }
    collinearLater.clear();
    levelEnding = true;
    settle();
    levelEnding = false;
    return any;
}

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
static Point2 eventPoint(const EventCandidate &c, double t)
{
    if (c.kind == SplitEvent) return vertexAt(vertexOf(c.corner), t);
    Point2 p = vertexAt(vertexOf(c.corner), t), q = vertexAt(vertexOf(c.edgeStart), t);
    return {0.5 * (p.x + q.x), 0.5 * (p.y + q.y)};
}

// The edge between v and w shrank to nothing: one corner takes the place of both.
static void edgeEvent(const EventCandidate &c)
{
    int32_t v = c.corner, w = c.edgeStart;
    const WavefrontVertex cv = vertexOf(v), cw = vertexOf(w);
    if (cw.next == v) {
        finishPair(v, w);
        return;
    }
    Point2 x = eventPoint(c, wavefront.now);
    settleWork.push_back(newCorner(cv.left, cw.right, cv.prev, cw.next, x, wavefront.now));
    retire(v);
    retire(w);
}

// Reflex corner r reached the edge from x to y: the wavefront splits there (or, where the
// edge belongs to another loop, two loops join).
static void splitEvent(const EventCandidate &c)
{
    int32_t r = c.corner, x = c.edgeStart, y = c.edgeEnd;
    const WavefrontVertex cr = vertexOf(r);
    int32_t e = vertexOf(x).right;
    Point2 p = eventPoint(c, wavefront.now);
    double t = wavefront.now;
    int32_t v1 = newCorner(cr.left, e, cr.prev, y, p, t);
    int32_t v2 = newCorner(e, cr.right, x, cr.next, p, t);
    settleWork.push_back(v1);
    settleWork.push_back(v2);
    retire(r);
}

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

// Progress mode: every corner's ridge grown to sweep t.
static void growRidges(double t)
{
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(v).alive && !vertexOf(v).degenerate) traceCorner(vertexRef(v), t);
}

// The corners born at the last level start their ridges now, as they first move, in the
// order of the outline edges they follow (the edge that ends at each corner).
static int32_t outlineOrder(int32_t v)
{
    const WavefrontVertex &a = vertexOf(v);
    return planeOf(ringReversed ? a.right : a.left).edge;
}

static void startRidges()
{
    std::sort(unmoved.begin(), unmoved.end(), [](int32_t a, int32_t b) {
        int32_t ka = outlineOrder(a), kb = outlineOrder(b);
        return ka != kb ? ka < kb : a < b;
    });
    for (int32_t v : unmoved)
        if (vertexOf(v).alive && vertexOf(v).ridge < 0) traceCorner(vertexRef(v), wavefront.now, true);
    unmoved.clear();
}

// A new level at sweep t: the debug display shows the wavefront as the last level left it,
// with the point where the next event happens.
static void levelStarts(const EventCandidate &c, double t)
{
    startRidges();
    engineStats.levels++;
    solverDepth = static_cast<int32_t>(std::min<int64_t>(engineStats.levels, 0x7FFF));
    if (progressMode) growRidges(t);
    if (debugMode) showLevel(c.corner, eventPoint(c, t), c.kind == SplitEvent);
    if (solverHooks.levelDone != nullptr) solverHooks.levelDone();
}

//----------------------------------------------------------------------------------
// Rings to planes and corners
//----------------------------------------------------------------------------------
static double signedArea(const Ring &ring)
{
    double a = 0.0;
    size_t n = ring.size();
    const Point2 &o = ring[0].start;
    for (size_t i = 0; i < n; i++) {
        const Point2 &p = ring[i].start, &q = ring[(i + 1) % n].start;
        a += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return 0.5 * a;
}

// Corners and edges of one ring, interior on the left of every edge; repeated corners dropped.
static void addRing(const Ring &in, bool outer, int32_t ringIndex, double maxSpeed)
{
    Ring ring;
    for (const RingEdge &e : in)
        if (ring.empty() || longEnough(ring.back().start, e.start)) ring.push_back(e);
    while (ring.size() > 1 && !longEnough(ring.back().start, ring.front().start)) ring.pop_back();
    if (ring.size() < 3) return;
    double area = signedArea(ring);
    bool reverse = outer != (area > 0.0);
    if (ringIndex == 0) ringReversed = reverse;
    if (reverse) {                                     // reverse: edge i runs from corner i+1 to corner i
        Ring rev;
        size_t n = ring.size();
        for (size_t k = 0; k < n; k++) {
            size_t i = n - 1 - k;                      // the edge from corner i+1 back to corner i
            RingEdge e = ring[i];
            e.start = ring[(i + 1) % n].start;
            rev.push_back(e);
        }
        ring = rev;
    }
    size_t n = ring.size();
    int32_t first = static_cast<int32_t>(wavefront.planes.size());
    for (size_t i = 0; i < n; i++) {
        const Point2 &p = ring[i].start, &q = ring[(i + 1) % n].start;
        double dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
        WavefrontPlane pl;
        pl.base = p;
        pl.dir = {dx / len, dy / len};
        pl.normal = {-pl.dir.y, pl.dir.x};
        pl.slopeTan = ring[i].slopeTan;
        pl.speed = (1.0 / ring[i].slopeTan) / maxSpeed;
        pl.edge = ring[i].edge;
        pl.ring = ringIndex;
        wavefront.planes.push_back(pl);
    }
    int32_t firstCorner = static_cast<int32_t>(wavefront.vertices.size());
    int32_t m = static_cast<int32_t>(n);
    for (int32_t i = 0; i < m; i++) {
        int32_t left = first + (i + m - 1) % m, right = first + i;
        int32_t prev = i == 0 ? -1 : firstCorner + i - 1;
        newCorner(left, right, prev, -1, ring[static_cast<size_t>(i)].start, 0.0, true);
    }
    vertexRef(firstCorner).prev = firstCorner + m - 1;
    vertexRef(firstCorner + m - 1).next = firstCorner;
    for (int32_t i = 0; i < m; i++) settleWork.push_back(firstCorner + i);
}

//----------------------------------------------------------------------------------
// solveRings
//----------------------------------------------------------------------------------
static double ringsSize(const std::vector<Ring> &rings)
{
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Ring &r : rings)
        for (const RingEdge &e : r) {
            if (!any || e.start.x < minX) minX = e.start.x;
            if (!any || e.start.x > maxX) maxX = e.start.x;
            if (!any || e.start.y < minY) minY = e.start.y;
            if (!any || e.start.y > maxY) maxY = e.start.y;
            any = true;
        }
    return std::max(maxX - minX, maxY - minY);
}

static bool anyAlive()
{
    for (const WavefrontVertex &v : wavefront.vertices)
        if (v.alive) return true;
    return false;
}

EngineOutcome solveRings(const std::vector<Ring> &rings)
{
    wavefront.planes.clear();
    wavefront.vertices.clear();
    wavefront.reflexLive.clear();
    wavefront.now = 0.0;
    wavefront.work = 0;
    wavefront.size = ringsSize(rings);
    wavefront.lengthTol = lengthTolerance(wavefront.size);
    engineRidges.clear();
    engineStats = {};
    settleWork.clear();
    bornCorners.clear();
    collinearLater.clear();
    unmoved.clear();
    ringReversed = false;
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
    for (size_t i = 0; i < rings.size(); i++) addRing(rings[i], i == 0, static_cast<int32_t>(i), maxSpeed);
    settle();
    endLevel();                                        // collinear outline edges of two slopes
    bornCorners.clear();
    bool queue = engineFinder == FinderQueue;
    if (queue) queueStart();

    const int64_t eventBudget = 16 * static_cast<int64_t>(corners) + 256; // a solve that does not converge
    double levelSweep = -1.0;
    bool stuck = false;
    while (!aborted) {
        EventCandidate c;
        bool found = queue ? queueNext(c) : fullSearchNext(c);
        if (!collinearLater.empty() && (!found || std::max(wavefront.now, c.sweep) > levelSweep + wavefront.lengthTol)) {
            if (found && queue) queuePutBack(c);       // the level ends first: its corners may come before
            endLevel();
            if (queue) queueCornersBorn(bornCorners);
            bornCorners.clear();
            continue;
        }
        if (!found) {
            stuck = !aborted && anyAlive();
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
        if (c.kind == EdgeEvent) edgeEvent(c);
        else splitEvent(c);
        settle();
        if (queue) queueCornersBorn(bornCorners);
        bornCorners.clear();
        wavefrontPoll();
    }
    if (queue) queueRelease();
    unmoved.clear();
    for (WavefrontVertex &v : wavefront.vertices)      // an early end: the ridges reach the last level
        if (v.alive && !v.degenerate) traceCorner(v, wavefront.now);
    engineStats.work = wavefront.work;
    engineStats.residual = roofResidual(engineRidges);
    engineStats.checkFailed = !roofChecks(engineRidges, wavefront.size);
    solverDepth = 0;
    if (aborted) return EngineAborted;
    if (stuck || engineStats.checkFailed) return EngineStuck;
    return EngineComplete;
}
