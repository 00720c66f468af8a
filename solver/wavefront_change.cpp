// wavefront_change.cpp: new and leaving corners, small loops, parallel planes, and events.
//
// Index
//   - Work lists
//   - Corners
//   - Settling new corners: small loops, parallel planes
//   - Events
#include "wavefront_change.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cmath>      // Required for: fabs()

#include "solver/ridge_trace.h"
#include "solver/tolerance.h"
#include "solver/wall_steps.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// Work lists
//----------------------------------------------------------------------------------
std::vector<int32_t> settleWork;                       // corners to settle after an event
std::vector<int32_t> bornCorners;                      // corners an event left in the wavefront
std::vector<int32_t> collinearLater;                   // collinear corners of two speeds, for the level's end

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A new corner between planes left and right, linked in between prev and next.
int32_t newCorner(int32_t left, int32_t right, int32_t prev, int32_t next, const Point2 &at, double t, bool exactOrigin)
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
void retireCorner(int32_t id)
{
    WavefrontVertex &v = vertexRef(id);
    if (!v.alive) return;
    v.alive = false;
    traceWallCorner(v, wavefront.now);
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
    retireCorner(w);
    retireCorner(z);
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
    retireCorner(u);
    if (sameWay) {
        bool oneSpeed = std::fabs(pa.speed - pc.speed) <= toleranceFactor;
        if (!oneSpeed && pa.speed < pc.speed) {        // a is steeper: c goes on from A
            emitLineRidge(PA, P, a, {-pa.normal.x, -pa.normal.y}, c, t);
            const WavefrontVertex ca = vertexOf(A);
            settleWork.push_back(newCorner(ca.left, c, ca.prev, C, PA, t));
            retireCorner(A);
        } else {                                       // one plane, or c steeper: a goes on to C
            if (!oneSpeed) emitLineRidge(P, PC, c, {-pc.normal.x, -pc.normal.y}, a, t);
            const WavefrontVertex cc = vertexOf(C);
            settleWork.push_back(newCorner(a, cc.right, A, cc.next, PC, t));
            retireCorner(C);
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
        retireCorner(A);
        retireCorner(C);
    } else if (lc < la) {                              // c folds back within a
        emitLineRidge(P, PC, a, towardA, c, t);
        const WavefrontVertex cc = vertexOf(C);
        settleWork.push_back(newCorner(a, cc.right, A, cc.next, PC, t));
        retireCorner(C);
    } else {                                           // a folds back within c
        emitLineRidge(P, PA, a, towardA, c, t);
        const WavefrontVertex ca = vertexOf(A);
        settleWork.push_back(newCorner(ca.left, c, ca.prev, C, PA, t));
        retireCorner(A);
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
        if (ridgeLongEnough(vertexAt(a, t), vertexAt(vertexOf(a.next), t))) return false;
        u = a.next;
    } while (u != v);
    return true;
}

static void retireLoop(int32_t v)
{
    int32_t u = v;
    do {
        int32_t next = vertexOf(u).next;
        retireCorner(u);
        u = next;
    } while (u != v);
}

static bool levelEnding = false;                       // the collinear corners of the level are being settled

// Settles every corner in settleWork; the corners that stay go to bornCorners.
void settleCorners()
{
    while (!settleWork.empty()) {
        int32_t v = settleWork.back();
        settleWork.pop_back();
        const WavefrontVertex &cv = vertexOf(v);
        if (!cv.alive) continue;
        if (cv.next == v) {                            // a loop of one corner
            retireCorner(v);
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
        unmovedCorners.push_back(v);
    }
}

// The level's collinear corners of two speeds, now that nothing else happens at its sweep;
// true when there were any (their new corners are in bornCorners).
bool endCollinearLevel()
{
    bool any = false;
    for (int32_t v : collinearLater)
        if (vertexOf(v).alive) {
            settleWork.push_back(v);
            any = true;
        }
    collinearLater.clear();
    levelEnding = true;
    settleCorners();
    levelEnding = false;
    return any;
}

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
Point2 eventPointAt(const EventCandidate &c, double t)
{
    if (c.kind == SplitEvent) return vertexAt(vertexOf(c.corner), t);
    Point2 p = vertexAt(vertexOf(c.corner), t), q = vertexAt(vertexOf(c.edgeStart), t);
    return {0.5 * (p.x + q.x), 0.5 * (p.y + q.y)};
}

// The edge between v and w shrank to nothing: one corner takes the place of both.
void takeEdgeEvent(const EventCandidate &c)
{
    int32_t v = c.corner, w = c.edgeStart;
    const WavefrontVertex cv = vertexOf(v), cw = vertexOf(w);
    if (cw.next == v) {
        finishPair(v, w);
        return;
    }
    Point2 x = eventPointAt(c, wavefront.now);
    settleWork.push_back(newCorner(cv.left, cw.right, cv.prev, cw.next, x, wavefront.now));
    retireCorner(v);
    retireCorner(w);
}

// Reflex corner r reached the edge from x to y: the wavefront splits there (or, where the
// edge belongs to another loop, two loops join).
void takeSplitEvent(const EventCandidate &c)
{
    int32_t r = c.corner, x = c.edgeStart, y = c.edgeEnd;
    const WavefrontVertex cr = vertexOf(r);
    int32_t e = vertexOf(x).right;
    Point2 p = eventPointAt(c, wavefront.now);
    double t = wavefront.now;
    // The corner reached the edge at one of its ends, and that end is a reflex corner too:
    // the two reflex corners meet head on. The wavefront parts into two loops there, each
    // joining an edge of the one corner to an edge of the other. (Where more corners close
    // in on the point, the loops that shrink to it are finished as such.)
    auto at = [&](int32_t v) { return !ridgeLongEnough(vertexAt(vertexOf(v), t), p); };
    for (int32_t end : {y, x}) {
        const WavefrontVertex ce = vertexOf(end);
        if (!ce.reflex || ce.degenerate || end == cr.prev || end == cr.next || !at(end)) continue;
        if (at(ce.prev) || at(ce.next) || at(cr.prev) || at(cr.next)) continue;
        settleWork.push_back(newCorner(cr.left, ce.right, cr.prev, ce.next, p, t));
        settleWork.push_back(newCorner(ce.left, cr.right, ce.prev, cr.next, p, t));
        retireCorner(r);
        retireCorner(end);
        return;
    }
    int32_t v1 = newCorner(cr.left, e, cr.prev, y, p, t);
    int32_t v2 = newCorner(e, cr.right, x, cr.next, p, t);
    settleWork.push_back(v1);
    settleWork.push_back(v2);
    retireCorner(r);
}
