// outline_crossing.cpp: the check that an outline does not cross or touch itself.
//
// Index
//   - Orientation and touching edges
//   - The edges along the sweep line (a tree in the scratch's nodes, split and merged)
//   - The sweep (edgesCross)
//   - A few edges moved since the last clean check (edgesCrossSince)
//   - Outline records (outlineRecordsCross)
//
// The corners are swept in x order (y breaking ties, as if the sweep line leaned a little).
// An edge joins the line at its first corner and leaves it at its last; the edges on the line
// are kept in their order along it, in a tree balanced by a fixed rank per edge. Where two
// edges first meet, they are next to each other on the line just before: an edge is tested
// against its two neighbours on the line when it joins, and the two it leaves between when it
// goes. Two corners at one point are found where the sorted corners repeat. So the check
// costs n log n however long the edges are, and stops at the first two edges that meet.
#include "outline_crossing.h"

#include <algorithm>                                   // Required for: sort(), min(), max()
#include <cmath>                                       // Required for: fabs(), hypot()

//----------------------------------------------------------------------------------
// Orientation and touching edges
//----------------------------------------------------------------------------------
// Twice the signed area of a, b, c: positive when c is left of a->b.
static double orientation(const Point2 &a, const Point2 &b, const Point2 &c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The sweep's order of points: by x, then by y.
static bool sweepsFirst(const Point2 &p, const Point2 &q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }
static bool samePoint(const Point2 &p, const Point2 &q) { return p.x == q.x && p.y == q.y; }

// c, collinear with a and b, lies within their box.
static bool withinBox(const Point2 &a, const Point2 &b, const Point2 &c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
}

// The closed segments a-b and c-d have a point in common.
static bool segmentsTouch(const Point2 &a, const Point2 &b, const Point2 &c, const Point2 &d)
{
    double d1 = orientation(c, d, a), d2 = orientation(c, d, b);
    double d3 = orientation(a, b, c), d4 = orientation(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (d1 == 0 && withinBox(c, d, a)) return true;
    if (d2 == 0 && withinBox(c, d, b)) return true;
    if (d3 == 0 && withinBox(a, b, c)) return true;
    if (d4 == 0 && withinBox(a, b, d)) return true;
    return false;
}

// Neighbours a-v and v-b overlap along a line: b turns straight back along a-v.
static bool neighboursOverlap(const Point2 &a, const Point2 &v, const Point2 &b)
{
    if (orientation(a, v, b) != 0) return false;
    return (a.x - v.x) * (b.x - v.x) + (a.y - v.y) * (b.y - v.y) > 0;
}

static bool neighbours(const CrossEdge &e, int32_t other) { return e.prev == other || e.next == other; }

//----------------------------------------------------------------------------------
// The edges along the sweep line
//----------------------------------------------------------------------------------
struct SweepLine {
    const std::vector<CrossEdge> &edges;               // the edges checked
    std::vector<CrossingScratch::Node> &nodes;         // the tree, one node per edge (with its corners in sweep order)
    int32_t root;                                      // -1: no edge on the line
    int32_t meetA, meetB;                              // two edges found meeting, -1 none yet
};

static const Point2 &firstCorner(const CrossEdge &e) { return sweepsFirst(e.b, e.a) ? e.b : e.a; }
static const Point2 &lastCorner(const CrossEdge &e) { return sweepsFirst(e.b, e.a) ? e.a : e.b; }

static void meets(SweepLine &s, int32_t a, int32_t b)
{
    if (s.meetA >= 0) return;                          // the first pair found is the one told
    s.meetA = std::min(a, b);
    s.meetB = std::max(a, b);
}

// Where edge a lies along the sweep line against edge b, both on it: > 0 above (left of the
// sweep's direction), < 0 below; 0 when they meet, which ends the sweep. The edge that joined
// later is placed by its first corner, which lies within the other's span.
static int above(SweepLine &s, int32_t a, int32_t b)
{
    const CrossingScratch::Node &na = s.nodes[static_cast<size_t>(a)], &nb = s.nodes[static_cast<size_t>(b)];
    bool aLater = sweepsFirst(nb.first, na.first) || (samePoint(na.first, nb.first) && a > b);
    const CrossingScratch::Node &probe = aLater ? na : nb, &base = aLater ? nb : na;
    int32_t probeIndex = aLater ? a : b;
    const Point2 &u = base.first, &v = base.last, &p = probe.first, &q = probe.last;
    const CrossEdge &baseEdge = s.edges[static_cast<size_t>(aLater ? b : a)];
    double o = orientation(u, v, p);
    if (o == 0) {                                      // the probe starts on the other edge's line, within its span: on it
        bool shared = neighbours(baseEdge, probeIndex) && (samePoint(p, u) || samePoint(p, v));
        if (!shared) {
            meets(s, a, b);
            return 0;
        }
        o = orientation(u, v, q);                      // neighbours from one corner: their other ends order them
        if (o == 0) {                                  // ... both on one line from it: they overlap
            meets(s, a, b);
            return 0;
        }
    }
    int side = o > 0 ? 1 : -1;
    return aLater ? side : -side;
}

// A fixed rank per edge (a mixing of its index), so the tree's shape is the same every run.
static uint32_t rankOf(int32_t i)
{
    uint64_t z = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(z >> 32);
}

// The tree t split into the edges below k (into l) and the rest, k among them (into r).
static void split(SweepLine &s, int32_t t, int32_t k, int32_t &l, int32_t &r)
{
    if (t < 0) {
        l = r = -1;
        return;
    }
    CrossingScratch::Node &n = s.nodes[static_cast<size_t>(t)];
    if (t != k && above(s, k, t) > 0) {                // k itself goes with the rest
        split(s, n.right, k, n.right, r);
        l = t;
    } else {
        split(s, n.left, k, l, n.left);
        r = t;
    }
}

// Trees l and r (every edge of l below every edge of r) as one.
static int32_t merge(SweepLine &s, int32_t l, int32_t r)
{
    if (l < 0) return r;
    if (r < 0) return l;
    CrossingScratch::Node &nl = s.nodes[static_cast<size_t>(l)], &nr = s.nodes[static_cast<size_t>(r)];
    if (nl.rank > nr.rank) {
        nl.right = merge(s, nl.right, r);
        return l;
    }
    nr.left = merge(s, l, nr.left);
    return r;
}

// The highest edge of tree t (lowest: the lowest), -1 for no tree: along its spine, with no
// comparison.
static int32_t extreme(const SweepLine &s, int32_t t, bool highest)
{
    int32_t found = -1;
    while (t >= 0) {
        found = t;
        t = highest ? s.nodes[static_cast<size_t>(t)].right : s.nodes[static_cast<size_t>(t)].left;
    }
    return found;
}

// Tree t without its lowest edge.
static int32_t withoutLowest(SweepLine &s, int32_t t)
{
    CrossingScratch::Node &n = s.nodes[static_cast<size_t>(t)];
    if (n.left < 0) return n.right;
    n.left = withoutLowest(s, n.left);
    return t;
}

// Edges a and b (either -1) tested: neighbours touch where they share a corner, any other
// two must not touch at all.
static void test(SweepLine &s, int32_t a, int32_t b)
{
    if (a < 0 || b < 0 || s.meetA >= 0) return;
    const CrossEdge &ea = s.edges[static_cast<size_t>(a)], &eb = s.edges[static_cast<size_t>(b)];
    if (neighbours(ea, b)) return;                     // their overlap along a line is looked for before the sweep
    if (segmentsTouch(ea.a, ea.b, eb.a, eb.b)) meets(s, a, b);
}

//----------------------------------------------------------------------------------
// The sweep
//----------------------------------------------------------------------------------
bool edgesCross(CrossingScratch &scratch, const std::vector<CrossEdge> &edges, int32_t &first, int32_t &second)
{
    int32_t n = static_cast<int32_t>(edges.size());
    for (int32_t i = 0; i < n; i++) {                  // at each shared corner: neighbours turning straight back
        const CrossEdge &e = edges[static_cast<size_t>(i)];
        if (e.next < 0) continue;
        const CrossEdge &f = edges[static_cast<size_t>(e.next)];
        if (neighboursOverlap(e.a, e.b, f.b)) {
            first = std::min(i, e.next);
            second = std::max(i, e.next);
            return true;
        }
    }

    std::vector<CrossingScratch::Event> &events = scratch.events;
    events.clear();
    for (int32_t i = 0; i < n; i++) {
        const CrossEdge &e = edges[static_cast<size_t>(i)];
        events.push_back({firstCorner(e), i, true});
        events.push_back({lastCorner(e), i, false});
    }
    // At one point the edges that end there leave before those that start there join: two
    // edges that meet only there are found as corners at one point, below.
    std::sort(events.begin(), events.end(), [](const CrossingScratch::Event &p, const CrossingScratch::Event &q) {
        if (!samePoint(p.at, q.at)) return sweepsFirst(p.at, q.at);
        if (p.starts != q.starts) return !p.starts;
        return p.edge < q.edge;
    });
    for (size_t i = 0; i < events.size();) {           // corners at one point: only neighbours may share one
        size_t j = i + 1;
        while (j < events.size() && samePoint(events[j].at, events[i].at)) j++;
        for (size_t a = i; a < j; a++)
            for (size_t b = a + 1; b < j; b++) {
                int32_t ea = events[a].edge, eb = events[b].edge;
                if (ea == eb || neighbours(edges[static_cast<size_t>(ea)], eb)) continue;
                first = std::min(ea, eb);
                second = std::max(ea, eb);
                return true;
            }
        i = j;
    }

    scratch.nodes.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        const CrossEdge &e = edges[static_cast<size_t>(i)];
        scratch.nodes[static_cast<size_t>(i)] = {-1, -1, rankOf(i), firstCorner(e), lastCorner(e)};
    }
    SweepLine s = {edges, scratch.nodes, -1, -1, -1};
    for (const CrossingScratch::Event &ev : events) {
        int32_t k = ev.edge, l, r;
        split(s, s.root, k, l, r);                     // below k, and k with what lies above it
        if (ev.starts) {                               // k joins between the highest below and the lowest above
            int32_t below = extreme(s, l, true), up = extreme(s, r, false);
            s.root = merge(s, merge(s, l, k), r);
            test(s, k, below);
            test(s, k, up);
        } else {                                       // k, the lowest of r, leaves: the two beside it meet
            int32_t rest = extreme(s, r, false) == k ? withoutLowest(s, r) : r;
            int32_t below = extreme(s, l, true), up = extreme(s, rest, false);
            s.root = merge(s, l, rest);
            test(s, below, up);
        }
        if (s.meetA >= 0) {
            first = s.meetA;
            second = s.meetB;
            return true;
        }
    }
    return false;
}

//----------------------------------------------------------------------------------
// A few edges moved since the last clean check
//----------------------------------------------------------------------------------
// Most edges a check tests against the moved ones alone; more than this and the sweep is cheaper.
constexpr size_t mostMovedEdges = 8;
// Two edges nearer than this share of the outline's size are left to the sweep, so that its
// own arithmetic decides every close call, as it did before.
constexpr double nearShare = 1e-9;

static bool sameEdge(const CrossEdge &e, const CrossEdge &f) { return samePoint(e.a, f.a) && samePoint(e.b, f.b) && e.prev == f.prev && e.next == f.next; }

// How far p lies from the segment a-b.
static double pointToSegment(const Point2 &p, const Point2 &a, const Point2 &b)
{
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::min(1.0, std::max(0.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Moved edge i against edge j, on the sweep's own tests: true when they meet, or when they
// come so near that only the sweep may judge them.
static bool movedMeets(const std::vector<CrossEdge> &edges, int32_t i, int32_t j, double near)
{
    const CrossEdge &e = edges[static_cast<size_t>(i)], &f = edges[static_cast<size_t>(j)];
    if (neighbours(e, j)) {                            // neighbours meet only where they turn straight back
        if (e.next == j && neighboursOverlap(e.a, e.b, f.b)) return true;
        if (e.prev == j && neighboursOverlap(f.a, f.b, e.b)) return true;
        const Point2 &farF = e.next == j ? f.b : f.a, &farE = e.next == j ? e.a : e.b; // the corners they do not share
        return !(pointToSegment(farF, e.a, e.b) > near) || !(pointToSegment(farE, f.a, f.b) > near); // a spike too thin to judge here
    }
    if (std::max(e.a.x, e.b.x) + near < std::min(f.a.x, f.b.x) || std::max(f.a.x, f.b.x) + near < std::min(e.a.x, e.b.x) ||
        std::max(e.a.y, e.b.y) + near < std::min(f.a.y, f.b.y) || std::max(f.a.y, f.b.y) + near < std::min(e.a.y, e.b.y))
        return false;                                  // their boxes lie apart
    if (segmentsTouch(e.a, e.b, f.a, f.b)) return true;
    double d = std::min(std::min(pointToSegment(e.a, f.a, f.b), pointToSegment(e.b, f.a, f.b)), std::min(pointToSegment(f.a, e.a, e.b), pointToSegment(f.b, e.a, e.b)));
    return !(d > near);
}

bool edgesCrossSince(CrossingScratch &scratch, const std::vector<CrossEdge> &edges, int32_t &first, int32_t &second)
{
    std::vector<CrossEdge> &last = scratch.lastClean;
    size_t n = edges.size();
    bool few = last.size() == n && n >= 4;
    std::vector<int32_t> &moved = scratch.moved;
    moved.clear();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; few && i < n; i++) {
        const CrossEdge &e = edges[i];
        if (i == 0 || e.a.x < minX) minX = e.a.x;
        if (i == 0 || e.a.x > maxX) maxX = e.a.x;
        if (i == 0 || e.a.y < minY) minY = e.a.y;
        if (i == 0 || e.a.y > maxY) maxY = e.a.y;
        if (sameEdge(e, last[i])) continue;
        if (e.prev != last[i].prev || e.next != last[i].next || moved.size() == mostMovedEdges) few = false; // other rings, or many moved
        else moved.push_back(static_cast<int32_t>(i));
    }
    if (few) {
        double near = nearShare * std::max(maxX - minX, maxY - minY);
        for (int32_t i : moved)
            for (int32_t j = 0; few && j < static_cast<int32_t>(n); j++)
                if (j != i && movedMeets(edges, i, j, near)) few = false;
        if (few) {                                     // the moved edges meet nothing, and the rest met nothing before
            for (int32_t i : moved) last[static_cast<size_t>(i)] = edges[static_cast<size_t>(i)];
            return false;
        }
    }
    if (edgesCross(scratch, edges, first, second)) {
        last.clear();
        return true;
    }
    last.assign(edges.begin(), edges.end());
    return false;
}

//----------------------------------------------------------------------------------
// Outline records
//----------------------------------------------------------------------------------
bool outlineRecordsCross(const std::vector<OutlineRecord> &records, bool closed, size_t &first, size_t &second)
{
    std::vector<Point2> p;                             // the corners, repeats dropped
    std::vector<size_t> from;                          // the record each corner came from
    for (size_t i = 0; i < records.size(); i++) {
        Point2 q = {records[i].x, records[i].y};
        if (!p.empty() && samePoint(p.back(), q)) continue;
        p.push_back(q);
        from.push_back(i);
    }
    while (closed && p.size() > 1 && samePoint(p.back(), p.front())) {
        p.pop_back();
        from.pop_back();
    }
    size_t n = p.size();
    if (n < 2) return false;
    size_t m = closed && n >= 3 ? n : n - 1;           // edge i runs from corner i to corner i + 1 (mod n)
    std::vector<CrossEdge> edges(m);
    for (size_t i = 0; i < m; i++) {
        int32_t prev = i > 0 ? static_cast<int32_t>(i - 1) : m == n ? static_cast<int32_t>(m - 1) : -1;
        int32_t next = i + 1 < m ? static_cast<int32_t>(i + 1) : m == n ? 0 : -1;
        edges[i] = {p[i], p[(i + 1) % n], prev, next};
    }
    CrossingScratch scratch;
    int32_t a = -1, b = -1;
    if (!edgesCross(scratch, edges, a, b)) return false;
    first = from[static_cast<size_t>(a)];
    second = from[static_cast<size_t>(b)];
    return true;
}
