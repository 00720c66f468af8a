// wavefront_step.cpp: the recursive wavefront step and the split of a wavefront in two.
//
// Index
//   - Depth, outcome and guards
//   - Merging collinear neighbours
//   - Advance, corners and removal
//   - Split detection and the split
//   - The step
//
// A corner is owned by the edge that ends at it; that edge's activeRidge is the ridge segment
// the corner traces. A step moves every edge inward to the next event height, recomputes the
// corners, drops vanished edges and splits the wavefront where a corner touches an edge.
// The next level follows in the same frame (a loop), so the stack grows only with splits.
#include "wavefront_step.h"

#include <cmath>   // Required for: sqrt(), fabs()
#include <cstdio>  // Required for: fputc(), fflush()
#include <vector>  // Required for: std::vector (the segments a debug level shows, grows only)

#include "solver/event_search.h"
#include "solver/solve_driver.h"
#include "solver/solver_hooks.h"

//----------------------------------------------------------------------------------
// Depth, outcome and guards
//----------------------------------------------------------------------------------
int32_t solverDepth = 0;                               // step levels under way
bool solveIncomplete = false;                          // a level ended stuck or without candidate
bool solveHalted = false;                              // the step budget is spent
double splitTolerance = 1E-8;                          // set per solve from the outline's size
double heightLimit = 1E300;                            // set per solve from size and steepest slope
int64_t stepBudget = 1000000;                          // set per solve from the edge count
int64_t stepsTaken = 0;                                // counted per solve
int32_t solverBeeps = 0;                               // for tests and the batch tool

void solverBeep()
{
    solverBeeps++;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

static bool solveStopped() { return solveAbandoned || solveHalted; }

// Debug mode: the wavefront's segments go to the designer's hook, which shows them and pauses
// when asked; its answer is the solve's Esc state, as an input pass's is.
static std::vector<LineSeg> shownSegments;             // one level's wavefront, reused

static void showLevel(ItemList &L, uint8_t colour, const Point2 *eventPoint)
{
    if (solverHooks.levelShown == nullptr) return;
    shownSegments.clear();
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(L); e != nullptr; e = nextAs(e)) shownSegments.push_back(e->line);
    solveAbandoned = solverHooks.levelShown(shownSegments.data(), static_cast<int32_t>(shownSegments.size()), colour,
                                            eventPoint, true);
}

//----------------------------------------------------------------------------------
// Merging collinear neighbours
//----------------------------------------------------------------------------------
// n continues on e's line: the pair becomes one edge. A fold's overlap, or the steeper of two
// collinear edges with different slopes, becomes a ridge.
static void mergePair(ItemList &L, OutlineEdge *e, OutlineEdge *n)
{
    if (n == e) {                                      // a wavefront of one edge
        addRidge(e->line.end, e->line.end);
        listRemove(L, asItem(e), true);
        return;
    }
    bool a = pointBetween(e->line.end, n->line.end, e->line.start); // n folds back within e
    bool b = pointBetween(e->line.end, e->line.start, n->line.end); // n folds back beyond e's start
    if (!a && !b && !nearlyEqual(n->slope, e->slope)) {
        a = n->slope > e->slope;
        b = n->slope < e->slope;
    }
    if (a) addRidge(e->line.end, n->line.end);
    else if (b) addRidge(e->line.end, e->line.start);
    e->activeRidge = n->activeRidge;
    if (b) {
        listPrevAs(L, e)->activeRidge = nullptr;
        e->slope = n->slope;
        e->slopeTan = n->slopeTan;
    }
    if (a) e->activeRidge = nullptr;
    e->line.end = n->line.end;
    updateLineSeg(e->line);
    listRemove(L, asItem(n), true);
    if (segmentDegenerate(e->line)) listRemove(L, asItem(e), true);
}

// n's end on e's line: the kernel's test, or within the world-unit tolerance. The kernel's
// tolerance applies to a cross product that grows with e's length, so for long edges it is
// far below the rounding of the corners, and two collinear edges would stay apart.
static bool continuesLine(const Point2 &x, const LineSeg &e)
{
    if (pointOnLine(x, e)) return true;
    double dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
    double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > splitTolerance)) return false;
    return std::fabs((x.x - e.start.x) * dy - (x.y - e.start.y) * dx) / len <= splitTolerance;
}

static void mergeCollinear(ItemList &L)
{
    OutlineEdge *e = listHeadAs<OutlineEdge>(L);
    while (e != nullptr) {
        OutlineEdge *n = listNextAs(L, e);
        if (continuesLine(n->line.end, e->line)) {
            mergePair(L, e, n);
            e = listHeadAs<OutlineEdge>(L);
        } else {
            e = nextAs(e);
        }
    }
}

//----------------------------------------------------------------------------------
// Advance, corners and removal
//----------------------------------------------------------------------------------
static void advanceEdges(ItemList &L, double best)
{
    for (OutlineEdge *p = listHeadAs<OutlineEdge>(L); p != nullptr; p = nextAs(p)) {
        double d = allSlopesEqual ? best / p->line.length : best / p->line.length / p->slopeTan;
        if (outlineClockwise) d = -d;
        double sx = p->line.dy * d, sy = -p->line.dx * d; // toward the interior
        p->savedEnd = p->line.end;
        p->line.start.x += sx;
        p->line.start.y += sy;
        p->line.end.x += sx;
        p->line.end.y += sy;
    }
}

static void traceCorner(OutlineEdge *p, const Point2 &r)
{
    if (p->activeRidge == nullptr) {
        p->activeRidge = addRidge(p->savedEnd, r);
        return;
    }
    // A corner between the same two edges moves on a straight line: its ridge grows.
    Point2 oldEnd = p->activeRidge->line.end;
    p->activeRidge->line.end = r;
    if (progressMode && solverHooks.ridgeMoved != nullptr) solverHooks.ridgeMoved(p->activeRidge, oldEnd);
}

static void recomputeCorners(ItemList &L)
{
    OutlineEdge *head = listHeadAs<OutlineEdge>(L);
    OutlineEdge *tail = listTailAs<OutlineEdge>(L);
    // The tail's corner is met against the head's advanced line: by then the loop has moved
    // the head's end to its new corner, which may be its advanced start (no direction left).
    LineSeg headAdvanced = head->line;
    for (OutlineEdge *p = head; p != nullptr; p = nextAs(p)) {
        OutlineEdge *n = listNextAs(L, p);
        intersectSegments(p->line, p == tail ? headAdvanced : n->line, false);
        Point2 r = intersectionPoint;
        traceCorner(p, r);
        p->line.end = r;
        if (p != tail && pointsNear(n->line.end, r)) { // keep a direction for n's own corner
            n->line.end.x += n->line.dx;
            n->line.end.y += n->line.dy;
        }
        n->line.start = r;
        if (pollInput()) break;
    }
}

static void removeVanished(ItemList &L)
{
    OutlineEdge *p = listHeadAs<OutlineEdge>(L);
    while (p != nullptr) {
        OutlineEdge *following = nextAs(p);
        updateLineSeg(p->line);
        if (nearlyEqual(p->line.length, 0.0)) {
            listPrevAs(L, p)->activeRidge = nullptr;   // the corner before p is a new corner
            listRemove(L, asItem(p), true);
        }
        p = following;
    }
}

//----------------------------------------------------------------------------------
// Split detection and the split
//----------------------------------------------------------------------------------
bool cornerOnEdge(const Point2 &x, const LineSeg &edge)
{
    // Distance and extent in world units: a cross product grows with the edge's length, so
    // an absolute tolerance on it would be far tighter for long edges than for short ones.
    double dx = edge.end.x - edge.start.x, dy = edge.end.y - edge.start.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double px = x.x - edge.start.x, py = x.y - edge.start.y;
    if (!(len > splitTolerance)) return std::sqrt(px * px + py * py) <= splitTolerance;
    double across = std::fabs(px * dy - py * dx) / len;
    if (across > splitTolerance) return false;
    double along = (px * dx + py * dy) / len;
    return along >= -splitTolerance && along <= len + splitTolerance;
}

static void clearRidgesEndingAt(ItemList &L, const Point2 &x)
{
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(L); e != nullptr; e = nextAs(e))
        if (pointsNear(e->line.end, x)) e->activeRidge = nullptr;
}

void splitWavefront(OutlineEdge *q, OutlineEdge *p, ItemList &L)
{
    Point2 x = q->line.end;                            // the touching corner
    if (debugMode) showLevel(L, 12, &x);
    ItemList m;
    listInit(m, outlineItemSize, splitListTag);
    OutlineEdge *cur = listHeadAs<OutlineEdge>(L);
    while (cur != nullptr) {
        OutlineEdge *nxt = nextAs(cur);
        bool isQ = cur == q, isP = cur == p;
        if (!isP) listTransferToEnd(L, m, asItem(cur));
        if (!isQ && !isP) {
            cur = nxt;
            continue;
        }
        listAppend(m, asItem(p), true);
        OutlineEdge *c = listTailAs<OutlineEdge>(m);
        OutlineEdge *resume;
        if (isP) {                                     // p first: C is the part before X
            p->line.start = x;
            c->line.end = x;
            c->activeRidge = nullptr;
            resume = nextAs(q);
        } else {                                       // q first: C is the part after X
            p->line.end = x;
            c->line.start = x;
            p->activeRidge = nullptr;
            resume = nextAs(p);
        }
        q->activeRidge = nullptr;
        if (segmentDegenerate(p->line)) listRemove(L, asItem(p), true);
        if (segmentDegenerate(c->line)) listRemoveLast(m, true);
        cur = resume;
    }
    // Every corner at X is new in both loops, also where a dropped part handed X to the
    // edge before it.
    clearRidgesEndingAt(L, x);
    clearRidgesEndingAt(m, x);
    solveStep(m);
    listClear(m);
}

static bool splitPass(ItemList &L)
{
    bool split = false;
    OutlineEdge *q = listHeadAs<OutlineEdge>(L);
    while (q != nullptr) {
        OutlineEdge *hit = nullptr;
        for (OutlineEdge *p = listHeadAs<OutlineEdge>(L); p != nullptr; p = nextAs(p)) {
            if (p != q && p != listNextAs(L, q) && cornerOnEdge(q->line.end, p->line)) {
                hit = p;
                break;
            }
        }
        if (hit != nullptr) {
            splitWavefront(q, hit, L);
            split = true;
            q = listHeadAs<OutlineEdge>(L);
        } else {
            q = nextAs(q);
        }
    }
    return split;
}

//----------------------------------------------------------------------------------
// The step
//----------------------------------------------------------------------------------
// A level that ends stuck or without a candidate ends only itself: the caller (a split) goes on.
static void endStuck()
{
    solveIncomplete = true;
    solverBeep();
}

void solveStep(ItemList &L)
{
    int32_t levels = 0;                                // levels this frame entered
    while (!solveStopped()) {
        solverDepth++;
        levels++;
        if (++stepsTaken > stepBudget) {               // a solve that does not converge
            solveHalted = true;
            endStuck();
            break;
        }
        mergeCollinear(L);
        if (debugMode && !listIsEmpty(L)) showLevel(L, 13, nullptr);
        if (progressMode && solverHooks.levelDone != nullptr) solverHooks.levelDone();
        if (L.count <= 2) {                            // finish
            OutlineEdge *h = listHeadAs<OutlineEdge>(L);
            if (h != nullptr && !segmentDegenerate(h->line)) addRidge(h->line.start, h->line.end);
            listClear(L);
        }
        if (listIsEmpty(L)) break;
        double best = findNextEvent(L);
        if (solveAbandoned) break;                     // Esc in the search: its minimum may be too high
        if (!(best < heightLimit)) {                   // no candidate (or none that can be real)
            endStuck();
            break;
        }
        if (best != 0.0) {
            advanceEdges(L, best);
            recomputeCorners(L);
            removeVanished(L);
        }
        bool split = splitPass(L);
        if (best == 0.0 && !split) {                   // stuck: the ridges so far stay
            endStuck();
            break;
        }
    }
    solverDepth -= levels;
}
