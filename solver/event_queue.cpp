// event_queue.cpp: a heap of event candidates with lazy invalidation.
//
// Index
//   - The heap
//   - Split candidates of one reflex corner
//   - Starting, new corners, the next event
#include "event_queue.h"

#include <algorithm>  // Required for: std::push_heap, std::pop_heap

#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
static std::vector<EventCandidate> heap;               // min-heap by candidateBefore
static std::vector<int32_t> touchedEdges;              // scratch: start corners of edges with a new corner
static std::vector<int32_t> liveCorners;               // the corners of the wavefront, dead ones dropped now and then

// The edges of those corners (each corner's edge to its next), for the quick first test of a
// reflex corner against every edge: the plane's line and speed.
struct EdgeRow {
    double nx, ny, speed, bx, by;                      // the plane of the edge that starts at the corner
    int32_t x;                                         // the corner
};
static std::vector<EdgeRow> edgeRows;                  // in the order of liveCorners
static size_t liveAtCompaction = 0;                    // its length when dead ones were last dropped

static bool heapAfter(const EventCandidate &a, const EventCandidate &b) { return candidateBefore(b, a); }

static void push(const EventCandidate &c)
{
    heap.push_back(c);
    std::push_heap(heap.begin(), heap.end(), heapAfter);
}

static void pushEdge(int32_t v)
{
    EventCandidate c;
    if (edgeCandidate(v, c)) push(c);
}

//----------------------------------------------------------------------------------
// Split candidates of one reflex corner
//----------------------------------------------------------------------------------
// Each reflex corner keeps its few best split candidates, and a threshold: every current
// candidate that comes before the threshold is among them. When its best goes stale the next
// current one takes its place; only when none is left is every edge tried again.
constexpr int keptSplits = 6;                          // candidates kept per reflex corner

struct SplitList {
    EventCandidate kept[keptSplits];                   // in event order
    int count;                                         // how many are kept
    bool bounded;                                      // candidates at or after threshold were left out
    EventCandidate threshold;                          // the first one left out
};
static std::vector<SplitList> splitLists;              // one per reflex corner that has been scanned

// The reflex corners in one compact table, for the quick first test of every corner against
// each edge an event changed: its birth point, birth, motion and the sweep it needs to beat.
struct ReflexRow {
    double px, py, birth, vx, vy, bound;               // birth point (on its planes), sweep, velocity, threshold
    int32_t id;                                        // the corner
};
static std::vector<ReflexRow> reflexRows;              // live reflex corners (dead ones dropped now and then)
static std::vector<int32_t> rowOf;                     // per corner: its row, or -1
static int32_t eventsSinceCompaction = 0;              // events since dead rows were last dropped
static std::vector<int32_t> splitListOf;               // per corner: its list, or -1

static SplitList &listOf(int32_t r)
{
    if (splitListOf.size() < wavefront.vertices.size()) splitListOf.resize(wavefront.vertices.size() * 2, -1);
    int32_t &i = splitListOf[static_cast<size_t>(r)];
    if (i < 0) {
        i = static_cast<int32_t>(splitLists.size());
        splitLists.push_back({});
    }
    return splitLists[static_cast<size_t>(i)];
}

static double boundOf(const SplitList &l) { return l.bounded ? l.threshold.sweep : 1e308; }

// The row of r follows its list's threshold.
static void rowBound(int32_t r, const SplitList &l)
{
    if (static_cast<size_t>(r) < rowOf.size() && rowOf[static_cast<size_t>(r)] >= 0)
        reflexRows[static_cast<size_t>(rowOf[static_cast<size_t>(r)])].bound = boundOf(l);
}

static void addRow(int32_t r)
{
    const WavefrontVertex &v = vertexOf(r);
    Point2 p = vertexAt(v, v.birth);
    if (rowOf.size() <= static_cast<size_t>(r)) rowOf.resize(static_cast<size_t>(r) * 2 + 16, -1);
    rowOf[static_cast<size_t>(r)] = static_cast<int32_t>(reflexRows.size());
    reflexRows.push_back({p.x, p.y, v.birth, v.velocity.x, v.velocity.y, 1e308, r});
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

static void addLiveCorner(int32_t x)
{
    liveCorners.push_back(x);
    const WavefrontPlane &pl = planeOf(vertexOf(x).right);
    edgeRows.push_back({pl.normal.x, pl.normal.y, pl.speed, pl.base.x, pl.base.y, x});
}

static void dropDeadCorners()
{
    if (liveCorners.size() <= 2 * liveAtCompaction + 64) return;
    size_t kept = 0;
    for (size_t i = 0; i < liveCorners.size(); i++)
        if (vertexOf(liveCorners[i]).alive) {
            liveCorners[kept] = liveCorners[i];
            edgeRows[kept++] = edgeRows[i];
        }
    liveCorners.resize(kept);
    edgeRows.resize(kept);
    liveAtCompaction = kept;
}

// A threshold of no candidate: every split of the corner at sweep t or later comes after it.
static EventCandidate thresholdAt(double t) { return {t, EdgeEvent, -1, -1, -1}; }

// The list ended at a sweep rather than at a candidate of its own.
static bool endedAtSweep(const SplitList &l) { return l.bounded && l.threshold.corner < 0; }

// The sweep by which reflex corner r is gone while its two edges stay as they are: the
// earlier of the events where one of them shrinks away (the heap holds both). A split of r
// after that would find r gone; should an edge beside it change first, r is scanned again.
static double lifeOf(int32_t r)
{
    const WavefrontVertex &v = vertexOf(r);
    EventCandidate c;
    double life = 1e308;
    if (edgeCandidate(v.prev, c)) life = c.sweep;
    if (edgeCandidate(r, c)) life = std::min(life, c.sweep);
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
static void scanInto(SplitList &l, int32_t r, double until)
{
    l.count = 0;
    l.bounded = false;
    dropDeadCorners();
    EventCandidate c;
    const WavefrontVertex &v = vertexOf(r);
    const Point2 p = vertexAt(v, v.birth);
    const double earliest = wavefront.now - wavefront.lengthTol;
    for (const EdgeRow &e : edgeRows) {
        // The quick test: when r reaches the edge's line, with the full test's own arithmetic.
        wavefront.work++;
        double rate = e.nx * v.velocity.x + e.ny * v.velocity.y - e.speed;
        if (!(rate < 0.0)) continue;
        double gap = e.nx * (p.x - e.bx) + e.ny * (p.y - e.by) - e.speed * v.birth;
        double sweep = v.birth - gap / rate;
        double bound = std::min(boundOf(l), until);
        if (sweep > bound || sweep < earliest) continue;
        if (!vertexOf(e.x).alive) continue;
        if (splitCandidate(r, e.x, c, bound)) keep(l, c);
    }
    if (until < 1e300) endListAt(l, until);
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
static void checkScan(int32_t r, const SplitList &scanned)
{
    SplitList all = {};
    EventCandidate c;
    for (const EdgeRow &e : edgeRows)
        if (vertexOf(e.x).alive && splitCandidate(r, e.x, c, boundOf(all))) keep(all, c);
    if (endedAtSweep(scanned)) endListAt(all, scanned.threshold.sweep);
    queueScanChecks++;
    if (!sameSplits(all, scanned)) queueScanMismatches++;
}

// The best splits of r before it is gone (before sweep until); the best one goes to the
// heap, or, when there is none, a mark at that sweep that has r scanned again, against
// every edge and to no end, should it still be there.
static void scanSplits(int32_t r, double until)
{
    SplitList &l = listOf(r);
    scanInto(l, r, until);
    if (queueScanCheck) checkScan(r, l);
    rowBound(r, l);
    if (l.count > 0) push(l.kept[0]);
    else if (l.bounded) push({l.threshold.sweep, SplitEvent, r, -1, -1});
}

static void scanSplits(int32_t r) { scanSplits(r, lifeOf(r)); }

// r against one edge with a new corner: kept when it comes before the threshold, and into
// the heap when it is r's best.
static void offerSplit(int32_t r, int32_t x)
{
    SplitList &l = listOf(r);
    EventCandidate c;
    if (!splitCandidate(r, x, c, boundOf(l))) return;
    bool best = l.count == 0 || candidateBefore(c, l.kept[0]);
    keep(l, c);
    rowBound(r, l);
    if (best) push(c);
}

// r's best went stale: the next current one, or every edge again when none is left.
static void refreshSplits(int32_t r)
{
    SplitList &l = listOf(r);
    int kept = 0;
    for (int i = 0; i < l.count; i++)
        if (candidateCurrent(l.kept[i])) l.kept[kept++] = l.kept[i];
    l.count = kept;
    if (kept > 0) push(l.kept[0]);
    else if (l.bounded) scanSplits(r);
}

//----------------------------------------------------------------------------------
// Starting, new corners, the next event
//----------------------------------------------------------------------------------
void queueStart()
{
    heap.clear();
    liveCorners.clear();
    edgeRows.clear();
    splitLists.clear();
    splitListOf.assign(wavefront.vertices.size() * 2, -1);
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(v).alive) {
            pushEdge(v);
            addLiveCorner(v);
        }
    liveAtCompaction = liveCorners.size();
    reflexRows.clear();
    rowOf.assign(wavefront.vertices.size() * 2, -1);
    eventsSinceCompaction = 0;
    for (int32_t r : wavefront.reflexLive)
        if (vertexOf(r).alive) addRow(r);
    for (int32_t r : wavefront.reflexLive) {
        if (vertexOf(r).alive) scanSplits(r);
        if (wavefrontPoll()) return;                   // Esc: the solve ends without these
    }
}

void queueCornersBorn(const std::vector<int32_t> &born)
{
    touchedEdges.clear();
    for (int32_t v : born) {
        const WavefrontVertex &b = vertexOf(v);
        if (!b.alive) continue;
        addLiveCorner(v);
        touchedEdges.push_back(b.prev);
        touchedEdges.push_back(v);
    }
    std::sort(touchedEdges.begin(), touchedEdges.end());
    touchedEdges.erase(std::unique(touchedEdges.begin(), touchedEdges.end()), touchedEdges.end());
    for (int32_t s : touchedEdges) pushEdge(s);
    for (int32_t v : born)
        if (vertexOf(v).alive && vertexOf(v).reflex) scanSplits(v);

    // Every other reflex corner against the edges that changed, first with a quick test of
    // when it reaches the edge's line (the same arithmetic the full test begins with).
    if (++eventsSinceCompaction >= 64) {               // the dead leave the table
        size_t kept = 0;
        for (const ReflexRow &row : reflexRows) {
            if (!vertexOf(row.id).alive) {
                rowOf[static_cast<size_t>(row.id)] = -1;
                continue;
            }
            rowOf[static_cast<size_t>(row.id)] = static_cast<int32_t>(kept);
            reflexRows[kept++] = row;
        }
        reflexRows.resize(kept);
        eventsSinceCompaction = 0;
    }
    size_t oldRows = reflexRows.size();
    for (int32_t v : born)
        if (vertexOf(v).alive && vertexOf(v).reflex) addRow(v);
    double earliest = wavefront.now - wavefront.lengthTol;
    for (int32_t s : touchedEdges) {
        if (!vertexOf(s).alive) continue;
        const WavefrontPlane &pl = planeOf(vertexOf(s).right);
        for (size_t i = 0; i < oldRows; i++) {
            const ReflexRow &row = reflexRows[i];
            wavefront.work++;
            double rate = pl.normal.x * row.vx + pl.normal.y * row.vy - pl.speed;
            if (!(rate < 0.0)) continue;
            double gap = pl.normal.x * (row.px - pl.base.x) + pl.normal.y * (row.py - pl.base.y) - pl.speed * row.birth;
            double sweep = row.birth - gap / rate;
            if (sweep > row.bound || sweep < earliest) continue;
            if (vertexOf(row.id).alive) offerSplit(row.id, s);
        }
    }

    // A reflex corner beside a new corner has a new edge, so it may live longer than its scan went.
    touchedEdges.clear();
    for (int32_t v : born) {
        const WavefrontVertex &b = vertexOf(v);
        if (!b.alive) continue;
        touchedEdges.push_back(b.prev);
        touchedEdges.push_back(b.next);
    }
    std::sort(touchedEdges.begin(), touchedEdges.end());
    touchedEdges.erase(std::unique(touchedEdges.begin(), touchedEdges.end()), touchedEdges.end());
    for (int32_t r : touchedEdges) {
        const WavefrontVertex &v = vertexOf(r);
        if (!v.alive || !v.reflex || std::find(born.begin(), born.end(), r) != born.end()) continue;
        const SplitList &l = listOf(r);
        if (!endedAtSweep(l)) continue;
        double life = lifeOf(r);
        if (life > l.threshold.sweep) scanSplits(r, life); // it lives longer: what lies beyond its list
    }
}

bool queueNext(EventCandidate &out)
{
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), heapAfter);
        EventCandidate c = heap.back();
        heap.pop_back();
        if (c.edgeStart < 0) {                         // the mark at the end of a scan: r is still there
            const SplitList &l = listOf(c.corner);
            if (vertexOf(c.corner).alive && l.count == 0 && endedAtSweep(l) && l.threshold.sweep == c.sweep) {
                queueOutlived++;
                scanSplits(c.corner, 1e308);
            }
            continue;
        }
        if (candidateCurrent(c)) {
            out = c;
            return true;
        }
        // A split whose edge changed: the corner's next best.
        if (c.kind == SplitEvent && vertexOf(c.corner).alive) refreshSplits(c.corner);
    }
    return false;
}

void queuePutBack(const EventCandidate &c) { push(c); }

bool queueScanCheck = false;
int64_t queueScanChecks = 0;
int64_t queueScanMismatches = 0;
int64_t queueOutlived = 0;

void queueRelease()
{
    std::vector<EventCandidate>().swap(heap);
    std::vector<int32_t>().swap(touchedEdges);
    std::vector<int32_t>().swap(liveCorners);
    std::vector<EdgeRow>().swap(edgeRows);
    std::vector<SplitList>().swap(splitLists);
    std::vector<ReflexRow>().swap(reflexRows);
    std::vector<int32_t>().swap(rowOf);
    std::vector<int32_t>().swap(splitListOf);
}
