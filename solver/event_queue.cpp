// event_queue.cpp: a heap of event candidates with lazy invalidation.
//
// Index
//   - The heap
//   - The split index: edges' regions, reflex corners' paths, the sweep window
//   - Split candidates of one reflex corner
//   - Starting, new corners, the next event
#include "event_queue.h"

#include <algorithm>                                   // Required for: std::push_heap, std::pop_heap, std::nth_element
#include <bit>                                         // Required for: std::countr_zero
#include <cmath>                                       // Required for: fabs()

#include "solver/engine_state.h"
#include "solver/split_index.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
// The heap's order, as a function object so that the heap's loops inline it.
struct HeapAfter {
    bool operator()(const EventCandidate &a, const EventCandidate &b) const { return candidateBefore(b, a); }
};
static constexpr HeapAfter heapAfter;

static void push(EngineState &eng, const EventCandidate &c)
{
    if (c.edgeStart < 0) eng.queue.marksInHeap++;    // a mark at the end of a list, not an event
    eng.queue.heap.push_back(c);
    std::push_heap(eng.queue.heap.begin(), eng.queue.heap.end(), heapAfter);
}

static void pushEdge(EngineState &eng, int32_t v)
{
    EventCandidate c;
    if (edgeCandidate(eng, v, c)) push(eng, c);
}

//----------------------------------------------------------------------------------
// Split candidates of one reflex corner
//----------------------------------------------------------------------------------


static SplitList &listOf(EngineState &eng, int32_t r)
{
    if (eng.queue.splitListOf.size() < eng.wave.vertices.size()) eng.queue.splitListOf.resize(eng.wave.vertices.size() * 2, -1);
    int32_t &i = eng.queue.splitListOf[static_cast<size_t>(r)];
    if (i < 0) {
        i = static_cast<int32_t>(eng.queue.splitLists.size());
        eng.queue.splitLists.push_back({});
    }
    return eng.queue.splitLists[static_cast<size_t>(i)];
}

static double boundOf(const SplitList &l) { return l.bounded ? l.threshold.sweep : solverNoBound; }

// Reflex row i becomes row j (j <= i).
static void moveReflexRow(std::vector<ReflexRow> &rows, size_t i, size_t j)
{
    const ReflexRow &a = rows[i / edgeLanes];
    ReflexRow &b = rows[j / edgeLanes];
    size_t li = i % edgeLanes, lj = j % edgeLanes;
    b.px[lj] = a.px[li];
    b.py[lj] = a.py[li];
    b.birth[lj] = a.birth[li];
    b.vx[lj] = a.vx[li];
    b.vy[lj] = a.vy[li];
    b.bound[lj] = a.bound[li];
    b.until[lj] = a.until[li];
    b.id[lj] = a.id[li];
}

// The row of r follows its list's threshold.
static void rowBound(EngineState &eng, int32_t r, const SplitList &l)
{
    if (static_cast<size_t>(r) < eng.queue.rowOf.size() && eng.queue.rowOf[static_cast<size_t>(r)] >= 0) {
        size_t i = static_cast<size_t>(eng.queue.rowOf[static_cast<size_t>(r)]);
        eng.queue.reflexRows[i / edgeLanes].bound[i % edgeLanes] = boundOf(l);
    }
}

static void addRow(EngineState &eng, int32_t r)
{
    const WavefrontVertex &v = vertexOf(eng, r);
    Point2 p = vertexAt(v, v.birth);
    if (eng.queue.rowOf.size() <= static_cast<size_t>(r)) eng.queue.rowOf.resize(static_cast<size_t>(r) * 2 + 16, -1);
    size_t i = eng.queue.reflexCount++;
    eng.queue.rowOf[static_cast<size_t>(r)] = static_cast<int32_t>(i);
    if (i % edgeLanes == 0) eng.queue.reflexRows.push_back(ReflexRow{}); // a new block, its lanes zeros
    ReflexRow &b = eng.queue.reflexRows[i / edgeLanes];
    size_t lane = i % edgeLanes;
    b.px[lane] = p.x;
    b.py[lane] = p.y;
    b.birth[lane] = v.birth;
    b.vx[lane] = v.velocity.x;
    b.vy[lane] = v.velocity.y;
    b.bound[lane] = solverNoBound;
    b.until[lane] = -solverNoBound;
    b.id[lane] = r;
}

// c into the list, in order; what falls off the end becomes the threshold.
static void keep(SplitList &l, const EventCandidate &c)
{
    if (l.bounded && !candidateBefore(c, l.threshold)) return;
    int i = l.count;
    if (l.count == keptSplits) {                       // the last one leaves
        if (!candidateBefore(c, l.kept[keptSplits - 1])) {
            l.threshold = c;
            l.bounded = true;
            return;
        }
        l.threshold = l.kept[keptSplits - 1];
        l.bounded = true;
        i = keptSplits - 1;
    } else {
        l.count++;
    }
    while (i > 0 && candidateBefore(c, l.kept[i - 1])) {
        l.kept[i] = l.kept[i - 1];
        i--;
    }
    l.kept[i] = c;
}

// Lane i % 4 of block i / 4 becomes lane j % 4 of block j / 4.
static void moveEdgeRow(std::vector<EdgeRow> &rows, size_t i, size_t j)
{
    const EdgeRow &a = rows[i / edgeLanes];
    EdgeRow &b = rows[j / edgeLanes];
    size_t li = i % edgeLanes, lj = j % edgeLanes;
    b.nx[lj] = a.nx[li];
    b.ny[lj] = a.ny[li];
    b.speed[lj] = a.speed[li];
    b.bx[lj] = a.bx[li];
    b.by[lj] = a.by[li];
}

static void addLiveCorner(EngineState &eng, int32_t x)
{
    size_t i = eng.queue.liveCorners.size();
    eng.queue.liveCorners.push_back(x);
    if (i % edgeLanes == 0) eng.queue.edgeRows.push_back(EdgeRow{}); // a new block, its lanes zeros
    const WavefrontPlane &pl = planeOf(eng, vertexOf(eng, x).right);
    EdgeRow &b = eng.queue.edgeRows[i / edgeLanes];
    size_t lane = i % edgeLanes;
    b.nx[lane] = pl.normal.x;
    b.ny[lane] = pl.normal.y;
    b.speed[lane] = pl.speed;
    b.bx[lane] = pl.base.x;
    b.by[lane] = pl.base.y;
}

static void dropDeadCorners(EngineState &eng)
{
    if (eng.queue.liveCorners.size() <= 2 * eng.queue.liveAtCompaction + 64) return;
    size_t kept = 0;
    for (size_t i = 0; i < eng.queue.liveCorners.size(); i++)
        if (vertexOf(eng, eng.queue.liveCorners[i]).alive) {
            eng.queue.liveCorners[kept] = eng.queue.liveCorners[i];
            moveEdgeRow(eng.queue.edgeRows, i, kept++);
        }
    eng.queue.liveCorners.resize(kept);
    eng.queue.edgeRows.resize((kept + edgeLanes - 1) / edgeLanes); // the lanes past the last keep finite numbers
    eng.queue.liveAtCompaction = kept;
}

//----------------------------------------------------------------------------------
// The split index: edges' regions, reflex corners' paths, the sweep window
//----------------------------------------------------------------------------------
// Regions and paths are entered a little wider than the tolerance within which a split is
// taken (a corner that reaches an edge within lengthTol of its end still splits it).
static double indexMargin(const EngineState &eng) { return 4.0 * eng.wave.lengthTol; }

// The corners that bound the region the edge from corner x sweeps from now to the end of the
// window, or to where it shrinks away if that comes first: its two ends at both sweeps.
static double edgeRegion(EngineState &eng, int32_t x, Point2 pts[4])
{
    const WavefrontVertex &a = vertexOf(eng, x);
    const WavefrontVertex &b = vertexOf(eng, a.next);
    double tol = eng.wave.lengthTol;
    double t0 = eng.wave.now - 2.0 * tol, t1 = eng.splitIndex.windowEnd;
    EventCandidate c;
    if (edgeCandidate(eng, x, c)) t1 = std::min(t1, c.sweep + 2.0 * tol);
    t1 = std::max(t1, t0);
    pts[0] = vertexAt(a, t0);
    pts[1] = vertexAt(b, t0);
    pts[2] = vertexAt(b, t1);
    pts[3] = vertexAt(a, t1);
    return t1;
}

static void enterEdge(EngineState &eng, int32_t x)
{
    Point2 pts[4];
    double end = edgeRegion(eng, x, pts);
    splitIndexInsert(eng.splitIndex, eng.splitIndex.edges, x, pts, 4, indexMargin(eng), end);
}

// Every live edge anew into the grid's packed lists, for a new window.
static void enterEdgesAnew(EngineState &eng)
{
    SplitIndex &ix = eng.splitIndex;
    ix.bulk.clear();
    for (int32_t x : eng.queue.liveCorners) {
        if (!vertexOf(eng, x).alive) continue;
        SplitRegion r;
        r.end = edgeRegion(eng, x, r.pts);
        r.count = 4;
        r.id = x;
        ix.bulk.push_back(r);
    }
    splitIndexBuild(ix, ix.edges, indexMargin(eng));
}

// The path of reflex corner r from now (or its birth) to sweep until.
static void cornerPath(EngineState &eng, int32_t r, double until, Point2 pts[2])
{
    const WavefrontVertex &v = vertexOf(eng, r);
    double t0 = std::max(eng.wave.now - eng.wave.lengthTol, v.birth);
    pts[0] = vertexAt(v, t0);
    pts[1] = vertexAt(v, std::max(until, t0));
}

// The length of the next window: as long as it takes most live corners to cross two cells
// (the fastest quarter may cross more), and at least a quarter of the sweep so far, so that a
// solve passes through few windows however slowly its corners go at the end.
static double windowLengthNow(EngineState &eng)
{
    std::vector<double> &speeds = eng.splitIndex.speeds;
    speeds.clear();
    for (int32_t x : eng.queue.liveCorners) {
        const WavefrontVertex &v = vertexOf(eng, x);
        if (v.alive) speeds.push_back(std::max(std::fabs(v.velocity.x), std::fabs(v.velocity.y)));
    }
    double fast = 1.0;
    if (!speeds.empty()) {
        auto q = speeds.begin() + static_cast<long>(speeds.size() * 3 / 4);
        std::nth_element(speeds.begin(), q, speeds.end());
        fast = std::max(*q, 1e-6);                     // corners standing still: the fastest plane's speed bounds them
    }
    double length = std::max(2.0 * eng.splitIndex.cell / fast, 0.25 * eng.wave.now);
    return std::ldexp(length, std::min(eng.queue.windowsIdle, 1000)); // twice as long at each window without an event
}

// The grid over the live corners, the first window from the sweep reached.
static void indexStart(EngineState &eng)
{
    SplitIndex &ix = eng.splitIndex;
    eng.queue.marksInHeap = 0;
    eng.queue.windowsIdle = 0;
    ix.windowEnd = solverNoBound;
    eng.queue.indexOff = true;                         // no reflex corner, no split: every edge is tried should one be born
    for (int32_t r : eng.wave.reflexLive)
        if (vertexOf(eng, r).alive) eng.queue.indexOff = false;
    if (eng.queue.liveCorners.size() < static_cast<size_t>(std::max(eng.options->splitIndexFrom, 0)))
        eng.queue.indexOff = true;                     // few corners: trying every edge costs less than the grid
    if (eng.queue.indexOff) return;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    for (int32_t x : eng.queue.liveCorners) {
        Point2 p = vertexAt(vertexOf(eng, x), eng.wave.now);
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    splitIndexLayout(ix, minX, minY, maxX, maxY, eng.queue.liveCorners.size());
    ix.windowEnd = eng.wave.now + windowLengthNow(eng);
    enterEdgesAnew(eng);
}

// The sweep reached the window's end (the earliest thing in the heap is at or after it): the
// next window, with every live edge and every reflex corner's path entered again. When the heap holds no event,
// only ends of lists, the index is put aside: the corners left are tried against every edge
// to no end, as few events are left.
static void indexNextWindow(EngineState &eng, double next)
{
    EventQueue &q = eng.queue;
    SplitIndex &ix = eng.splitIndex;
    if (q.heap.size() == q.marksInHeap || q.windowsIdle >= 64) {
        q.indexOff = true;
        ix.windowEnd = solverNoBound;
        return;
    }
    dropDeadCorners(eng);
    ix.windowEnd = std::max(next, eng.wave.now) + windowLengthNow(eng);
    q.windowsIdle++;
    enterEdgesAnew(eng);
    ix.bulk.clear();                                   // the paths that reach into the new window
    for (size_t i = 0; i < q.reflexCount; i++) {
        int32_t id = q.reflexRows[i / edgeLanes].id[i % edgeLanes];
        double until = q.reflexRows[i / edgeLanes].until[i % edgeLanes];
        if (vertexOf(eng, id).alive && until >= eng.wave.now - eng.wave.lengthTol) {
            SplitRegion r;
            cornerPath(eng, id, until, r.pts);
            r.end = until;
            r.count = 2;
            r.id = id;
            ix.bulk.push_back(r);
        }
    }
    splitIndexBuild(ix, ix.reflex, indexMargin(eng));
}

//----------------------------------------------------------------------------------
// Split lists
//----------------------------------------------------------------------------------
// A threshold of no candidate: every split of the corner at sweep t or later comes after it.
static EventCandidate thresholdAt(double t) { return {t, EdgeEvent, -1, -1, -1}; }

// The list ended at a sweep rather than at a candidate of its own.
static bool endedAtSweep(const SplitList &l) { return l.bounded && l.threshold.corner < 0; }

// The sweep by which reflex corner r is gone while its two edges stay as they are: the
// earlier of the events where one of them shrinks away (the heap holds both). A split of r
// after that would find r gone; should an edge beside it change first, r is scanned again.
static double lifeOf(EngineState &eng, int32_t r)
{
    const WavefrontVertex &v = vertexOf(eng, r);
    EventCandidate c;
    double life = solverNoBound;
    if (edgeCandidate(eng, v.prev, c)) life = c.sweep;
    if (edgeCandidate(eng, r, c)) life = std::min(life, c.sweep);
    return life;
}

// The list ends at sweep t unless it ends before: kept ones from t on leave it.
static void endListAt(SplitList &l, double t)
{
    EventCandidate end = thresholdAt(t);
    if (l.bounded && candidateBefore(l.threshold, end)) return;
    while (l.count > 0 && !candidateBefore(l.kept[l.count - 1], end)) l.count--;
    l.threshold = end;
    l.bounded = true;
}

// The quick test of r against the edge from corner x (when r reaches the edge's line, with
// the full test's own arithmetic), then the full test: into l when it comes before until.
static void tryEdge(EngineState &eng, SplitList &l, int32_t r, const Point2 &p, int32_t x, double until, double earliest)
{
    eng.wave.work++;
    const WavefrontVertex &v = vertexOf(eng, r);
    const WavefrontVertex &s = vertexOf(eng, x);
    if (!s.alive) return;
    const WavefrontPlane &e = planeOf(eng, s.right);
    double rate = e.normal.x * v.velocity.x + e.normal.y * v.velocity.y - e.speed;
    if (!(rate < 0.0)) return;
    double gap = e.normal.x * (p.x - e.base.x) + e.normal.y * (p.y - e.base.y) - e.speed * v.birth;
    double sweep = v.birth - gap / rate;
    double bound = std::min(boundOf(l), until);
    if (sweep > bound || sweep < earliest) return;
    EventCandidate c;
    if (splitCandidate(eng, r, x, c, bound)) keep(l, c);
}

// The quick tests of a block: each row's sweep and whether it passed.
constexpr size_t quickBlock = 64;                      // rows tested at once (a multiple of edgeLanes)

struct QuickBlock {
    double sweep[quickBlock];                          // when the corner reaches the row's line
    uint64_t pass[quickBlock];                         // 1: it does so ahead of the wavefront, between earliest and bound
};

// The rows of the block that passed, one bit each (row i: bit i), to be taken in order.
static uint64_t passedRows(const QuickBlock &b, size_t count)
{
    uint64_t m = 0;
    for (size_t i = 0; i < count && i < quickBlock; i++) m |= b.pass[i] << i; // (never more than a block: said for the compiler's bounds check)
    return m;
}

// One loop the compiler can widen: plain arithmetic, no branch (on x86-64 a copy for AVX2 too,
// chosen when the program starts; AVX2 brings no fused multiply-add, so every row gets the
// same rounded operations either way). A row whose rate fails is divided by -1 instead, as
// the traps for division by zero and overflow may be armed. The copy is chosen by a resolver
// that runs before ThreadSanitizer's runtime is up, which crashes such a build: none there.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define KALVEDO_QUICK_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KALVEDO_QUICK_CLONES
#endif

// A corner (birth point p at birth, velocity v) against the edges of count blocks.
KALVEDO_QUICK_CLONES
static void quickEdges(const EdgeRow *e, size_t count, double vx, double vy, double px, double py, double birth, double bound, double earliest, QuickBlock &b)
{
    for (size_t k = 0; k < count; k++)
        for (int j = 0; j < edgeLanes; j++) {
            double rate = e[k].nx[j] * vx + e[k].ny[j] * vy - e[k].speed[j];
            double gap = e[k].nx[j] * (px - e[k].bx[j]) + e[k].ny[j] * (py - e[k].by[j]) - e[k].speed[j] * birth;
            double sweep = birth - gap / (rate < 0.0 ? rate : -1.0); // a row that fails divides by -1: no trap
            b.sweep[k * edgeLanes + j] = sweep;
            b.pass[k * edgeLanes + j] = (rate < 0.0) & !(sweep > bound) & !(sweep < earliest);
        }
}

// The reflex rows of count blocks against one edge's plane, each against its own bound.
KALVEDO_QUICK_CLONES
static void quickRows(const ReflexRow *row, size_t count, double nx, double ny, double speed, double bx, double by, double earliest, QuickBlock &b)
{
    for (size_t k = 0; k < count; k++)
        for (int j = 0; j < edgeLanes; j++) {
            double rate = nx * row[k].vx[j] + ny * row[k].vy[j] - speed;
            double gap = nx * (row[k].px[j] - bx) + ny * (row[k].py[j] - by) - speed * row[k].birth[j];
            double sweep = row[k].birth[j] - gap / (rate < 0.0 ? rate : -1.0);
            b.pass[k * edgeLanes + j] = (rate < 0.0) & !(sweep > row[k].bound[j]) & !(sweep < earliest);
        }
}

// r against every edge of the wavefront that can meet it up to sweep until, into l: the edges
// the index holds near its path, or every edge when the index is put aside.
static void scanInto(EngineState &eng, SplitList &l, int32_t r, double until)
{
    l.count = 0;
    l.bounded = false;
    dropDeadCorners(eng);
    const WavefrontVertex &v = vertexOf(eng, r);
    const Point2 p = vertexAt(v, v.birth);
    const double earliest = eng.wave.now - eng.wave.lengthTol;
    if (eng.queue.indexOff) {
        // The quick test a block of rows at a time (when r reaches each edge's line, with the
        // full test's own arithmetic), against the bound at the block's start; the bound only
        // falls as candidates are kept, so those that pass are tried again in order against
        // the bound of their turn, as one row at a time would.
        EventCandidate c;
        const std::vector<int32_t> &corners = eng.queue.liveCorners;
        const EdgeRow *rows = eng.queue.edgeRows.data();
        QuickBlock b;
        eng.wave.work += static_cast<int64_t>(corners.size());
        for (size_t at = 0; at < corners.size(); at += quickBlock) {
            size_t count = std::min(quickBlock, corners.size() - at);
            quickEdges(rows + at / edgeLanes, (count + edgeLanes - 1) / edgeLanes, v.velocity.x, v.velocity.y, p.x, p.y, v.birth, std::min(boundOf(l), until), earliest, b);
            for (uint64_t m = passedRows(b, count); m != 0; m &= m - 1) {
                size_t i = static_cast<size_t>(std::countr_zero(m));
                double bound = std::min(boundOf(l), until);
                if (b.sweep[i] > bound) continue;
                int32_t x = corners[at + i];
                if (!vertexOf(eng, x).alive) continue;
                if (splitCandidate(eng, r, x, c, bound)) keep(l, c);
            }
        }
    } else {
        // The path a piece of about four cells at a time, in the order r travels it: once the
        // list is full and ends before the next piece begins, what lies beyond comes too late.
        // (Pieces of one cell asked for the cells where two pieces meet twice over, for little
        // more stopping early.)
        SplitIndex &ix = eng.splitIndex;
        Point2 path[2];
        cornerPath(eng, r, until, path);
        double t0 = std::max(earliest, v.birth);
        double length = std::max(std::fabs(path[1].x - path[0].x), std::fabs(path[1].y - path[0].y));
        int pieces = static_cast<int>(std::min(length * ix.inverse * 0.25 + 1.0, 256.0));
        for (int k = 0; k < pieces; k++) {
            double ta = t0 + (until - t0) * k / pieces, tb = k + 1 == pieces ? until : t0 + (until - t0) * (k + 1) / pieces;
            if (k > 0 && boundOf(l) < ta - eng.wave.lengthTol) break;
            Point2 piece[2] = {k == 0 ? path[0] : vertexAt(v, ta), k + 1 == pieces ? path[1] : vertexAt(v, tb)};
            splitIndexQuery(ix, ix.edges, piece, 2, indexMargin(eng), ta - eng.wave.lengthTol, eng.wave.vertices.size(), k > 0);
            for (int32_t x : ix.found) tryEdge(eng, l, r, p, x, until, earliest);
        }
        // Its path up to the end of its list, for the edges that change later.
        double end = std::min(until, boundOf(l));
        cornerPath(eng, r, end, path);
        splitIndexInsert(ix, ix.reflex, r, path, 2, indexMargin(eng), end);
    }
    if (until < solverNoBound) endListAt(l, until);
}

// The same two lists of kept splits.
static bool sameSplits(const SplitList &a, const SplitList &b)
{
    auto same = [](const EventCandidate &x, const EventCandidate &y) { return !candidateBefore(x, y) && !candidateBefore(y, x); };
    if (a.count != b.count || a.bounded != b.bounded) return false;
    for (int i = 0; i < a.count; i++)
        if (!same(a.kept[i], b.kept[i])) return false;
    return !a.bounded || same(a.threshold, b.threshold);
}

// Tests only: r's list against the full test of r against every edge the queue holds, to no
// end, the list cut afterwards at the same sweep.
static void checkScan(EngineState &eng, int32_t r, const SplitList &scanned)
{
    SplitList all = {};
    EventCandidate c;
    for (int32_t x : eng.queue.liveCorners)
        if (vertexOf(eng, x).alive && splitCandidate(eng, r, x, c, boundOf(all))) keep(all, c);
    if (endedAtSweep(scanned)) endListAt(all, scanned.threshold.sweep);
    eng.result->stats.queueScanChecks++;
    if (!sameSplits(all, scanned)) eng.result->stats.queueScanMismatches++;
}

// The best splits of r before it is gone (before sweep until) or before the index's window
// ends; the best one goes to the heap, or, when there is none, a mark at that sweep that has r
// scanned again should it still be there: in the next window, or, when the list ended before
// the window's end, to no end.
static void scanSplits(EngineState &eng, int32_t r, double until)
{
    SplitList &l = listOf(eng, r);
    double end = std::min(until, eng.splitIndex.windowEnd); // the index knows the edges up to its window's end
    scanInto(eng, l, r, end);
    l.atWindow = end < until;
    if (eng.options->queueScanCheck) checkScan(eng, r, l);
    rowBound(eng, r, l);
    if (static_cast<size_t>(r) < eng.queue.rowOf.size() && eng.queue.rowOf[static_cast<size_t>(r)] >= 0) {
        size_t i = static_cast<size_t>(eng.queue.rowOf[static_cast<size_t>(r)]);
        eng.queue.reflexRows[i / edgeLanes].until[i % edgeLanes] = std::min(end, boundOf(l));
    }
    if (l.count > 0) push(eng, l.kept[0]);
    else if (l.bounded) push(eng, {l.threshold.sweep, SplitEvent, r, -1, -1});
}

static void scanSplits(EngineState &eng, int32_t r) { scanSplits(eng, r, lifeOf(eng, r)); }

// r against one edge with a new corner: kept when it comes before the threshold, and into
// the heap when it is r's best.
static void offerSplit(EngineState &eng, int32_t r, int32_t x)
{
    SplitList &l = listOf(eng, r);
    EventCandidate c;
    if (!splitCandidate(eng, r, x, c, boundOf(l))) return;
    bool best = l.count == 0 || candidateBefore(c, l.kept[0]);
    keep(l, c);
    rowBound(eng, r, l);
    if (best) push(eng, c);
}

// r's best went stale: the next current one, or every edge again when none is left.
static void refreshSplits(EngineState &eng, int32_t r)
{
    SplitList &l = listOf(eng, r);
    int kept = 0;
    for (int i = 0; i < l.count; i++)
        if (candidateCurrent(eng, l.kept[i])) l.kept[kept++] = l.kept[i];
    l.count = kept;
    if (kept > 0) push(eng, l.kept[0]);
    else if (l.bounded) scanSplits(eng, r);
}

//----------------------------------------------------------------------------------
// Starting, new corners, the next event
//----------------------------------------------------------------------------------
void queueStart(EngineState &eng)
{
    eng.queue.heap.clear();
    eng.queue.tied.clear();
    eng.queue.tiedEdgeRun.clear();
    eng.queue.tiedSplitRun.clear();
    eng.queue.tiedEdgeAt = eng.queue.tiedSplitAt = 0;
    eng.queue.tiedMarks.clear();
    eng.queue.walls = false;
    for (const WavefrontPlane &p : eng.wave.planes) eng.queue.walls = eng.queue.walls || p.speed == 0.0;
    eng.queue.liveCorners.clear();
    eng.queue.edgeRows.clear();
    eng.queue.splitLists.clear();
    eng.queue.splitListOf.assign(eng.wave.vertices.size() * 2, -1);
    int32_t n = static_cast<int32_t>(eng.wave.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(eng, v).alive) {
            pushEdge(eng, v);
            addLiveCorner(eng, v);
        }
    eng.queue.liveAtCompaction = eng.queue.liveCorners.size();
    indexStart(eng);
    eng.queue.reflexRows.clear();
    eng.queue.reflexCount = 0;
    eng.queue.rowOf.assign(eng.wave.vertices.size() * 2, -1);
    eng.queue.eventsSinceCompaction = 0;
    for (int32_t r : eng.wave.reflexLive)
        if (vertexOf(eng, r).alive) addRow(eng, r);
    for (int32_t r : eng.wave.reflexLive) {
        if (vertexOf(eng, r).alive) scanSplits(eng, r);
        if (wavefrontPoll(eng)) return;                // Esc: the solve ends without these
    }
}

void queueCornersBorn(EngineState &eng, const std::vector<int32_t> &born)
{
    eng.queue.windowsIdle = 0;
    eng.queue.touchedEdges.clear();
    for (int32_t v : born) {
        const WavefrontVertex &b = vertexOf(eng, v);
        if (!b.alive) continue;
        addLiveCorner(eng, v);
        eng.queue.touchedEdges.push_back(b.prev);
        eng.queue.touchedEdges.push_back(v);
    }
    std::sort(eng.queue.touchedEdges.begin(), eng.queue.touchedEdges.end());
    eng.queue.touchedEdges.erase(std::unique(eng.queue.touchedEdges.begin(), eng.queue.touchedEdges.end()), eng.queue.touchedEdges.end());
    for (int32_t s : eng.queue.touchedEdges) pushEdge(eng, s);
    // The dead leave the table every 64 events, or with the index (where the table is not
    // read through) every so often for its size.
    int64_t compactEvery = eng.queue.indexOff ? 64 : 64 + static_cast<int64_t>(eng.queue.reflexCount / 8);
    if (++eng.queue.eventsSinceCompaction >= compactEvery) {
        size_t kept = 0;
        for (size_t i = 0; i < eng.queue.reflexCount; i++) {
            int32_t id = eng.queue.reflexRows[i / edgeLanes].id[i % edgeLanes];
            if (!vertexOf(eng, id).alive) {
                eng.queue.rowOf[static_cast<size_t>(id)] = -1;
                continue;
            }
            eng.queue.rowOf[static_cast<size_t>(id)] = static_cast<int32_t>(kept);
            moveReflexRow(eng.queue.reflexRows, i, kept++);
        }
        eng.queue.reflexCount = kept;
        eng.queue.reflexRows.resize((kept + edgeLanes - 1) / edgeLanes); // the lanes past the last keep finite numbers
        eng.queue.eventsSinceCompaction = 0;
    }
    size_t oldRows = eng.queue.reflexCount;
    for (int32_t v : born)
        if (vertexOf(eng, v).alive && vertexOf(eng, v).reflex) addRow(eng, v);
    if (!eng.queue.indexOff)                           // the changed edges into the index, for the scans from here on
        for (int32_t s : eng.queue.touchedEdges)
            if (vertexOf(eng, s).alive) enterEdge(eng, s);
    for (int32_t v : born)
        if (vertexOf(eng, v).alive && vertexOf(eng, v).reflex) scanSplits(eng, v);

    // Every other reflex corner against the edges that changed (those the index holds near the
    // edge's region), first with a quick test of when it reaches the edge's line (the same
    // arithmetic the full test begins with).
    double earliest = eng.wave.now - eng.wave.lengthTol;
    auto offerTo = [&](size_t i, int32_t s, const WavefrontPlane &pl) {
        eng.wave.work++;
        const ReflexRow &row = eng.queue.reflexRows[i / edgeLanes];
        size_t j = i % edgeLanes;
        double rate = pl.normal.x * row.vx[j] + pl.normal.y * row.vy[j] - pl.speed;
        if (!(rate < 0.0)) return;
        double gap = pl.normal.x * (row.px[j] - pl.base.x) + pl.normal.y * (row.py[j] - pl.base.y) - pl.speed * row.birth[j];
        double sweep = row.birth[j] - gap / rate;
        if (sweep > row.bound[j] || sweep < earliest) return;
        if (vertexOf(eng, row.id[j]).alive) offerSplit(eng, row.id[j], s);
    };
    for (int32_t s : eng.queue.touchedEdges) {
        if (!vertexOf(eng, s).alive) continue;
        const WavefrontPlane &pl = planeOf(eng, vertexOf(eng, s).right);
        if (eng.queue.indexOff) {                      // the quick test a block at a time: a row's offer changes only its own bound
            QuickBlock b;
            eng.wave.work += static_cast<int64_t>(oldRows);
            for (size_t at = 0; at < oldRows; at += quickBlock) {
                size_t count = std::min(quickBlock, oldRows - at);
                quickRows(eng.queue.reflexRows.data() + at / edgeLanes, (count + edgeLanes - 1) / edgeLanes, pl.normal.x, pl.normal.y, pl.speed, pl.base.x, pl.base.y, earliest, b);
                for (uint64_t m = passedRows(b, count); m != 0; m &= m - 1) {
                    size_t i = at + static_cast<size_t>(std::countr_zero(m));
                    int32_t id = eng.queue.reflexRows[i / edgeLanes].id[i % edgeLanes];
                    if (vertexOf(eng, id).alive) offerSplit(eng, id, s);
                }
            }
            continue;
        }
        Point2 pts[4];
        edgeRegion(eng, s, pts);
        SplitIndex &ix = eng.splitIndex;
        splitIndexQuery(ix, ix.reflex, pts, 4, indexMargin(eng), earliest, eng.wave.vertices.size());
        for (int32_t r : ix.found) {
            int32_t i = eng.queue.rowOf[static_cast<size_t>(r)];
            if (i >= 0 && static_cast<size_t>(i) < oldRows) offerTo(static_cast<size_t>(i), s, pl);
        }
    }

    // A reflex corner beside a new corner has a new edge, so it may live longer than its scan went.
    eng.queue.touchedEdges.clear();
    for (int32_t v : born) {
        const WavefrontVertex &b = vertexOf(eng, v);
        if (!b.alive) continue;
        eng.queue.touchedEdges.push_back(b.prev);
        eng.queue.touchedEdges.push_back(b.next);
    }
    std::sort(eng.queue.touchedEdges.begin(), eng.queue.touchedEdges.end());
    eng.queue.touchedEdges.erase(std::unique(eng.queue.touchedEdges.begin(), eng.queue.touchedEdges.end()), eng.queue.touchedEdges.end());
    std::vector<int32_t> &bornSorted = eng.queue.bornSorted; // a level's end may bear many corners at once
    bool many = born.size() > 16;
    if (many) {
        bornSorted.assign(born.begin(), born.end());
        std::sort(bornSorted.begin(), bornSorted.end());
    }
    auto wasBorn = [&](int32_t r) {
        return many ? std::binary_search(bornSorted.begin(), bornSorted.end(), r) : std::find(born.begin(), born.end(), r) != born.end();
    };
    for (int32_t r : eng.queue.touchedEdges) {
        const WavefrontVertex &v = vertexOf(eng, r);
        if (!v.alive || !v.reflex || wasBorn(r)) continue;
        const SplitList &l = listOf(eng, r);
        if (!endedAtSweep(l)) continue;
        double life = lifeOf(eng, r);
        if (std::min(life, eng.splitIndex.windowEnd) > l.threshold.sweep) scanSplits(eng, r, life); // it lives longer: what lies beyond its list
    }
}

// A candidate off the heap that is not an event now: the mark at the end of a scan has its
// corner scanned again if it is still there, and a split whose edge changed gives way to the
// corner's next best. True when it was such a candidate.
static bool seenToAsStale(EngineState &eng, const EventCandidate &c)
{
    if (c.edgeStart < 0) {                             // the mark at the end of a scan: r is still there
        const SplitList &l = listOf(eng, c.corner);
        if (vertexOf(eng, c.corner).alive && l.count == 0 && endedAtSweep(l) && l.threshold.sweep == c.sweep) {
            if (l.atWindow) {                          // its list ended with the index's window: the next one
                scanSplits(eng, c.corner);
            } else {
                eng.result->stats.queueOutlived++;
                scanSplits(eng, c.corner, solverNoBound);
            }
        }
        return true;
    }
    if (candidateCurrent(eng, c)) return false;
    if (c.kind == SplitEvent && vertexOf(eng, c.corner).alive) refreshSplits(eng, c.corner);
    return true;
}

// The main heap's first candidate, taken off. A mark or an event at or beyond the split index's
// window's end has the next window begun first, so that the corners scanned from here on are
// scanned in it.
static EventCandidate popFront(EngineState &eng)
{
    EventQueue &q = eng.queue;
    std::pop_heap(q.heap.begin(), q.heap.end(), heapAfter);
    EventCandidate c = q.heap.back();
    q.heap.pop_back();
    bool mark = c.edgeStart < 0;
    if (mark) q.marksInHeap--;
    if (!q.indexOff && !(c.sweep < eng.splitIndex.windowEnd) && (mark || candidateCurrent(eng, c))) indexNextWindow(eng, c.sweep);
    return c;
}

// The events of one height are taken from a heap of their own, in the order of tiedBefore:
// every candidate within the length tolerance above the tie's first sweep goes there from the
// main heap (stale ones seen to on the way, which may add more), and the marks at the ends of
// scans met there wait until the tie is done, after the events at their sweep as before. In a
// solve without walls every rate is 0, so the tie's order is by kind, then by candidateBefore:
// the candidates the main heap gives in order join a run of their kind instead, each run in
// that order (one that would come before its run's last goes to the heap), and the tie's next
// event is the first of the two runs' heads and the heap's top.
struct TiedAfter {
    bool operator()(const TiedEvent &a, const TiedEvent &b) const { return tiedBefore(b, a); }
};
static constexpr TiedAfter tiedAfter;

// c with its rate (0 for every event of a solve without walls).
static TiedEvent tiedOf(EngineState &eng, const EventCandidate &c) { return {c, eng.queue.walls ? wallRate(eng, c) : 0.0}; }

// The sweep of the main heap's second candidate (of two or more): one of the root's children.
static double secondSweep(const EventQueue &q)
{
    double s = q.heap[1].sweep;
    if (q.heap.size() > 2 && q.heap[2].sweep < s) s = q.heap[2].sweep;
    return s;
}

static bool tieEmpty(const EventQueue &q) { return q.tied.empty() && q.tiedEdgeAt == q.tiedEdgeRun.size() && q.tiedSplitAt == q.tiedSplitRun.size(); }

// c into the tie: onto its kind's run when it keeps the run in order, else into the heap.
static void tieAdd(EngineState &eng, const EventCandidate &c)
{
    EventQueue &q = eng.queue;
    if (!q.walls) {
        std::vector<EventCandidate> &run = c.kind == EdgeEvent ? q.tiedEdgeRun : q.tiedSplitRun;
        size_t at = c.kind == EdgeEvent ? q.tiedEdgeAt : q.tiedSplitAt;
        if (run.size() == at || !candidateBefore(c, run.back())) {
            run.push_back(c);
            return;
        }
    }
    q.tied.push_back(tiedOf(eng, c));
    std::push_heap(q.tied.begin(), q.tied.end(), tiedAfter);
}

// The tie's first candidate (the tie not empty), taken off.
static EventCandidate tieTake(EventQueue &q)
{
    const EventCandidate *best = nullptr;              // a run's head, when one comes first
    int from = 0;                                      // 1: the edges' run, 2: the splits' run
    if (q.tiedEdgeAt < q.tiedEdgeRun.size()) {
        best = &q.tiedEdgeRun[q.tiedEdgeAt];
        from = 1;
    } else if (q.tiedSplitAt < q.tiedSplitRun.size()) {
        best = &q.tiedSplitRun[q.tiedSplitAt];
        from = 2;
    }
    if (best != nullptr && !q.tied.empty() && !tiedBefore({*best, 0.0}, q.tied.front())) best = nullptr;
    if (best == nullptr) {
        std::pop_heap(q.tied.begin(), q.tied.end(), tiedAfter);
        EventCandidate c = q.tied.back().c;
        q.tied.pop_back();
        return c;
    }
    EventCandidate c = *best;
    if (from == 1 && ++q.tiedEdgeAt == q.tiedEdgeRun.size()) {
        q.tiedEdgeRun.clear();
        q.tiedEdgeAt = 0;
    }
    if (from == 2 && ++q.tiedSplitAt == q.tiedSplitRun.size()) {
        q.tiedSplitRun.clear();
        q.tiedSplitAt = 0;
    }
    return c;
}

bool queueNext(EngineState &eng, EventCandidate &out)
{
    EventQueue &q = eng.queue;
    for (;;) {
        if ((!tieEmpty(q) || !q.tiedMarks.empty()) && !q.heap.empty() && q.heap.front().sweep < q.tieSweep) {
            // A candidate below the tie (a level's collinear corners settled meanwhile, or an
            // event's rounding): the tie goes back, to be gathered again from there.
            for (const TiedEvent &t : q.tied) push(eng, t.c);
            for (size_t i = q.tiedEdgeAt; i < q.tiedEdgeRun.size(); i++) push(eng, q.tiedEdgeRun[i]);
            for (size_t i = q.tiedSplitAt; i < q.tiedSplitRun.size(); i++) push(eng, q.tiedSplitRun[i]);
            for (const EventCandidate &m : q.tiedMarks) push(eng, m);
            q.tied.clear();
            q.tiedEdgeRun.clear();
            q.tiedSplitRun.clear();
            q.tiedEdgeAt = q.tiedSplitAt = 0;
            q.tiedMarks.clear();
        }
        if (tieEmpty(q)) {
            if (!q.tiedMarks.empty()) {                // the tie is done: its marks
                for (const EventCandidate &m : q.tiedMarks) seenToAsStale(eng, m);
                q.tiedMarks.clear();
                continue;
            }
            if (q.heap.empty()) return false;
            q.tieSweep = q.heap.front().sweep;
            // Alone at its height (the common case): taken straight from the main heap.
            EventCandidate c = q.heap.front();
            if (c.edgeStart >= 0 && (q.heap.size() == 1 || secondSweep(q) > q.tieSweep + eng.wave.lengthTol)) {
                popFront(eng);
                if (seenToAsStale(eng, c)) continue;
                out = c;
                return true;
            }
        }
        const double last = q.tieSweep + eng.wave.lengthTol;
        while (!q.heap.empty() && q.heap.front().sweep <= last) {
            EventCandidate c = popFront(eng);
            if (c.edgeStart < 0) q.tiedMarks.push_back(c);
            else if (!seenToAsStale(eng, c)) tieAdd(eng, c);
        }
        if (tieEmpty(q)) continue;
        EventCandidate c = tieTake(q);
        if (seenToAsStale(eng, c)) continue;           // an earlier event of the tie changed it
        out = c;
        return true;
    }
}

// Back into the tie it came from, so that the tie's marks still wait for it.
void queuePutBack(EngineState &eng, const EventCandidate &c)
{
    EventQueue &q = eng.queue;
    q.tied.push_back(tiedOf(eng, c));
    std::push_heap(q.tied.begin(), q.tied.end(), tiedAfter);
}
