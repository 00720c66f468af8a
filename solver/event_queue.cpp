// event_queue.cpp: a heap of event candidates with lazy invalidation.
//
// Index
//   - The heap
//   - Split candidates of one reflex corner
//   - Starting, new corners, the next event
#include "event_queue.h"

#include <algorithm>                                   // Required for: std::push_heap, std::pop_heap

#include "solver/engine_state.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
static bool heapAfter(const EventCandidate &a, const EventCandidate &b) { return candidateBefore(b, a); }

static void push(EngineState &eng, const EventCandidate &c)
{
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

// The row of r follows its list's threshold.
static void rowBound(EngineState &eng, int32_t r, const SplitList &l)
{
    if (static_cast<size_t>(r) < eng.queue.rowOf.size() && eng.queue.rowOf[static_cast<size_t>(r)] >= 0)
        eng.queue.reflexRows[static_cast<size_t>(eng.queue.rowOf[static_cast<size_t>(r)])].bound = boundOf(l);
}

static void addRow(EngineState &eng, int32_t r)
{
    const WavefrontVertex &v = vertexOf(eng, r);
    Point2 p = vertexAt(v, v.birth);
    if (eng.queue.rowOf.size() <= static_cast<size_t>(r)) eng.queue.rowOf.resize(static_cast<size_t>(r) * 2 + 16, -1);
    eng.queue.rowOf[static_cast<size_t>(r)] = static_cast<int32_t>(eng.queue.reflexRows.size());
    eng.queue.reflexRows.push_back({p.x, p.y, v.birth, v.velocity.x, v.velocity.y, solverNoBound, r});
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

static void addLiveCorner(EngineState &eng, int32_t x)
{
    eng.queue.liveCorners.push_back(x);
    const WavefrontPlane &pl = planeOf(eng, vertexOf(eng, x).right);
    eng.queue.edgeRows.push_back({pl.normal.x, pl.normal.y, pl.speed, pl.base.x, pl.base.y, x});
}

static void dropDeadCorners(EngineState &eng)
{
    if (eng.queue.liveCorners.size() <= 2 * eng.queue.liveAtCompaction + 64) return;
    size_t kept = 0;
    for (size_t i = 0; i < eng.queue.liveCorners.size(); i++)
        if (vertexOf(eng, eng.queue.liveCorners[i]).alive) {
            eng.queue.liveCorners[kept] = eng.queue.liveCorners[i];
            eng.queue.edgeRows[kept++] = eng.queue.edgeRows[i];
        }
    eng.queue.liveCorners.resize(kept);
    eng.queue.edgeRows.resize(kept);
    eng.queue.liveAtCompaction = kept;
}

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

// r against every edge of the wavefront up to sweep until, into l.
static void scanInto(EngineState &eng, SplitList &l, int32_t r, double until)
{
    l.count = 0;
    l.bounded = false;
    dropDeadCorners(eng);
    EventCandidate c;
    const WavefrontVertex &v = vertexOf(eng, r);
    const Point2 p = vertexAt(v, v.birth);
    const double earliest = eng.wave.now - eng.wave.lengthTol;
    for (const EdgeRow &e : eng.queue.edgeRows) {
        // The quick test: when r reaches the edge's line, with the full test's own arithmetic.
        eng.wave.work++;
        double rate = e.nx * v.velocity.x + e.ny * v.velocity.y - e.speed;
        if (!(rate < 0.0)) continue;
        double gap = e.nx * (p.x - e.bx) + e.ny * (p.y - e.by) - e.speed * v.birth;
        double sweep = v.birth - gap / rate;
        double bound = std::min(boundOf(l), until);
        if (sweep > bound || sweep < earliest) continue;
        if (!vertexOf(eng, e.x).alive) continue;
        if (splitCandidate(eng, r, e.x, c, bound)) keep(l, c);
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
    for (const EdgeRow &e : eng.queue.edgeRows)
        if (vertexOf(eng, e.x).alive && splitCandidate(eng, r, e.x, c, boundOf(all))) keep(all, c);
    if (endedAtSweep(scanned)) endListAt(all, scanned.threshold.sweep);
    eng.result->stats.queueScanChecks++;
    if (!sameSplits(all, scanned)) eng.result->stats.queueScanMismatches++;
}

// The best splits of r before it is gone (before sweep until); the best one goes to the
// heap, or, when there is none, a mark at that sweep that has r scanned again, against
// every edge and to no end, should it still be there.
static void scanSplits(EngineState &eng, int32_t r, double until)
{
    SplitList &l = listOf(eng, r);
    scanInto(eng, l, r, until);
    if (eng.options->queueScanCheck) checkScan(eng, r, l);
    rowBound(eng, r, l);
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
    eng.queue.reflexRows.clear();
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
    for (int32_t v : born)
        if (vertexOf(eng, v).alive && vertexOf(eng, v).reflex) scanSplits(eng, v);

    // Every other reflex corner against the edges that changed, first with a quick test of
    // when it reaches the edge's line (the same arithmetic the full test begins with).
    if (++eng.queue.eventsSinceCompaction >= 64) {     // the dead leave the table
        size_t kept = 0;
        for (const ReflexRow &row : eng.queue.reflexRows) {
            if (!vertexOf(eng, row.id).alive) {
                eng.queue.rowOf[static_cast<size_t>(row.id)] = -1;
                continue;
            }
            eng.queue.rowOf[static_cast<size_t>(row.id)] = static_cast<int32_t>(kept);
            eng.queue.reflexRows[kept++] = row;
        }
        eng.queue.reflexRows.resize(kept);
        eng.queue.eventsSinceCompaction = 0;
    }
    size_t oldRows = eng.queue.reflexRows.size();
    for (int32_t v : born)
        if (vertexOf(eng, v).alive && vertexOf(eng, v).reflex) addRow(eng, v);
    double earliest = eng.wave.now - eng.wave.lengthTol;
    for (int32_t s : eng.queue.touchedEdges) {
        if (!vertexOf(eng, s).alive) continue;
        const WavefrontPlane &pl = planeOf(eng, vertexOf(eng, s).right);
        for (size_t i = 0; i < oldRows; i++) {
            const ReflexRow &row = eng.queue.reflexRows[i];
            eng.wave.work++;
            double rate = pl.normal.x * row.vx + pl.normal.y * row.vy - pl.speed;
            if (!(rate < 0.0)) continue;
            double gap = pl.normal.x * (row.px - pl.base.x) + pl.normal.y * (row.py - pl.base.y) - pl.speed * row.birth;
            double sweep = row.birth - gap / rate;
            if (sweep > row.bound || sweep < earliest) continue;
            if (vertexOf(eng, row.id).alive) offerSplit(eng, row.id, s);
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
    for (int32_t r : eng.queue.touchedEdges) {
        const WavefrontVertex &v = vertexOf(eng, r);
        if (!v.alive || !v.reflex || std::find(born.begin(), born.end(), r) != born.end()) continue;
        const SplitList &l = listOf(eng, r);
        if (!endedAtSweep(l)) continue;
        double life = lifeOf(eng, r);
        if (life > l.threshold.sweep) scanSplits(eng, r, life); // it lives longer: what lies beyond its list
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
            eng.result->stats.queueOutlived++;
            scanSplits(eng, c.corner, solverNoBound);
        }
        return true;
    }
    if (candidateCurrent(eng, c)) return false;
    if (c.kind == SplitEvent && vertexOf(eng, c.corner).alive) refreshSplits(eng, c.corner);
    return true;
}

// The events of one height are taken from a heap of their own, in the order of tiedBefore:
// every candidate within the length tolerance above the tie's first sweep goes there from the
// main heap (stale ones seen to on the way, which may add more), and the marks at the ends of
// scans met there wait until the tie is done, after the events at their sweep as before.
static bool tiedAfter(const TiedEvent &a, const TiedEvent &b) { return tiedBefore(b, a); }

// c with its rate (0 for every event of a solve without walls).
static TiedEvent tiedOf(EngineState &eng, const EventCandidate &c) { return {c, eng.queue.walls ? wallRate(eng, c) : 0.0}; }

// The sweep of the main heap's second candidate (of two or more): one of the root's children.
static double secondSweep(const EventQueue &q)
{
    double s = q.heap[1].sweep;
    if (q.heap.size() > 2 && q.heap[2].sweep < s) s = q.heap[2].sweep;
    return s;
}

bool queueNext(EngineState &eng, EventCandidate &out)
{
    EventQueue &q = eng.queue;
    for (;;) {
        if ((!q.tied.empty() || !q.tiedMarks.empty()) && !q.heap.empty() && q.heap.front().sweep < q.tieSweep) {
            // A candidate below the tie (a level's collinear corners settled meanwhile, or an
            // event's rounding): the tie goes back, to be gathered again from there.
            for (const TiedEvent &t : q.tied) push(eng, t.c);
            for (const EventCandidate &m : q.tiedMarks) push(eng, m);
            q.tied.clear();
            q.tiedMarks.clear();
        }
        if (q.tied.empty()) {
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
                std::pop_heap(q.heap.begin(), q.heap.end(), heapAfter);
                q.heap.pop_back();
                if (seenToAsStale(eng, c)) continue;
                out = c;
                return true;
            }
        }
        const double last = q.tieSweep + eng.wave.lengthTol;
        while (!q.heap.empty() && q.heap.front().sweep <= last) {
            std::pop_heap(q.heap.begin(), q.heap.end(), heapAfter);
            EventCandidate c = q.heap.back();
            q.heap.pop_back();
            if (c.edgeStart < 0) q.tiedMarks.push_back(c);
            else if (!seenToAsStale(eng, c)) {
                q.tied.push_back(tiedOf(eng, c));
                std::push_heap(q.tied.begin(), q.tied.end(), tiedAfter);
            }
        }
        if (q.tied.empty()) continue;
        std::pop_heap(q.tied.begin(), q.tied.end(), tiedAfter);
        EventCandidate c = q.tied.back().c;
        q.tied.pop_back();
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
