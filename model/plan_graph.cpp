// plan_graph.cpp: joining segment ends, splitting segments where they touch or cross, and
// tracing the cycles of the planar subdivision.
//
// Index
//   - Small geometry
//   - Joining the ends (sweep over x, union of near points)
//   - The cell grid (segments and vertices by cell)
//   - Touches and crossings
//   - Pieces and their edges
//   - Tracing the cycles
//
// Orientation: the world's coordinates taken as they are (x right, y up in the sums), so a
// bounded region's cycle has a positive area. On the screen, where y grows downward, the same
// cycle runs clockwise.
#include "plan_graph.h"

#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: sqrt(), floor(), fabs()

//----------------------------------------------------------------------------------
// Scratch space, kept from build to build so that a re-solve's model takes no new memory
//----------------------------------------------------------------------------------
struct SegmentBox {
    double minX, minY, maxX, maxY;                     // the segment's bounding box
};

struct PlanScratch {
    std::vector<Point2> ends;                          // segment ends
    std::vector<int32_t> parent, order, vertexOfRoot;  // joining the ends
    std::vector<int32_t> segOf, segA, segB;            // the segments of some length
    std::vector<uint8_t> segOutline;                   // which of them are outline edges
    std::vector<int32_t> fill, cellOf;                 // CSR fills
    std::vector<double> angle;                         // half-edge directions
    std::vector<SegmentBox> boxes;                     // per segment of some length: its bounding box
};
static PlanScratch scratch;

//----------------------------------------------------------------------------------
// Small geometry
//----------------------------------------------------------------------------------
static double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Distance from p to the segment's line and p's place along it (0 at a, 1 at b).
static void placeOnSegment(const Point2 &p, const Point2 &a, const Point2 &b, double &dist, double &t)
{
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double len = std::sqrt(len2);
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    dist = std::fabs(cross(dx, dy, p.x - a.x, p.y - a.y)) / len;
}

static double pointDistance(const Point2 &p, const Point2 &q) { return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)); }

//----------------------------------------------------------------------------------
// Joining the ends
//----------------------------------------------------------------------------------
static int32_t findRoot(std::vector<int32_t> &parent, int32_t i)
{
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

static void unite(std::vector<int32_t> &parent, int32_t i, int32_t j)
{
    i = findRoot(parent, i);
    j = findRoot(parent, j);
    if (i == j) return;
    if (i < j) parent[j] = i;
    else parent[i] = j;
}

// Every segment end becomes a vertex; ends within the tolerance of each other (directly or
// through a chain of such ends) become one. An outline corner gives the vertex its position.
static void joinEnds(PlanGraph &g, const std::vector<PlanSegment> &segments, double tol)
{
    size_t n = segments.size() * 2;
    std::vector<Point2> &ends = scratch.ends;
    std::vector<int32_t> &parent = scratch.parent, &order = scratch.order;
    ends.resize(n);
    parent.resize(n);
    order.resize(n);
    for (size_t s = 0; s < segments.size(); s++) {
        ends[2 * s] = segments[s].a;
        ends[2 * s + 1] = segments[s].b;
    }
    for (size_t i = 0; i < n; i++) parent[i] = order[i] = static_cast<int32_t>(i);
    std::sort(order.begin(), order.end(), [&](int32_t i, int32_t j) { return ends[i].x < ends[j].x; });
    for (size_t i = 0; i < n; i++) {
        const Point2 &p = ends[order[i]];
        for (size_t j = i + 1; j < n && ends[order[j]].x - p.x <= tol; j++)
            if (std::fabs(ends[order[j]].y - p.y) <= tol) unite(parent, order[i], order[j]);
    }
    for (size_t s = 0; s < segments.size(); s++)
        if (segments[s].join) unite(parent, static_cast<int32_t>(2 * s), static_cast<int32_t>(2 * s + 1));

    std::vector<int32_t> &vertexOfRoot = scratch.vertexOfRoot;
    vertexOfRoot.assign(n, -1);
    g.segmentEnds.assign(n, -1);
    g.points.clear();
    g.corner.clear();
    for (size_t i = 0; i < n; i++) {
        int32_t r = findRoot(parent, static_cast<int32_t>(i));
        bool isCorner = segments[i / 2].edge >= 0;
        if (vertexOfRoot[r] < 0) {
            vertexOfRoot[r] = static_cast<int32_t>(g.points.size());
            g.points.push_back(ends[i]);
            g.corner.push_back(isCorner ? 1 : 0);
        } else if (isCorner && !g.corner[vertexOfRoot[r]]) {
            g.points[vertexOfRoot[r]] = ends[i];       // the drawn corner is where the vertex is
            g.corner[vertexOfRoot[r]] = 1;
        }
        g.segmentEnds[i] = vertexOfRoot[r];
    }
}

//----------------------------------------------------------------------------------
// The cell grid
//----------------------------------------------------------------------------------
// Square cells over the bounding box of every vertex, about as many as there are segments.
// A segment is listed in every cell it passes within the tolerance; a vertex in its own cell.
struct CellGrid {
    double minX, minY, cell;                           // origin and cell side
    int32_t cols, rows;                                // cells across and down
    std::vector<int32_t> segFirst, segItems;           // segments per cell (CSR)
    std::vector<int32_t> vtxFirst, vtxItems;           // vertices per cell (CSR)
};

constexpr size_t smallSegmentCount = 48;              // up to this many segments, one cell holds them all

static int32_t cellCoord(double v, double origin, double cell, int32_t count)
{
    double c = std::floor((v - origin) / cell);
    if (!(c >= 0.0)) return 0;
    if (c >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int32_t>(c);
}

static void setUpGrid(CellGrid &grid, const PlanGraph &g, size_t segmentCount, double tol)
{
    double minX = g.points[0].x, maxX = minX, minY = g.points[0].y, maxY = minY;
    for (const Point2 &p : g.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    double w = maxX - minX, h = maxY - minY;
    double s = static_cast<double>(std::max<size_t>(segmentCount, 1));
    double cell = std::sqrt(w * h / s);
    cell = std::max(cell, std::max(w, h) / (4.0 * s));
    if (segmentCount <= smallSegmentCount) cell = 2.0 * std::max(w, h); // one cell: the pairs are few
    cell = std::max(cell, 4.0 * tol);
    if (!(cell > 0.0)) cell = 1.0;
    grid.minX = minX;
    grid.minY = minY;
    grid.cell = cell;
    grid.cols = static_cast<int32_t>(std::min(w / cell, 4.0 * s)) + 1;
    grid.rows = static_cast<int32_t>(std::min(h / cell, 4.0 * s)) + 1;
}

// Calls visit(cell index) for every cell the segment passes within the margin: row by row,
// the part of the segment inside the row's band (widened by the margin) gives the columns.
template <class Visit> static void forSegmentCells(const CellGrid &grid, const Point2 &a, const Point2 &b, double margin, Visit visit)
{
    if (grid.cols == 1 && grid.rows == 1) {
        visit(0);
        return;
    }
    int32_t r0 = cellCoord(std::min(a.y, b.y) - margin, grid.minY, grid.cell, grid.rows);
    int32_t r1 = cellCoord(std::max(a.y, b.y) + margin, grid.minY, grid.cell, grid.rows);
    double dy = b.y - a.y;
    for (int32_t r = r0; r <= r1; r++) {
        double xLo = std::min(a.x, b.x), xHi = std::max(a.x, b.x);
        if (r0 != r1 && dy != 0.0) {
            double y0 = grid.minY + r * grid.cell - margin, y1 = grid.minY + (r + 1) * grid.cell + margin;
            double t0 = (y0 - a.y) / dy, t1 = (y1 - a.y) / dy;
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            double x0 = a.x + (b.x - a.x) * t0, x1 = a.x + (b.x - a.x) * t1;
            xLo = std::min(x0, x1);
            xHi = std::max(x0, x1);
        }
        if (grid.cols == 1) {
            visit(r * grid.cols);
            continue;
        }
        int32_t c0 = cellCoord(xLo - margin, grid.minX, grid.cell, grid.cols);
        int32_t c1 = cellCoord(xHi + margin, grid.minX, grid.cell, grid.cols);
        for (int32_t c = c0; c <= c1; c++) visit(r * grid.cols + c);
    }
}

static void fillGrid(CellGrid &grid, const PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, double tol)
{
    size_t cells = static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows);
    grid.segFirst.assign(cells + 1, 0);
    for (size_t s = 0; s < segA.size(); s++)
        forSegmentCells(grid, g.points[segA[s]], g.points[segB[s]], tol, [&](int32_t c) { grid.segFirst[c + 1]++; });
    for (size_t c = 0; c < cells; c++) grid.segFirst[c + 1] += grid.segFirst[c];
    grid.segItems.assign(grid.segFirst[cells], 0);
    std::vector<int32_t> &fill = scratch.fill;
    fill.assign(grid.segFirst.begin(), grid.segFirst.end() - 1);
    for (size_t s = 0; s < segA.size(); s++)
        forSegmentCells(grid, g.points[segA[s]], g.points[segB[s]], tol, [&](int32_t c) { grid.segItems[fill[c]++] = static_cast<int32_t>(s); });

    grid.vtxFirst.assign(cells + 1, 0);
    std::vector<int32_t> &cellOf = scratch.cellOf;
    cellOf.resize(g.points.size());
    for (size_t v = 0; v < g.points.size(); v++) {
        cellOf[v] = cellCoord(g.points[v].y, grid.minY, grid.cell, grid.rows) * grid.cols + cellCoord(g.points[v].x, grid.minX, grid.cell, grid.cols);
        grid.vtxFirst[cellOf[v] + 1]++;
    }
    for (size_t c = 0; c < cells; c++) grid.vtxFirst[c + 1] += grid.vtxFirst[c];
    grid.vtxItems.assign(g.points.size(), 0);
    fill.assign(grid.vtxFirst.begin(), grid.vtxFirst.end() - 1);
    for (size_t v = 0; v < g.points.size(); v++) grid.vtxItems[fill[cellOf[v]]++] = static_cast<int32_t>(v);
    // Within a cell, segments by the left side of their boxes and vertices by x, for the sweeps.
    for (size_t c = 0; c < cells; c++) {
        std::sort(grid.segItems.begin() + grid.segFirst[c], grid.segItems.begin() + grid.segFirst[c + 1],
                  [](int32_t x, int32_t y) { return scratch.boxes[x].minX < scratch.boxes[y].minX; });
        std::sort(grid.vtxItems.begin() + grid.vtxFirst[c], grid.vtxItems.begin() + grid.vtxFirst[c + 1],
                  [&](int32_t x, int32_t y) { return g.points[x].x < g.points[y].x; });
    }
}

//----------------------------------------------------------------------------------
// Touches and crossings
//----------------------------------------------------------------------------------
struct SplitPoint {
    int32_t seg;                                       // the segment split
    double t;                                          // where along it, 0 at a, 1 at b
    int32_t vertex;                                    // the vertex there
};

// A vertex within the tolerance of a segment's inside (not near its ends) splits it.
static void findTouches(PlanGraph &g, const CellGrid &grid, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB,
                        const std::vector<uint8_t> &segOutline, double tol, std::vector<SplitPoint> &splits)
{
    for (int32_t c = 0; c < grid.cols * grid.rows; c++) {
        const int32_t *vFirst = grid.vtxItems.data() + grid.vtxFirst[c], *vLast = grid.vtxItems.data() + grid.vtxFirst[c + 1];
        for (int32_t j = grid.segFirst[c]; j < grid.segFirst[c + 1]; j++) {
            int32_t s = grid.segItems[j];
            const SegmentBox &box = scratch.boxes[s];
            // The cell's vertices run by x: only those across the segment's box are candidates.
            const int32_t *v0 = std::lower_bound(vFirst, vLast, box.minX - tol, [&](int32_t v, double x) { return g.points[v].x < x; });
            for (const int32_t *it = v0; it != vLast && g.points[*it].x <= box.maxX + tol; it++) {
                int32_t v = *it;
                if (segA[s] == v || segB[s] == v) continue;
                const Point2 &a = g.points[segA[s]], &b = g.points[segB[s]], &p = g.points[v];
                if (p.y < box.minY - tol || p.y > box.maxY + tol) continue;
                double dist, t;
                placeOnSegment(p, a, b, dist, t);
                if (dist > tol) continue;
                double len = pointDistance(a, b);
                if (t * len <= tol || (1.0 - t) * len <= tol) continue;
                if (segOutline[s] && g.corner[v]) g.outlineCrossed = true;
                splits.push_back({s, t, v});
            }
        }
    }
}

// The vertex within the tolerance of x among those of x's cell and the ones made at earlier
// crossings, or a new one.
static int32_t vertexAt(PlanGraph &g, const CellGrid &grid, const Point2 &x, double tol, size_t firstNew)
{
    int32_t c = cellCoord(x.y, grid.minY, grid.cell, grid.rows) * grid.cols + cellCoord(x.x, grid.minX, grid.cell, grid.cols);
    for (int32_t i = grid.vtxFirst[c]; i < grid.vtxFirst[c + 1]; i++)
        if (pointDistance(g.points[grid.vtxItems[i]], x) <= tol) return grid.vtxItems[i];
    for (size_t v = firstNew; v < g.points.size(); v++)
        if (pointDistance(g.points[v], x) <= tol) return static_cast<int32_t>(v);
    g.points.push_back(x);
    g.corner.push_back(0);
    return static_cast<int32_t>(g.points.size() - 1);
}

// Two segments whose insides cross split each other at a vertex there. A solver may draw two
// lines through one point instead of four that end there: the heights judge it later.
static void findCrossings(PlanGraph &g, const CellGrid &grid, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB,
                          const std::vector<uint8_t> &segOutline, double tol, std::vector<SplitPoint> &splits)
{
    size_t firstNew = g.points.size();
    for (int32_t c = 0; c < grid.cols * grid.rows; c++) {
        for (int32_t i = grid.segFirst[c]; i < grid.segFirst[c + 1]; i++) {
            int32_t s = grid.segItems[i];
            const SegmentBox &bs = scratch.boxes[s];
            // The cell's segments run by the left side of their boxes: the later ones that
            // start left of this one's right side are the candidates.
            for (int32_t j = i + 1; j < grid.segFirst[c + 1] && scratch.boxes[grid.segItems[j]].minX <= bs.maxX; j++) {
                int32_t u = grid.segItems[j];
                const SegmentBox &bu = scratch.boxes[u];
                if (bs.maxY < bu.minY || bu.maxY < bs.minY) continue;
                if (segA[s] == segA[u] || segA[s] == segB[u] || segB[s] == segA[u] || segB[s] == segB[u]) continue;
                Point2 a = g.points[segA[s]], b = g.points[segB[s]], p = g.points[segA[u]], q = g.points[segB[u]];
                double d1 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y), d2 = cross(b.x - a.x, b.y - a.y, q.x - a.x, q.y - a.y);
                double d3 = cross(q.x - p.x, q.y - p.y, a.x - p.x, a.y - p.y), d4 = cross(q.x - p.x, q.y - p.y, b.x - p.x, b.y - p.y);
                if (!((d1 < 0.0 && d2 > 0.0) || (d1 > 0.0 && d2 < 0.0))) continue;
                if (!((d3 < 0.0 && d4 > 0.0) || (d3 > 0.0 && d4 < 0.0))) continue;
                double t = d3 / (d3 - d4);             // along s
                Point2 x = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                // Near an end of either: a touch, which findTouches has seen.
                if (pointDistance(x, a) <= tol || pointDistance(x, b) <= tol || pointDistance(x, p) <= tol || pointDistance(x, q) <= tol) continue;
                if (segOutline[s] && segOutline[u]) g.outlineCrossed = true;
                int32_t v = vertexAt(g, grid, x, tol, firstNew);
                double dist, tu;
                placeOnSegment(x, p, q, dist, tu);
                splits.push_back({s, t, v});
                splits.push_back({u, tu, v});
            }
        }
    }
    g.crossings = static_cast<int32_t>(g.points.size() - firstNew);
}

//----------------------------------------------------------------------------------
// Pieces and their edges
//----------------------------------------------------------------------------------
// Each segment becomes the pieces between its split points; pieces that join the same two
// vertices are one edge, an outline piece taking precedence over a ridge on it.
static void makeEdges(PlanGraph &g, const std::vector<PlanSegment> &segments, const std::vector<int32_t> &segOf,
                      const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, std::vector<SplitPoint> &splits)
{
    std::sort(splits.begin(), splits.end(), [](const SplitPoint &x, const SplitPoint &y) { return x.seg != y.seg ? x.seg < y.seg : x.t < y.t; });
    static std::vector<PlanEdge> pieces;
    pieces.clear();
    size_t k = 0;
    for (size_t s = 0; s < segA.size(); s++) {
        const PlanSegment &in = segments[segOf[s]];
        int32_t from = segA[s];
        auto emit = [&](int32_t to) {
            if (to == from) return;
            pieces.push_back({from, to, in.edge, in.ridge, true});
            from = to;
        };
        for (; k < splits.size() && splits[k].seg == static_cast<int32_t>(s); k++) emit(splits[k].vertex);
        emit(segB[s]);
    }

    // Sorted by the pair of vertices they join (the smaller first), then by their order.
    static std::vector<std::pair<uint64_t, int32_t>> keyed;
    keyed.resize(pieces.size());
    for (size_t i = 0; i < pieces.size(); i++) {
        int32_t lo = std::min(pieces[i].a, pieces[i].b), hi = std::max(pieces[i].a, pieces[i].b);
        keyed[i] = {(static_cast<uint64_t>(static_cast<uint32_t>(lo)) << 32) | static_cast<uint32_t>(hi), static_cast<int32_t>(i)};
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int32_t> &order = scratch.order;
    order.resize(pieces.size());
    for (size_t i = 0; i < keyed.size(); i++) order[i] = keyed[i].second;
    auto key = [&](size_t i) { return keyed[i].first; };
    g.edges.clear();
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        PlanEdge e = pieces[order[i]];
        for (; j < order.size() && key(j) == key(i); j++) {
            const PlanEdge &p = pieces[order[j]];
            if (e.edge < 0 && p.edge >= 0) {
                int32_t ridge = e.ridge;
                bool forward = e.a == p.a;
                e = p;
                e.ridge = ridge;
                e.ridgeForward = forward;
            } else if (e.ridge < 0 && p.ridge >= 0) {
                e.ridge = p.ridge;
                e.ridgeForward = e.a == p.a;
            }
        }
        g.edges.push_back(e);
        i = j;
    }
}

void buildPlanGraph(PlanGraph &g, const std::vector<PlanSegment> &segments, double tol)
{
    g.edges.clear();
    g.crossings = 0;
    g.outlineCrossed = false;
    joinEnds(g, segments, tol);
    std::vector<int32_t> &segOf = scratch.segOf, &segA = scratch.segA, &segB = scratch.segB; // the segments that are lines of some length
    std::vector<uint8_t> &segOutline = scratch.segOutline; // ... and which of them are outline edges
    segOf.clear();
    segA.clear();
    segB.clear();
    segOutline.clear();
    for (size_t s = 0; s < segments.size(); s++) {
        int32_t a = g.segmentEnds[2 * s], b = g.segmentEnds[2 * s + 1];
        if (segments[s].join || a == b) continue;
        segOf.push_back(static_cast<int32_t>(s));
        segA.push_back(a);
        segB.push_back(b);
        segOutline.push_back(segments[s].edge >= 0 ? 1 : 0);
    }
    if (segA.empty()) {
        tracePlanCycles(g);
        return;
    }
    scratch.boxes.resize(segA.size());
    for (size_t s = 0; s < segA.size(); s++) {
        const Point2 &a = g.points[segA[s]], &b = g.points[segB[s]];
        scratch.boxes[s] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    static CellGrid grid;                              // kept, with its memory, for the next build
    setUpGrid(grid, g, segA.size(), tol);
    fillGrid(grid, g, segA, segB, tol);
    static std::vector<SplitPoint> splits;
    splits.clear();
    findTouches(g, grid, segA, segB, segOutline, tol, splits);
    findCrossings(g, grid, segA, segB, segOutline, tol, splits);
    makeEdges(g, segments, segOf, segA, segB, splits);
    tracePlanCycles(g);
}

//----------------------------------------------------------------------------------
// Tracing the cycles
//----------------------------------------------------------------------------------
// A number that grows with the direction's angle, 0 to 4 for a full turn from the x axis:
// the order of atan2 without its cost.
static double pseudoAngle(double dx, double dy)
{
    double p = dy / (std::fabs(dx) + std::fabs(dy));
    if (dx < 0.0) return 2.0 - p;
    return dy < 0.0 ? 4.0 + p : p;
}

// Around each vertex the outgoing half-edges sorted counter-clockwise; a cycle leaves a
// vertex by the half-edge just clockwise of the one it came back along, so that its region
// stays on its left.
void tracePlanCycles(PlanGraph &g)
{
    size_t nv = g.points.size(), nh = g.edges.size() * 2;
    g.outFirst.assign(nv + 1, 0);
    for (const PlanEdge &e : g.edges) {
        g.outFirst[e.a + 1]++;
        g.outFirst[e.b + 1]++;
    }
    for (size_t v = 0; v < nv; v++) g.outFirst[v + 1] += g.outFirst[v];
    g.outHalves.assign(nh, 0);
    std::vector<int32_t> &fill = scratch.fill;
    fill.assign(g.outFirst.begin(), g.outFirst.end() - 1);
    for (size_t h = 0; h < nh; h++) g.outHalves[fill[halfOrigin(g, static_cast<int32_t>(h))]++] = static_cast<int32_t>(h);
    std::vector<double> &angle = scratch.angle;
    angle.resize(nh);
    for (size_t h = 0; h < nh; h++) {
        const Point2 &p = g.points[halfOrigin(g, static_cast<int32_t>(h))], &q = g.points[halfTarget(g, static_cast<int32_t>(h))];
        angle[h] = pseudoAngle(q.x - p.x, q.y - p.y);
    }
    g.outPos.assign(nh, 0);
    for (size_t v = 0; v < nv; v++) {
        auto first = g.outHalves.begin() + g.outFirst[v], last = g.outHalves.begin() + g.outFirst[v + 1];
        if (last - first > 8) {
            std::sort(first, last, [&](int32_t x, int32_t y) { return angle[x] < angle[y]; });
        } else {                                       // a few lines at a corner: insertion is quicker
            for (auto i = first + 1; i < last; i++)
                for (auto j = i; j > first && angle[*j] < angle[*(j - 1)]; j--) std::iter_swap(j, j - 1);
        }
        for (int32_t i = g.outFirst[v]; i < g.outFirst[v + 1]; i++) g.outPos[g.outHalves[i]] = i - g.outFirst[v];
    }

    g.cycleOf.assign(nh, -1);
    g.cycleFirst.clear();
    g.cycleHalves.clear();
    g.cycleArea.clear();
    for (size_t start = 0; start < nh; start++) {
        if (g.cycleOf[start] >= 0) continue;
        int32_t id = static_cast<int32_t>(g.cycleFirst.size());
        g.cycleFirst.push_back(static_cast<int32_t>(g.cycleHalves.size()));
        double area2 = 0.0;
        int32_t h = static_cast<int32_t>(start);
        const Point2 o = g.points[halfOrigin(g, h)];    // sums about a corner of the cycle keep their digits
        while (g.cycleOf[h] < 0) {
            g.cycleOf[h] = id;
            g.cycleHalves.push_back(h);
            const Point2 &p = g.points[halfOrigin(g, h)], &q = g.points[halfTarget(g, h)];
            area2 += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
            int32_t v = halfTarget(g, h);
            int32_t deg = g.outFirst[v + 1] - g.outFirst[v];
            int32_t back = g.outPos[h ^ 1];
            h = g.outHalves[g.outFirst[v] + (back == 0 ? deg - 1 : back - 1)];
        }
        g.cycleArea.push_back(area2 / 2.0);
    }
    g.cycleFirst.push_back(static_cast<int32_t>(g.cycleHalves.size()));
}
