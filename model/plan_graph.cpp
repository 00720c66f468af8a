// plan_graph.cpp: joining segment ends, splitting segments where they touch or cross, and
// tracing the cycles of the planar subdivision.
//
// Index
//   - Small geometry
//   - Joining the ends (cells of the tolerance's side, union of near points)
//   - The cell grid (segments and vertices by cell)
//   - Touches and crossings (for a crowded grid, from a list of the pairs that cross)
//   - Fans: many lines from one end (by angle around it)
//   - Pieces and their edges
//   - Tracing the cycles
//
// Orientation: the world's coordinates taken as they are (x right, y up in the sums), so a
// bounded region's cycle has a positive area. On the screen, where y grows downward, the same
// cycle runs clockwise.
#include "model/plan_graph.h"

#include <algorithm>  // Required for: sort(), min(), max()
#include <cmath>      // Required for: sqrt(), fabs()

#include "solver/tolerance.h"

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

// A number that grows with the direction's angle, 0 to 4 for a full turn from the x axis:
// the order of atan2 without its cost.
static double pseudoAngle(double dx, double dy)
{
    double p = dy / (std::fabs(dx) + std::fabs(dy));
    if (dx < 0.0) return 2.0 - p;
    return dy < 0.0 ? 4.0 + p : p;
}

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

// Every segment end becomes a vertex; ends within the tolerance of each other in x and in y
// (directly or through a chain of such ends) become one. An outline corner gives the vertex
// its position. The ends go into square cells of the tolerance's side: the ends of one cell
// are all within it of each other, so only neighbouring cells need a pair that joins them,
// and thousands of ends meeting at one point cost no more than a sort.
static bool endsNear(const Point2 &p, const Point2 &q, double tol) { return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol; }

// A cell's column or row, held to a range where the neighbours' sums cannot overflow.
static int64_t cellIndex(double v)
{
    if (!(v >= 0.0)) return 0;
    return v < 1e15 ? static_cast<int64_t>(v) : static_cast<int64_t>(1e15); // not negative: the cut is the floor
}

// The ends into cells of the tolerance's side, sorted by cell; the ends of one cell joined,
// then each cell with its neighbours.
static void joinByCells(PlanScratch &sc, const std::vector<Point2> &ends, std::vector<int32_t> &parent, double minX, double minY, double tol)
{
    size_t n = ends.size();
    std::vector<int32_t> &order = sc.order;
    std::vector<EndCell> &cells = sc.endCells;
    order.resize(n);
    cells.resize(n);
    double side = tol > 0.0 ? tol : 1.0;
    for (size_t i = 0; i < n; i++) {
        cells[i] = {cellIndex((ends[i].x - minX) / side), cellIndex((ends[i].y - minY) / side), static_cast<int32_t>(i)};
    }
    auto cellLess = [](const EndCell &p, const EndCell &q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    std::sort(cells.begin(), cells.end(), [&](const EndCell &p, const EndCell &q) { return cellLess(p, q) || (!cellLess(q, p) && p.end < q.end); });
    for (size_t i = 0; i < n; i++) order[i] = cells[i].end;
    // Runs of one cell: start of each run in order, one extra at the end; and the run's cell.
    std::vector<int32_t> &runs = sc.runs;
    std::vector<EndCell> &runCells = sc.runCells;
    runs.clear();
    runCells.clear();
    for (size_t i = 0; i < n; i++) {
        if (i == 0 || cellLess(cells[i - 1], cells[i])) {
            runs.push_back(static_cast<int32_t>(i));
            runCells.push_back(cells[i]);
        } else {
            unite(parent, order[runs.back()], order[i]);
        }
    }
    runs.push_back(static_cast<int32_t>(n));
    // Each cell against the neighbours after it in the order: one pair within the tolerance
    // joins them. The runs of the next column are met in order, so one pointer per neighbour
    // only moves forward.
    size_t nr = runCells.size();
    auto joinRuns = [&](size_t r, size_t u) {
        if (findRoot(parent, order[runs[r]]) == findRoot(parent, order[runs[u]])) return;
        for (int32_t i = runs[r]; i < runs[r + 1]; i++)
            for (int32_t j = runs[u]; j < runs[u + 1]; j++)
                if (endsNear(ends[order[i]], ends[order[j]], tol)) {
                    unite(parent, order[i], order[j]);
                    return;
                }
    };
    size_t next[3] = {0, 0, 0};                        // toward rows y - 1, y, y + 1 of column x + 1
    for (size_t r = 0; r < nr; r++) {
        const EndCell here = runCells[r];
        if (r + 1 < nr && runCells[r + 1].x == here.x && runCells[r + 1].y == here.y + 1) joinRuns(r, r + 1);
        for (int k = 0; k < 3; k++) {
            EndCell want = {here.x + 1, here.y - 1 + k, 0};
            size_t &u = next[k];
            u = std::max(u, r + 1);
            while (u < nr && cellLess(runCells[u], want)) u++;
            if (u < nr && !cellLess(want, runCells[u])) joinRuns(r, u);
        }
    }
}

constexpr size_t fewEnds = 48;                        // up to this many ends, every pair is tried

static void joinEnds(PlanGraph &g, PlanScratch &sc, const std::vector<PlanSegment> &segments, double tol)
{
    size_t n = segments.size() * 2;
    std::vector<Point2> &ends = sc.ends;
    std::vector<int32_t> &parent = sc.parent;
    ends.resize(n);
    parent.resize(n);
    double minX = segments[0].a.x, minY = segments[0].a.y, maxX = minX, maxY = minY;
    for (size_t s = 0; s < segments.size(); s++) {
        ends[2 * s] = segments[s].a;
        ends[2 * s + 1] = segments[s].b;
        minX = std::min(minX, std::min(segments[s].a.x, segments[s].b.x));
        minY = std::min(minY, std::min(segments[s].a.y, segments[s].b.y));
        maxX = std::max(maxX, std::max(segments[s].a.x, segments[s].b.x));
        maxY = std::max(maxY, std::max(segments[s].a.y, segments[s].b.y));
    }
    for (size_t i = 0; i < n; i++) parent[i] = static_cast<int32_t>(i);
    // Lines thrown far out (a broken solve) would need more cells than an index holds: pairs then.
    double side = tol > 0.0 ? tol : 1.0;
    bool cellsHold = (maxX - minX) / side < 1e15 && (maxY - minY) / side < 1e15;
    if (n <= fewEnds || !cellsHold) {                  // a small outline: every pair costs less than the cells
        for (size_t i = 0; i < n; i++)
            for (size_t j = i + 1; j < n; j++)
                if (endsNear(ends[i], ends[j], tol)) unite(parent, static_cast<int32_t>(i), static_cast<int32_t>(j));
    } else {
        joinByCells(sc, ends, parent, minX, minY, tol);
    }
    for (size_t s = 0; s < segments.size(); s++)
        if (segments[s].join) unite(parent, static_cast<int32_t>(2 * s), static_cast<int32_t>(2 * s + 1));

    std::vector<int32_t> &vertexOfRoot = sc.vertexOfRoot;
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

constexpr size_t smallSegmentCount = 48;              // up to this many segments, one cell holds them all

static int32_t cellCoord(double v, double origin, double cell, int32_t count)
{
    double c = (v - origin) / cell;
    if (!(c >= 0.0)) return 0;
    if (c >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int32_t>(c);                    // not negative: the cut is the floor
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
    // Lines thrown to the ends of the doubles make the box's sides infinite and w / cell
    // undefined: such a plan takes the most cells, never a count the cut cannot hold.
    double across = w / cell, down = h / cell;
    grid.cols = static_cast<int32_t>(across < 4.0 * s ? across : 4.0 * s) + 1;
    grid.rows = static_cast<int32_t>(down < 4.0 * s ? down : 4.0 * s) + 1;
}

// A segment's listing in a cell says whether the same segment is listed in the cell to its
// left and in the one below (the cells met just before in the grid's order of the row and of
// the column): two segments that are both listed in one of those met there already.
constexpr uint32_t inLeftCell = 1u << 30, inCellBelow = 1u << 31;
constexpr uint32_t cellRepeat = inLeftCell | inCellBelow, segmentOfKey = ~cellRepeat;

// Calls visit(cell index, cellRepeat bits) for every cell the segment passes within the margin:
// row by row, the part of the segment inside the row's band (widened by the margin) gives the
// columns.
template <class Visit> static void forSegmentCells(const CellGrid &grid, const Point2 &a, const Point2 &b, double margin, Visit visit)
{
    if (grid.cols == 1 && grid.rows == 1) {
        visit(0, 0u);
        return;
    }
    int32_t r0 = cellCoord(std::min(a.y, b.y) - margin, grid.minY, grid.cell, grid.rows);
    int32_t r1 = cellCoord(std::max(a.y, b.y) + margin, grid.minY, grid.cell, grid.rows);
    double dy = b.y - a.y;
    int32_t below0 = 0, below1 = -1;                   // the columns of the row below, none before the first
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
            visit(r * grid.cols, r > r0 ? inCellBelow : 0u);
            continue;
        }
        int32_t c0 = cellCoord(xLo - margin, grid.minX, grid.cell, grid.cols);
        int32_t c1 = cellCoord(xHi + margin, grid.minX, grid.cell, grid.cols);
        for (int32_t c = c0; c <= c1; c++)
            visit(r * grid.cols + c, (c > c0 ? inLeftCell : 0u) | (c >= below0 && c <= below1 ? inCellBelow : 0u));
        below0 = c0;
        below1 = c1;
    }
}

static void fillGrid(PlanScratch &sc, CellGrid &grid, const PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB,
                     const std::vector<int32_t> &gridSegs, double tol)
{
    size_t cells = static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows);
    grid.segFirst.assign(cells + 1, 0);
    // Two walks of each segment's cells, one to count and one to place, so the grid holds its
    // listings alone: they grow faster than the segments where long lines cross many cells.
    for (int32_t s : gridSegs)
        forSegmentCells(grid, g.points[segA[s]], g.points[segB[s]], tol, [&](int32_t c, uint32_t) { grid.segFirst[c + 1]++; });
    for (size_t c = 0; c < cells; c++) grid.segFirst[c + 1] += grid.segFirst[c];
    grid.segKeys.resize(grid.segFirst[cells]);
    std::vector<int32_t> &fill = sc.fill;
    fill.assign(grid.segFirst.begin(), grid.segFirst.end() - 1);
    for (int32_t s : gridSegs)
        forSegmentCells(grid, g.points[segA[s]], g.points[segB[s]], tol,
                        [&](int32_t c, uint32_t repeat) { grid.segKeys[fill[c]++] = static_cast<uint32_t>(s) | repeat; });

    grid.vtxFirst.assign(cells + 1, 0);
    std::vector<int32_t> &cellOf = sc.cellOf;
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
        std::sort(grid.segKeys.begin() + grid.segFirst[c], grid.segKeys.begin() + grid.segFirst[c + 1],
                  [&](uint32_t x, uint32_t y) { return sc.boxes[x & segmentOfKey].minX < sc.boxes[y & segmentOfKey].minX; });
        std::sort(grid.vtxItems.begin() + grid.vtxFirst[c], grid.vtxItems.begin() + grid.vtxFirst[c + 1],
                  [&](int32_t x, int32_t y) { return g.points[x].x < g.points[y].x; });
    }
    grid.segItems.resize(grid.segKeys.size());
    for (size_t j = 0; j < grid.segKeys.size(); j++) grid.segItems[j] = static_cast<int32_t>(grid.segKeys[j] & segmentOfKey);
}

//----------------------------------------------------------------------------------
// Touches and crossings
//----------------------------------------------------------------------------------

// A vertex within the tolerance of a segment's inside (not near its ends) splits it.
static void touchPair(PlanScratch &sc, PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, const std::vector<uint8_t> &segOutline,
                      double tol, int32_t s, int32_t v, std::vector<SplitPoint> &splits)
{
    if (segA[s] == v || segB[s] == v) return;
    const SegmentBox &box = sc.boxes[s];
    const Point2 &a = g.points[segA[s]], &b = g.points[segB[s]], &p = g.points[v];
    if (p.y < box.minY - tol || p.y > box.maxY + tol || p.x < box.minX - tol || p.x > box.maxX + tol) return;
    double dist, t;
    placeOnSegment(p, a, b, dist, t);
    if (dist > tol) return;
    double len = pointDistance(a, b);
    if (t * len <= tol || (1.0 - t) * len <= tol) return;
    if (segOutline[s] && g.corner[v]) g.outlineCrossed = true;
    splits.push_back({s, t, v});
}

static void findTouches(PlanScratch &sc, PlanGraph &g, const CellGrid &grid, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB,
                        const std::vector<uint8_t> &segOutline, double tol, std::vector<SplitPoint> &splits)
{
    for (int32_t c = 0; c < grid.cols * grid.rows; c++) {
        const int32_t *vFirst = grid.vtxItems.data() + grid.vtxFirst[c], *vLast = grid.vtxItems.data() + grid.vtxFirst[c + 1];
        for (int32_t j = grid.segFirst[c]; j < grid.segFirst[c + 1]; j++) {
            int32_t s = grid.segItems[j];
            const SegmentBox &box = sc.boxes[s];
            // The cell's vertices run by x: only those across the segment's box are candidates.
            const int32_t *v0 = std::lower_bound(vFirst, vLast, box.minX - tol, [&](int32_t v, double x) { return g.points[v].x < x; });
            for (const int32_t *it = v0; it != vLast && g.points[*it].x <= box.maxX + tol; it++) touchPair(sc, g, segA, segB, segOutline, tol, s, *it, splits);
        }
    }
}

// A vertex near the inside of a segment that another segment joins to one of its ends (two
// lines from one point at an angle of almost nothing, a sliver face between them) splits it
// only within a hundredth of the tolerance: the rounding of lines meant to run on one line.
// Farther off the sliver is the solver's, as thin as the shared tolerance allows: split there,
// the two lines would become one and the sliver's face vanish into its neighbour's.
static void keepSlivers(PlanScratch &sc, const PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, double tol,
                        std::vector<SplitPoint> &splits)
{
    std::vector<int64_t> &links = sc.links;
    links.clear();
    auto link = [](int32_t a, int32_t b) { return (static_cast<int64_t>(std::min(a, b)) << 32) | static_cast<int64_t>(std::max(a, b)); };
    for (size_t s = 0; s < segA.size(); s++) links.push_back(link(segA[s], segB[s]));
    std::sort(links.begin(), links.end());
    auto linked = [&](int32_t a, int32_t b) { return std::binary_search(links.begin(), links.end(), link(a, b)); };
    size_t kept = 0;
    for (const SplitPoint &sp : splits) {
        int32_t a = segA[static_cast<size_t>(sp.seg)], b = segB[static_cast<size_t>(sp.seg)];
        if (linked(sp.vertex, a) || linked(sp.vertex, b)) {
            double dist, t;
            placeOnSegment(g.points[static_cast<size_t>(sp.vertex)], g.points[static_cast<size_t>(a)], g.points[static_cast<size_t>(b)], dist, t);
            if (dist > 0.01 * tol) continue;
        }
        splits[kept++] = sp;
    }
    splits.resize(kept);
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
struct CrossingSearch {
    PlanScratch &sc;                                   // the build's scratch
    PlanGraph &g;                                      // the graph being built
    const CellGrid &grid;                              // its cells
    const std::vector<int32_t> &segA, &segB;           // the segments' end vertices
    const std::vector<uint8_t> &segOutline;            // which are outline edges
    double tol;                                        // joins points
    size_t firstNew;                                   // the first vertex made at a crossing
    std::vector<SplitPoint> &splits;                   // where segments are split
    bool listed;                                       // the crossing pairs are listed (some cell is crowded)
};

// Segments s and u, which share no end, split each other where their insides cross.
static void crossPair(CrossingSearch &cs, int32_t s, int32_t u)
{
    const CrossLine &ls = cs.sc.crossLines[s], &lu = cs.sc.crossLines[u];
    if (ls.maxY < lu.minY || lu.maxY < ls.minY) return;
    if (ls.va == lu.va || ls.va == lu.vb || ls.vb == lu.va || ls.vb == lu.vb) return;
    PlanGraph &g = cs.g;
    Point2 a = ls.a, b = ls.b, p = lu.a, q = lu.b;
    double d1 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y), d2 = cross(b.x - a.x, b.y - a.y, q.x - a.x, q.y - a.y);
    if (!((d1 < 0.0 && d2 > 0.0) || (d1 > 0.0 && d2 < 0.0))) return; // most pairs end here: p and q on one side
    double d3 = cross(q.x - p.x, q.y - p.y, a.x - p.x, a.y - p.y), d4 = cross(q.x - p.x, q.y - p.y, b.x - p.x, b.y - p.y);
    if (!((d3 < 0.0 && d4 > 0.0) || (d3 > 0.0 && d4 < 0.0))) return;
    double t = d3 / (d3 - d4);                         // along s
    Point2 x = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    // Near an end of either: a touch, which findTouches has seen.
    double tol = cs.tol;
    if (pointDistance(x, a) <= tol || pointDistance(x, b) <= tol || pointDistance(x, p) <= tol || pointDistance(x, q) <= tol) return;
    if (cs.segOutline[s] && cs.segOutline[u]) g.outlineCrossed = true;
    int32_t v = vertexAt(g, cs.grid, x, tol, cs.firstNew);
    double dist, tu;
    placeOnSegment(x, p, q, dist, tu);
    cs.splits.push_back({s, t, v});
    cs.splits.push_back({u, tu, v});
}

// The segment of a cell's listing, and whether a pair of listings met in an earlier cell: the
// cell to the left or the one below holds both, and the pair was tried there (its boxes are
// the same everywhere), so trying it again finds nothing new.
static int32_t keySegment(uint32_t key) { return static_cast<int32_t>(key & segmentOfKey); }
static bool metBefore(uint32_t k, uint32_t l) { return (k & l & cellRepeat) != 0; }

// Every pair of a run of segments (by the left side of their boxes) whose boxes meet in x:
// the later ones that start left of a segment's right side are its candidates.
static void crossWithin(CrossingSearch &cs, const uint32_t *first, const uint32_t *last)
{
    const PlanScratch &sc = cs.sc;
    for (const uint32_t *i = first; i != last; i++) {
        int32_t s = keySegment(*i);
        double maxX = sc.boxes[s].maxX;
        for (const uint32_t *j = i + 1; j != last && sc.boxes[keySegment(*j)].minX <= maxX; j++)
            if (!metBefore(*i, *j)) crossPair(cs, s, keySegment(*j));
    }
}

// Every pair of one segment from each run whose boxes meet in x, each pair once: it is met
// from the one whose box starts first (the first run's on a tie).
static void crossBetween(CrossingSearch &cs, const uint32_t *aFirst, const uint32_t *aLast, const uint32_t *bFirst, const uint32_t *bLast)
{
    const PlanScratch &sc = cs.sc;
    auto startsBefore = [&](uint32_t k, double x) { return sc.boxes[keySegment(k)].minX < x; };
    auto startsAfter = [&](double x, uint32_t k) { return x < sc.boxes[keySegment(k)].minX; };
    for (const uint32_t *i = aFirst; i != aLast; i++) {
        const SegmentBox &box = sc.boxes[keySegment(*i)];
        for (const uint32_t *j = std::lower_bound(bFirst, bLast, box.minX, startsBefore); j != bLast && sc.boxes[keySegment(*j)].minX <= box.maxX; j++)
            if (!metBefore(*i, *j)) crossPair(cs, keySegment(*i), keySegment(*j));
    }
    for (const uint32_t *j = bFirst; j != bLast; j++) {
        const SegmentBox &box = sc.boxes[keySegment(*j)];
        for (const uint32_t *i = std::upper_bound(aFirst, aLast, box.minX, startsAfter); i != aLast && sc.boxes[keySegment(*i)].minX <= box.maxX; i++)
            if (!metBefore(*i, *j)) crossPair(cs, keySegment(*i), keySegment(*j));
    }
}

// A crowded cell (the long hips of a large outline cross it side by side, as many in each
// cell as the outline has corners along a hip's length) would try every pair of its lines.
// Such grids take their pairs from a list of the pairs that do cross, made beforehand: in
// each cell, two lines that cross it from side to side cross inside it just when their
// places on its boundary interleave, found by one sweep round the boundary; only the lines
// with an end in the cell, and lines that meet the boundary at nearly one place, are tried
// against the others. A crossing is kept in the cell where it lies. The crowded runs then
// try the listed pairs in the order in which they would have tried all of theirs, so the
// crossings, and the vertices made there, come out the same.
constexpr int32_t listFrom = 24;                       // from this many listings a cell's run is taken from the list
constexpr double listWorth = 128.0;                    // ... when the cells' pairs come to this many a line

// The part of the segment from a to b within the box (widened by the margin), as the range
// [t0, t1] along it; false when it misses the box.
static bool clipToBox(const Point2 &a, const Point2 &b, double x0, double y0, double x1, double y1, double &t0, double &t1)
{
    t0 = 0.0;
    t1 = 1.0;
    auto clip = [&](double p, double d, double lo, double hi) {
        if (d == 0.0) return p >= lo && p <= hi;
        double u0 = (lo - p) / d, u1 = (hi - p) / d;
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        return t0 <= t1;
    };
    return clip(a.x, b.x - a.x, x0, x1) && clip(a.y, b.y - a.y, y0, y1);
}

// Whether the insides of the two lines cross as crossPair sees it (before it looks at the
// ends), and where, reckoned along the line of the lower number so that either order agrees.
static bool linesCross(const PlanScratch &sc, int32_t s, int32_t u, Point2 &x)
{
    if (u < s) std::swap(s, u);
    const CrossLine &ls = sc.crossLines[s], &lu = sc.crossLines[u];
    if (ls.maxY < lu.minY || lu.maxY < ls.minY) return false;
    if (ls.va == lu.va || ls.va == lu.vb || ls.vb == lu.va || ls.vb == lu.vb) return false;
    Point2 a = ls.a, b = ls.b, p = lu.a, q = lu.b;
    double d1 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y), d2 = cross(b.x - a.x, b.y - a.y, q.x - a.x, q.y - a.y);
    if (!((d1 < 0.0 && d2 > 0.0) || (d1 > 0.0 && d2 < 0.0))) return false;
    double d3 = cross(q.x - p.x, q.y - p.y, a.x - p.x, a.y - p.y), d4 = cross(q.x - p.x, q.y - p.y, b.x - p.x, b.y - p.y);
    if (!((d3 < 0.0 && d4 > 0.0) || (d3 > 0.0 && d4 < 0.0))) return false;
    double t = d3 / (d3 - d4);
    x = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    return true;
}

static int32_t cellOfPoint(const CellGrid &grid, const Point2 &x)
{
    return cellCoord(x.y, grid.minY, grid.cell, grid.rows) * grid.cols + cellCoord(x.x, grid.minX, grid.cell, grid.cols);
}

// Lines s and u, listed in cell c, into the list (both ways) when they cross there.
static void keepCrossingPair(CrossingSearch &cs, int32_t c, int32_t s, int32_t u)
{
    const SegmentBox &bs = cs.sc.boxes[s], &bu = cs.sc.boxes[u];
    if (bs.maxX < bu.minX || bu.maxX < bs.minX) return; // most pairs of a cell end here
    Point2 x;
    if (s == u || !linesCross(cs.sc, s, u, x) || cellOfPoint(cs.grid, x) != c) return;
    cs.sc.crossPairs.push_back((static_cast<uint64_t>(s) << 32) | static_cast<uint32_t>(u));
    cs.sc.crossPairs.push_back((static_cast<uint64_t>(u) << 32) | static_cast<uint32_t>(s));
}

// The crossings of cell c's lines that lie in it.
static void cellCrossings(CrossingSearch &cs, int32_t c, double near)
{
    PlanScratch &sc = cs.sc;
    const CellGrid &grid = cs.grid;
    const uint32_t *first = grid.segKeys.data() + grid.segFirst[c], *last = grid.segKeys.data() + grid.segFirst[c + 1];
    int32_t n = static_cast<int32_t>(last - first);
    if (n < listFrom) {
        for (int32_t i = 0; i < n; i++)
            for (int32_t j = i + 1; j < n; j++) keepCrossingPair(cs, c, keySegment(first[i]), keySegment(first[j]));
        return;
    }
    // The cell widened by the tolerance; a cell at the grid's side also holds what lies beyond.
    int32_t col = c % grid.cols, row = c / grid.cols;
    double tol = cs.tol;
    double x0 = grid.minX + col * grid.cell - tol, y0 = grid.minY + row * grid.cell - tol;
    double x1 = grid.minX + (col + 1) * grid.cell + tol, y1 = grid.minY + (row + 1) * grid.cell + tol;
    for (int32_t p = 0; p < n; p++) {
        const SegmentBox &b = sc.boxes[keySegment(first[p])];
        if (col == 0) x0 = std::min(x0, b.minX - tol);
        if (col == grid.cols - 1) x1 = std::max(x1, b.maxX + tol);
        if (row == 0) y0 = std::min(y0, b.minY - tol);
        if (row == grid.rows - 1) y1 = std::max(y1, b.maxY + tol);
    }
    double w = x1 - x0, h = y1 - y0, round = 2.0 * (w + h);
    auto placeOf = [&](const Point2 &p) {             // the boundary's nearest side to p, and p's place along it
        double dl = p.x - x0, dr = x1 - p.x, db = p.y - y0, dt = y1 - p.y;
        double m = std::min(std::min(dl, dr), std::min(db, dt));
        double at = m == db ? p.x - x0 : (m == dr ? w + (p.y - y0) : (m == dt ? w + h + (x1 - p.x) : 2.0 * w + h + (y1 - p.y)));
        return std::min(std::max(at, 0.0), round);
    };
    std::vector<ChordEnd> &ends = sc.chordEnds;
    std::vector<int32_t> &parts = sc.partLines;
    ends.clear();
    parts.clear();
    for (int32_t p = 0; p < n; p++) {
        int32_t s = keySegment(first[p]);
        const CrossLine &l = sc.crossLines[s];
        double t0, t1;
        if (!clipToBox(l.a, l.b, x0, y0, x1, y1, t0, t1)) continue; // passes only the tolerance's margin
        if (t0 <= 0.0 || t1 >= 1.0) {
            parts.push_back(s);
            continue;
        }
        Point2 e0 = {l.a.x + (l.b.x - l.a.x) * t0, l.a.y + (l.b.y - l.a.y) * t0};
        Point2 e1 = {l.a.x + (l.b.x - l.a.x) * t1, l.a.y + (l.b.y - l.a.y) * t1};
        ends.push_back({placeOf(e0), s});
        ends.push_back({placeOf(e1), s});
    }
    // The lines with an end here against every other (a pair of two such lines twice: the
    // list keeps it once).
    for (int32_t s : parts)
        for (int32_t p = 0; p < n; p++) keepCrossingPair(cs, c, s, keySegment(first[p]));
    std::sort(ends.begin(), ends.end(), [](const ChordEnd &p, const ChordEnd &q) { return p.at != q.at ? p.at < q.at : p.line < q.line; });
    // Lines that meet the boundary at nearly one place: their order there is not to be trusted.
    size_t ne = ends.size();
    for (size_t i = 0; i < ne; i++) {
        for (size_t j = i + 1; j < ne && ends[j].at - ends[i].at <= near; j++) keepCrossingPair(cs, c, ends[i].line, ends[j].line);
        for (size_t j = 0; j < i && ends[j].at + round - ends[i].at <= near; j++) keepCrossingPair(cs, c, ends[i].line, ends[j].line);
    }
    // Round the boundary: a chord that closes crosses every chord opened after it and still open.
    std::vector<int32_t> &prev = sc.openPrev, &next = sc.openNext;
    int32_t tail = -1;
    for (const ChordEnd &e : ends) {
        int32_t s = e.line;
        if (prev[s] == -2) {                           // opens
            prev[s] = tail;
            next[s] = -1;
            if (tail >= 0) next[tail] = s;
            tail = s;
            continue;
        }
        for (int32_t u = next[s]; u >= 0; u = next[u]) keepCrossingPair(cs, c, s, u);
        if (prev[s] >= 0) next[prev[s]] = next[s];
        if (next[s] >= 0) prev[next[s]] = prev[s];
        else tail = prev[s];
        prev[s] = -2;
    }
}

// The list of crossing pairs of the grid's lines, by the first line (a CSR in crossFirst and
// crossWith); made only for a grid of several cells whose pairs are many for its lines.
static bool listCrossings(CrossingSearch &cs)
{
    PlanScratch &sc = cs.sc;
    const CellGrid &grid = cs.grid;
    int32_t cells = grid.cols * grid.rows;
    size_t ns = cs.segA.size();
    double pairs = 0.0;                                // what trying every pair of each cell would cost
    for (int32_t c = 0; c < cells; c++) pairs += 0.5 * static_cast<double>(grid.segFirst[c + 1] - grid.segFirst[c]) * (grid.segFirst[c + 1] - grid.segFirst[c]);
    if (cells == 1 || pairs < listWorth * static_cast<double>(ns)) return false;
    // Places on a cell's boundary nearer than this are taken as one: far above the rounding
    // of a point clipped to the boundary, far below any gap the plan draws.
    double scale = std::fabs(grid.minX) + std::fabs(grid.minY) + grid.cell * (grid.cols + grid.rows);
    double near = 1e-9 * scale;
    sc.crossPairs.clear();
    sc.openPrev.assign(ns, -2);
    sc.openNext.assign(ns, -1);
    for (int32_t c = 0; c < cells; c++) cellCrossings(cs, c, near);
    std::sort(sc.crossPairs.begin(), sc.crossPairs.end());
    sc.crossPairs.erase(std::unique(sc.crossPairs.begin(), sc.crossPairs.end()), sc.crossPairs.end());
    sc.crossFirst.assign(ns + 1, 0);
    sc.crossWith.resize(sc.crossPairs.size());
    for (size_t i = 0; i < sc.crossPairs.size(); i++) {
        sc.crossFirst[(sc.crossPairs[i] >> 32) + 1]++;
        sc.crossWith[i] = static_cast<int32_t>(sc.crossPairs[i] & 0xffffffffu);
    }
    for (size_t s = 0; s < ns; s++) sc.crossFirst[s + 1] += sc.crossFirst[s];
    sc.runPos.assign(ns, -1);
    return true;
}

static int32_t pairFirst(uint64_t pair) { return static_cast<int32_t>(pair >> 32); }
static int32_t pairSecond(uint64_t pair) { return static_cast<int32_t>(pair & 0xffffffffu); }

// The listed crossing pairs of positions p < q of the run, sorted; with split > 0 only those
// with p before split and q from it on.
static void listedPairs(CrossingSearch &cs, const uint32_t *first, const uint32_t *last, int32_t split)
{
    PlanScratch &sc = cs.sc;
    int32_t n = static_cast<int32_t>(last - first);
    for (int32_t p = 0; p < n; p++) sc.runPos[keySegment(first[p])] = p;
    sc.runPairs.clear();
    for (int32_t p = 0; p < n; p++) {
        int32_t s = keySegment(first[p]);
        for (int32_t i = sc.crossFirst[s]; i < sc.crossFirst[s + 1]; i++) {
            int32_t q = sc.runPos[sc.crossWith[i]];
            if (q <= p || (split > 0 && !(p < split && q >= split))) continue;
            sc.runPairs.push_back((static_cast<uint64_t>(p) << 32) | static_cast<uint32_t>(q));
        }
    }
    for (int32_t p = 0; p < n; p++) sc.runPos[keySegment(first[p])] = -1;
    std::sort(sc.runPairs.begin(), sc.runPairs.end());
}

// crossWithin's pairs among the listed ones, in its order.
static void crossWithinListed(CrossingSearch &cs, const uint32_t *first, const uint32_t *last)
{
    listedPairs(cs, first, last, 0);
    const PlanScratch &sc = cs.sc;
    for (uint64_t pair : sc.runPairs) {
        uint32_t k = first[pairFirst(pair)], l = first[pairSecond(pair)];
        if (sc.boxes[keySegment(l)].minX <= sc.boxes[keySegment(k)].maxX && !metBefore(k, l)) crossPair(cs, keySegment(k), keySegment(l));
    }
}

// crossBetween's pairs of the runs [first, split) and [split, last) among the listed ones, in
// its order: those met from the first run's lines, then those met from the second's.
static void crossBetweenListed(CrossingSearch &cs, const uint32_t *first, const uint32_t *split, const uint32_t *last)
{
    listedPairs(cs, first, last, static_cast<int32_t>(split - first));
    PlanScratch &sc = cs.sc;
    std::vector<uint64_t> &later = sc.laterPairs;
    later.clear();
    for (uint64_t pair : sc.runPairs) {
        uint32_t k = first[pairFirst(pair)], l = first[pairSecond(pair)];
        const SegmentBox &bk = sc.boxes[keySegment(k)], &bl = sc.boxes[keySegment(l)];
        if (metBefore(k, l)) continue;
        if (bl.minX >= bk.minX && bl.minX <= bk.maxX) crossPair(cs, keySegment(k), keySegment(l));
        else if (bk.minX > bl.minX && bk.minX <= bl.maxX) later.push_back((static_cast<uint64_t>(pairSecond(pair)) << 32) | static_cast<uint32_t>(pairFirst(pair)));
    }
    std::sort(later.begin(), later.end());
    for (uint64_t pair : later) crossPair(cs, keySegment(first[pairSecond(pair)]), keySegment(first[pairFirst(pair)]));
}

// A cell where many lines meet at one point (a regular polygon's hips at its top) would pair
// them all, though lines with a common end never cross. The lines of the cell's busiest end
// are set apart: they are paired with the rest only, and the rest is searched the same way.
constexpr int32_t crowdedCell = 24;                    // from this many segments, a cell looks for a shared end

static void crossInCell(CrossingSearch &cs, uint32_t *first, uint32_t *last)
{
    std::vector<int32_t> &uses = cs.sc.endUses;
    while (last - first >= crowdedCell) {
        int32_t busiest = -1, most = 0;
        for (const uint32_t *i = first; i != last; i++)
            for (int32_t v : {cs.segA[keySegment(*i)], cs.segB[keySegment(*i)]})
                if (++uses[v] > most) {
                    most = uses[v];
                    busiest = v;
                }
        for (const uint32_t *i = first; i != last; i++) uses[cs.segA[keySegment(*i)]] = uses[cs.segB[keySegment(*i)]] = 0;
        if (most * 4 < last - first) break;            // no end is shared widely: plain pairs
        // Those lines first, each part still in the order of the boxes' left sides.
        uint32_t *split = std::stable_partition(first, last, [&](uint32_t k) {
            int32_t s = keySegment(k);
            return cs.segA[s] == busiest || cs.segB[s] == busiest;
        });
        if (cs.listed && last - first >= listFrom) crossBetweenListed(cs, first, split, last);
        else crossBetween(cs, first, split, split, last);
        first = split;
    }
    if (cs.listed && last - first >= listFrom) crossWithinListed(cs, first, last);
    else crossWithin(cs, first, last);
}

//----------------------------------------------------------------------------------
// Fans: many lines from one end
//----------------------------------------------------------------------------------
// Where thousands of lines meet at one point (the hips of a regular polygon, a star's) they
// would fill every cell they pass and pair with each other in each. They stay out of the
// grid: around their common end they run by angle, and a line or a vertex elsewhere meets
// only those whose angle lies within what it spans as seen from there. Lines with that end
// never cross each other, so they need no test among themselves.

// Lines from one vertex that make a fan: at least this many, and at least the root of all.
constexpr int32_t fanLeast = 32;

static void gatherFans(PlanScratch &sc, const PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, std::vector<int32_t> &gridSegs)
{
    size_t ns = segA.size();
    std::vector<int32_t> &degree = sc.endUses;
    degree.assign(g.points.size(), 0);
    for (size_t s = 0; s < ns; s++) {
        degree[segA[s]]++;
        degree[segB[s]]++;
    }
    int32_t least = std::max<int32_t>(fanLeast, static_cast<int32_t>(std::sqrt(static_cast<double>(ns))));
    sc.fans.hub.clear();
    sc.fans.fanOf.assign(ns, -1);
    gridSegs.clear();
    std::vector<int32_t> &fanOfVertex = sc.cellOf;  // free until the grid is filled
    fanOfVertex.assign(g.points.size(), -1);
    for (size_t v = 0; v < g.points.size(); v++)
        if (degree[v] >= least) {
            fanOfVertex[v] = static_cast<int32_t>(sc.fans.hub.size());
            sc.fans.hub.push_back(static_cast<int32_t>(v));
        }
    size_t nf = sc.fans.hub.size();
    sc.fans.first.assign(nf + 1, 0);
    for (size_t s = 0; s < ns; s++) {
        int32_t fa = fanOfVertex[segA[s]], fb = fanOfVertex[segB[s]];
        int32_t f = fa < 0 ? fb : (fb < 0 ? fa : std::min(fa, fb));
        sc.fans.fanOf[s] = f;
        if (f < 0) gridSegs.push_back(static_cast<int32_t>(s));
        else sc.fans.first[f + 1]++;
    }
    if (nf == 0) return;
    for (size_t f = 0; f < nf; f++) sc.fans.first[f + 1] += sc.fans.first[f];
    sc.fans.items.resize(sc.fans.first[nf]);
    sc.fans.angle.resize(sc.fans.first[nf]);
    std::vector<int32_t> &fill = sc.fill;
    fill.assign(sc.fans.first.begin(), sc.fans.first.end() - 1);
    for (size_t s = 0; s < ns; s++)
        if (sc.fans.fanOf[s] >= 0) sc.fans.items[fill[sc.fans.fanOf[s]]++] = static_cast<int32_t>(s);
    sc.fans.box.resize(nf);
    for (size_t f = 0; f < nf; f++) {
        const Point2 &h = g.points[sc.fans.hub[f]];
        int32_t *first = sc.fans.items.data() + sc.fans.first[f], *last = sc.fans.items.data() + sc.fans.first[f + 1];
        std::vector<double> &angle = sc.angle;
        angle.resize(ns);
        SegmentBox box = {h.x, h.y, h.x, h.y};
        for (int32_t *i = first; i != last; i++) {
            int32_t o = segA[*i] == sc.fans.hub[f] ? segB[*i] : segA[*i];
            const Point2 &p = g.points[o];
            angle[*i] = pseudoAngle(p.x - h.x, p.y - h.y);
            const SegmentBox &sb = sc.boxes[*i];
            box = {std::min(box.minX, sb.minX), std::min(box.minY, sb.minY), std::max(box.maxX, sb.maxX), std::max(box.maxY, sb.maxY)};
        }
        std::sort(first, last, [&](int32_t x, int32_t y) { return angle[x] < angle[y]; });
        for (int32_t i = sc.fans.first[f]; i < sc.fans.first[f + 1]; i++) sc.fans.angle[i] = angle[sc.fans.items[i]];
        sc.fans.box[f] = box;
    }
}

// Calls visit(segment) for the lines of fan f whose pseudo-angle lies in [lo, hi], taken
// round through 0 where lo > hi.
template <class Visit> static void forFanArc(const Fans &fans, int32_t f, double lo, double hi, Visit visit)
{
    const double *a0 = fans.angle.data() + fans.first[f], *a1 = fans.angle.data() + fans.first[f + 1];
    const int32_t *items = fans.items.data() + fans.first[f];
    auto run = [&](double from, double to) {
        for (const double *a = std::lower_bound(a0, a1, from); a != a1 && *a <= to; a++) visit(items[a - a0]);
    };
    if (lo <= hi) {
        run(lo, hi);
    } else {
        run(lo, 4.0);
        run(0.0, hi);
    }
}

static bool boxesMeet(const SegmentBox &p, const SegmentBox &q, double tol)
{
    return p.minX <= q.maxX + tol && q.minX <= p.maxX + tol && p.minY <= q.maxY + tol && q.minY <= p.maxY + tol;
}

// Every line outside fan f (and outside the fans before it) against the fan's lines within
// the arc it spans from the hub; a line nearly through the hub meets all of them.
static void crossFan(CrossingSearch &cs, int32_t f)
{
    const PlanScratch &sc = cs.sc;
    const PlanGraph &g = cs.g;
    int32_t hub = sc.fans.hub[f];
    const Point2 h = g.points[hub];
    for (size_t s = 0; s < cs.segA.size(); s++) {
        int32_t of = sc.fans.fanOf[s];
        if (of >= 0 && of <= f) continue;
        if (cs.segA[s] == hub || cs.segB[s] == hub) continue;
        if (!boxesMeet(sc.boxes[s], sc.fans.box[f], cs.tol)) continue;
        const Point2 p = g.points[cs.segA[s]], q = g.points[cs.segB[s]];
        double px = p.x - h.x, py = p.y - h.y, qx = q.x - h.x, qy = q.y - h.y;
        double turn = cross(px, py, qx, qy);
        double reach = std::sqrt((px * px + py * py) * (qx * qx + qy * qy));
        int32_t u = static_cast<int32_t>(s);
        if (!(std::fabs(turn) > fanThroughHub * reach) || !(reach > 0.0)) {
            forFanArc(sc.fans, f, 0.0, 4.0, [&](int32_t w) { crossPair(cs, u, w); });
            continue;
        }
        double ap = pseudoAngle(px, py), aq = pseudoAngle(qx, qy);
        double lo = turn > 0.0 ? ap : aq, hi = turn > 0.0 ? aq : ap; // counter-clockwise from lo to hi
        lo -= fanArcSlack;
        hi += fanArcSlack;
        if (lo < 0.0) lo += 4.0;
        if (hi > 4.0) hi -= 4.0;
        forFanArc(sc.fans, f, lo, hi, [&](int32_t w) { crossPair(cs, u, w); });
    }
}

// Every vertex against the lines of fan f within the angle the tolerance spans at its distance.
static void touchFan(PlanScratch &sc, PlanGraph &g, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, const std::vector<uint8_t> &segOutline,
                     double tol, int32_t f, std::vector<SplitPoint> &splits)
{
    int32_t hub = sc.fans.hub[f];
    const Point2 h = g.points[hub];
    const SegmentBox &box = sc.fans.box[f];
    size_t count = g.points.size();
    for (size_t v = 0; v < count; v++) {
        const Point2 p = g.points[v];
        if (static_cast<int32_t>(v) == hub || p.x < box.minX - tol || p.x > box.maxX + tol || p.y < box.minY - tol || p.y > box.maxY + tol) continue;
        double d = pointDistance(p, h);
        if (d <= tol) continue;                        // no line's inside comes that near its end
        int32_t w = static_cast<int32_t>(v);
        auto visit = [&](int32_t s) { touchPair(sc, g, segA, segB, segOutline, tol, s, w, splits); };
        if (d <= 4.0 * tol) {
            forFanArc(sc.fans, f, 0.0, 4.0, visit);
            continue;
        }
        double a = pseudoAngle(p.x - h.x, p.y - h.y), spread = 2.0 * tol / d + fanArcSlack;
        double lo = a - spread, hi = a + spread;
        if (lo < 0.0) lo += 4.0;
        if (hi > 4.0) hi -= 4.0;
        forFanArc(sc.fans, f, lo, hi, visit);
    }
}

// The grid's segments pair within their cells; the fans pair with everything else.
static void findCrossings(PlanScratch &sc, PlanGraph &g, CellGrid &grid, const std::vector<int32_t> &segA, const std::vector<int32_t> &segB,
                          const std::vector<uint8_t> &segOutline, double tol, std::vector<SplitPoint> &splits)
{
    CrossingSearch cs = {sc, g, grid, segA, segB, segOutline, tol, g.points.size(), splits, false};
    sc.endUses.assign(g.points.size(), 0);
    cs.listed = listCrossings(cs);
    for (int32_t c = 0; c < grid.cols * grid.rows; c++)
        crossInCell(cs, grid.segKeys.data() + grid.segFirst[c], grid.segKeys.data() + grid.segFirst[c + 1]);
    for (size_t f = 0; f < sc.fans.hub.size(); f++) crossFan(cs, static_cast<int32_t>(f));
    g.crossings = static_cast<int32_t>(g.points.size() - cs.firstNew);
}

//----------------------------------------------------------------------------------
// Pieces and their edges
//----------------------------------------------------------------------------------
// Each segment becomes the pieces between its split points; pieces that join the same two
// vertices are one edge, an outline piece taking precedence over a ridge on it.
static void makeEdges(PlanScratch &sc, PlanGraph &g, const std::vector<PlanSegment> &segments, const std::vector<int32_t> &segOf,
                      const std::vector<int32_t> &segA, const std::vector<int32_t> &segB, std::vector<SplitPoint> &splits)
{
    std::sort(splits.begin(), splits.end(), [](const SplitPoint &x, const SplitPoint &y) { return x.seg != y.seg ? x.seg < y.seg : x.t < y.t; });
    std::vector<PlanEdge> &pieces = sc.pieces;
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

    // Sorted by the pair of vertices they join (the smaller first), then by their order: two
    // counting passes, by the larger vertex and then, keeping that order, by the smaller.
    size_t np = pieces.size(), nv = g.points.size();
    auto lowOf = [&](int32_t i) { return std::min(pieces[i].a, pieces[i].b); };
    auto highOf = [&](int32_t i) { return std::max(pieces[i].a, pieces[i].b); };
    std::vector<int32_t> &order = sc.order, &byHigh = sc.vertexOfRoot, &count = sc.fill;
    byHigh.resize(np);
    order.resize(np);
    count.assign(nv + 1, 0);
    for (size_t i = 0; i < np; i++) count[highOf(static_cast<int32_t>(i)) + 1]++;
    for (size_t v = 0; v < nv; v++) count[v + 1] += count[v];
    for (size_t i = 0; i < np; i++) byHigh[count[highOf(static_cast<int32_t>(i))]++] = static_cast<int32_t>(i);
    count.assign(nv + 1, 0);
    for (size_t i = 0; i < np; i++) count[lowOf(static_cast<int32_t>(i)) + 1]++;
    for (size_t v = 0; v < nv; v++) count[v + 1] += count[v];
    for (int32_t i : byHigh) order[count[lowOf(i)]++] = i;
    auto key = [&](size_t i) { return (static_cast<uint64_t>(static_cast<uint32_t>(lowOf(order[i]))) << 32) | static_cast<uint32_t>(highOf(order[i])); };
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

void buildPlanGraph(PlanGraph &g, PlanScratch &sc, const std::vector<PlanSegment> &segments, double tol)
{
    g.edges.clear();
    g.crossings = 0;
    g.outlineCrossed = false;
    if (segments.empty()) {
        g.points.clear();
        g.corner.clear();
        g.segmentEnds.clear();
        tracePlanCycles(g, sc);
        return;
    }
    joinEnds(g, sc, segments, tol);
    std::vector<int32_t> &segOf = sc.segOf, &segA = sc.segA, &segB = sc.segB; // the segments that are lines of some length
    std::vector<uint8_t> &segOutline = sc.segOutline; // ... and which of them are outline edges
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
        tracePlanCycles(g, sc);
        return;
    }
    sc.boxes.resize(segA.size());
    sc.crossLines.resize(segA.size());
    for (size_t s = 0; s < segA.size(); s++) {
        const Point2 &a = g.points[segA[s]], &b = g.points[segB[s]];
        sc.boxes[s] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        sc.crossLines[s] = {a, b, sc.boxes[s].minY, sc.boxes[s].maxY, segA[s], segB[s]};
    }
    CellGrid &grid = sc.grid;                          // the segments of no fan, by cell
    std::vector<int32_t> &gridSegs = sc.gridSegs;
    gatherFans(sc, g, segA, segB, gridSegs);
    setUpGrid(grid, g, gridSegs.size(), tol);
    fillGrid(sc, grid, g, segA, segB, gridSegs, tol);
    std::vector<SplitPoint> &splits = sc.splits;
    splits.clear();
    findTouches(sc, g, grid, segA, segB, segOutline, tol, splits);
    for (size_t f = 0; f < sc.fans.hub.size(); f++) touchFan(sc, g, segA, segB, segOutline, tol, static_cast<int32_t>(f), splits);
    keepSlivers(sc, g, segA, segB, tol, splits);
    findCrossings(sc, g, grid, segA, segB, segOutline, tol, splits);
    makeEdges(sc, g, segments, segOf, segA, segB, splits);
    tracePlanCycles(g, sc);
}

//----------------------------------------------------------------------------------
// Tracing the cycles
//----------------------------------------------------------------------------------
// Around each vertex the outgoing half-edges sorted counter-clockwise; a cycle leaves a
// vertex by the half-edge just clockwise of the one it came back along, so that its region
// stays on its left.
void tracePlanCycles(PlanGraph &g, PlanScratch &sc)
{
    size_t nv = g.points.size(), nh = g.edges.size() * 2;
    g.outFirst.assign(nv + 1, 0);
    for (const PlanEdge &e : g.edges) {
        g.outFirst[e.a + 1]++;
        g.outFirst[e.b + 1]++;
    }
    for (size_t v = 0; v < nv; v++) g.outFirst[v + 1] += g.outFirst[v];
    g.outHalves.assign(nh, 0);
    std::vector<int32_t> &fill = sc.fill;
    fill.assign(g.outFirst.begin(), g.outFirst.end() - 1);
    for (size_t h = 0; h < nh; h++) g.outHalves[fill[halfOrigin(g, static_cast<int32_t>(h))]++] = static_cast<int32_t>(h);
    std::vector<double> &angle = sc.angle;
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
