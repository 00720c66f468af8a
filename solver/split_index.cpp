// split_index.cpp: the grid of edges' swept regions and reflex corners' paths.
//
// Index
//   - Ends of regions
//   - Cells of a convex region
//   - Layout
//   - Entering and asking
#include "split_index.h"

#include <algorithm>                                   // Required for: std::min, std::max, std::fill
#include <cmath>                                       // Required for: sqrt(), ceil()
#include <limits>

//----------------------------------------------------------------------------------
// Ends of regions
//----------------------------------------------------------------------------------
// A sweep as a float no smaller than it: a region is passed over only when it surely ended.
static float endAtLeast(double end)
{
    float f = static_cast<float>(end);
    if (static_cast<double>(f) < end) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

//----------------------------------------------------------------------------------
// Cells of a convex region
//----------------------------------------------------------------------------------
static constexpr size_t mostCells = size_t{1} << 22;   // a grid of at most this many cells (32 MiB of list heads)

// The column (or row) of a coordinate already in cells; outside the grid: its border cell.
static int32_t cellAt(double v, int32_t n)
{
    if (!(v >= 0.0)) return 0;                         // below the grid, or not a number
    if (v >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<int32_t>(v);
}

// fn(cell) for every cell that the hull of pts, grown by m, touches: row by row, the hull's
// extent across the row's band (its corners inside the band and its sides' crossings of the
// band's two lines; every side between two of the points lies inside the hull, so the pairs
// give the hull's extent whichever of them are its sides).
template <typename Fn> static void visitCells(const SplitIndex &ix, const Point2 *pts, int count, double m, Fn fn)
{
    const double inf = std::numeric_limits<double>::infinity();
    double ylo = pts[0].y, yhi = pts[0].y;
    for (int k = 1; k < count; k++) {
        ylo = std::min(ylo, pts[k].y);
        yhi = std::max(yhi, pts[k].y);
    }
    int32_t j0 = cellAt((ylo - m - ix.oy) * ix.inverse, ix.ny), j1 = cellAt((yhi + m - ix.oy) * ix.inverse, ix.ny);
    struct Side {
        double ylo, yhi, x0, y0, slope;                // its extent across rows, a point and dx / dy
    };
    Side sides[6];                                     // every pair of the points that is not along a row
    int nsides = 0;
    for (int a = 0; a < count; a++)
        for (int b = a + 1; b < count; b++) {
            const Point2 &p = pts[a], &q = pts[b];
            if (p.y == q.y) continue;                  // along the band: its ends count below
            sides[nsides++] = {std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, (q.x - p.x) / (q.y - p.y)};
        }
    for (int32_t j = j0; j <= j1; j++) {
        double s0 = j == 0 ? -inf : ix.oy + j * ix.cell - m; // the border rows reach beyond the grid
        double s1 = j == ix.ny - 1 ? inf : ix.oy + (j + 1) * ix.cell + m;
        double xlo = inf, xhi = -inf;
        for (int k = 0; k < count; k++)
            if (pts[k].y >= s0 && pts[k].y <= s1) {
                xlo = std::min(xlo, pts[k].x);
                xhi = std::max(xhi, pts[k].x);
            }
        for (int k = 0; k < nsides; k++) {
            const Side &e = sides[k];
            for (double s : {s0, s1}) {
                if (!(s > e.ylo && s < e.yhi)) continue;
                double x = e.x0 + (s - e.y0) * e.slope;
                xlo = std::min(xlo, x);
                xhi = std::max(xhi, x);
            }
        }
        if (!(xlo <= xhi)) continue;                   // the hull misses this row
        int32_t i0 = cellAt((xlo - m - ix.ox) * ix.inverse, ix.nx), i1 = cellAt((xhi + m - ix.ox) * ix.inverse, ix.nx);
        for (int32_t i = i0; i <= i1; i++) fn(static_cast<size_t>(j) * static_cast<size_t>(ix.nx) + static_cast<size_t>(i));
    }
}

//----------------------------------------------------------------------------------
// Layout
//----------------------------------------------------------------------------------
void splitIndexLayout(SplitIndex &index, double minX, double minY, double maxX, double maxY, size_t items)
{
    double w = std::max(maxX - minX, 0.0), h = std::max(maxY - minY, 0.0);
    double size = std::max(w, h);
    size_t target = std::min(std::max(items, size_t{1}), mostCells / 2);
    double cell = std::sqrt(w * h / static_cast<double>(target));
    cell = std::max(cell, size / static_cast<double>(target)); // a long thin box: cells along its length
    if (!(cell > 0.0) || !std::isfinite(cell)) cell = size > 0.0 && std::isfinite(size) ? size : 1.0;
    double cx = std::ceil(w / cell) + 1.0, cy = std::ceil(h / cell) + 1.0;
    while (cx * cy > static_cast<double>(2 * target + 16)) { // rounding up made too many
        cell *= 1.25;
        cx = std::ceil(w / cell) + 1.0;
        cy = std::ceil(h / cell) + 1.0;
    }
    index.ox = minX;
    index.oy = minY;
    index.cell = cell;
    index.inverse = 1.0 / cell;
    index.nx = static_cast<int32_t>(cx);
    index.ny = static_cast<int32_t>(cy);
    splitIndexClear(index, index.edges);
    splitIndexClear(index, index.reflex);
}

void splitIndexClear(const SplitIndex &index, SplitGridLayer &layer)
{
    size_t cells = static_cast<size_t>(index.nx) * static_cast<size_t>(index.ny);
    layer.head.assign(cells, -1);
    layer.entries.clear();
    layer.packedStart.assign(cells + 1, 0);
    layer.packed.clear();
    layer.packedEnd.clear();
}

void splitIndexBuild(SplitIndex &index, SplitGridLayer &layer, double margin)
{
    splitIndexClear(index, layer);
    std::vector<int32_t> &start = layer.packedStart;
    std::vector<uint32_t> &cells = index.bulkCells;    // each region's cells, visited once
    cells.clear();
    index.bulkCellsEnd.clear();
    for (const SplitRegion &r : index.bulk) {          // each cell's count, one place on
        visitCells(index, r.pts, r.count, margin, [&](size_t c) {
            cells.push_back(static_cast<uint32_t>(c));
            start[c + 1]++;
        });
        index.bulkCellsEnd.push_back(static_cast<uint32_t>(cells.size()));
    }
    for (size_t c = 0; c + 1 < start.size(); c++) start[c + 1] += start[c];
    layer.packed.resize(static_cast<size_t>(start.back()));
    layer.packedEnd.resize(static_cast<size_t>(start.back()));
    size_t k = 0;
    for (size_t i = 0; i < index.bulk.size(); i++) {   // each cell's items, its start moving along
        const SplitRegion &r = index.bulk[i];
        float end = endAtLeast(r.end);
        for (; k < index.bulkCellsEnd[i]; k++) {
            size_t c = cells[k];
            layer.packed[static_cast<size_t>(start[c])] = r.id;
            layer.packedEnd[static_cast<size_t>(start[c]++)] = end;
        }
    }
    for (size_t c = start.size() - 1; c > 0; c--) start[c] = start[c - 1]; // the starts back where they were
    start[0] = 0;
}

//----------------------------------------------------------------------------------
// Entering and asking
//----------------------------------------------------------------------------------
void splitIndexInsert(SplitIndex &index, SplitGridLayer &layer, int32_t id, const Point2 *pts, int count, double margin, double end)
{
    float e = endAtLeast(end);
    visitCells(index, pts, count, margin, [&](size_t c) {
        layer.entries.push_back({id, layer.head[c], e});
        layer.head[c] = static_cast<int32_t>(layer.entries.size() - 1);
    });
}

void splitIndexQuery(SplitIndex &index, const SplitGridLayer &layer, const Point2 *pts, int count, double margin, double from,
                     size_t ids, bool more)
{
    index.found.clear();
    if (index.seen.size() < ids) index.seen.resize(std::max(ids, 2 * index.seen.size()), 0);
    if (!more && ++index.stamp == 0) {                 // the stamps went round: none is left from before
        std::fill(index.seen.begin(), index.seen.end(), 0);
        index.stamp = 1;
    }
    auto meet = [&](int32_t id) {
        uint32_t &s = index.seen[static_cast<size_t>(id)];
        if (s == index.stamp) return;
        s = index.stamp;
        index.found.push_back(id);
    };
    visitCells(index, pts, count, margin, [&](size_t c) {
        for (int32_t k = layer.packedStart[c]; k < layer.packedStart[c + 1]; k++)
            if (!(static_cast<double>(layer.packedEnd[static_cast<size_t>(k)]) < from)) meet(layer.packed[static_cast<size_t>(k)]);
        for (int32_t e = layer.head[c]; e >= 0; e = layer.entries[static_cast<size_t>(e)].next)
            if (!(static_cast<double>(layer.entries[static_cast<size_t>(e)].end) < from)) meet(layer.entries[static_cast<size_t>(e)].id);
    });
}
