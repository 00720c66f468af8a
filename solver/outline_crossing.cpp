// outline_crossing.cpp: the self-crossing check of an outline read from a file.
//
// Index
//   - Orientation and touching segments
//   - The sweep (outlineRecordsCross)
//
// The edges are sorted by their leftmost x and swept left to right; an edge is tested against
// the edges still open at its left end (those whose rightmost x is not left of it), so an
// outline of short edges costs about n log n.
#include "outline_crossing.h"

#include <algorithm>  // Required for: sort(), min(), max()

//----------------------------------------------------------------------------------
// Orientation and touching segments
//----------------------------------------------------------------------------------
struct SweepPoint {
    double x, y;                                       // a corner
};

// Twice the signed area of a, b, c: positive when c is left of a→b.
static double orientation(const SweepPoint &a, const SweepPoint &b, const SweepPoint &c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// c, collinear with a and b, lies within their box.
static bool withinBox(const SweepPoint &a, const SweepPoint &b, const SweepPoint &c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
}

// The closed segments a-b and c-d have a point in common.
static bool segmentsTouch(const SweepPoint &a, const SweepPoint &b, const SweepPoint &c, const SweepPoint &d)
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
static bool neighboursOverlap(const SweepPoint &a, const SweepPoint &v, const SweepPoint &b)
{
    if (orientation(a, v, b) != 0) return false;
    return (a.x - v.x) * (b.x - v.x) + (a.y - v.y) * (b.y - v.y) > 0;
}

//----------------------------------------------------------------------------------
// The sweep
//----------------------------------------------------------------------------------
bool outlineRecordsCross(const std::vector<OutlineRecord> &records, bool closed, size_t &first, size_t &second)
{
    std::vector<SweepPoint> p;                         // the corners, repeats dropped
    std::vector<size_t> from;                          // the record each corner came from
    for (size_t i = 0; i < records.size(); i++) {
        SweepPoint q = {records[i].x, records[i].y};
        if (!p.empty() && p.back().x == q.x && p.back().y == q.y) continue;
        p.push_back(q);
        from.push_back(i);
    }
    while (closed && p.size() > 1 && p.back().x == p.front().x && p.back().y == p.front().y) {
        p.pop_back();
        from.pop_back();
    }
    size_t n = p.size();
    if (n < 2) return false;
    size_t m = closed && n >= 3 ? n : n - 1;           // edge i runs from corner i to corner i + 1 (mod n)
    auto endOf = [&](size_t i) { return p[(i + 1) % n]; };
    auto neighbours = [&](size_t i, size_t j) {
        if (i > j) std::swap(i, j);
        return j == i + 1 || (m == n && i == 0 && j == m - 1);
    };

    for (size_t j = m == n ? 0 : 1; j < m; j++) {     // at each shared corner: neighbours turning straight back
        size_t i = (j + n - 1) % n;
        if (neighboursOverlap(p[i], p[j], endOf(j))) {
            first = from[i];
            second = from[j];
            return true;
        }
    }

    std::vector<size_t> order(m);
    for (size_t i = 0; i < m; i++) order[i] = i;
    auto minX = [&](size_t i) { return std::min(p[i].x, endOf(i).x); };
    auto maxX = [&](size_t i) { return std::max(p[i].x, endOf(i).x); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return minX(a) < minX(b); });
    std::vector<size_t> open;                          // edges whose x range may still meet the next one's
    for (size_t i : order) {
        double left = minX(i);
        size_t kept = 0;
        for (size_t j : open) {
            if (maxX(j) < left) continue;              // ended left of this edge and every later one
            open[kept++] = j;
            if (neighbours(i, j)) continue;
            if (segmentsTouch(p[i], endOf(i), p[j], endOf(j))) {
                first = from[std::min(i, j)];
                second = from[std::max(i, j)];
                return true;
            }
        }
        open.resize(kept);
        open.push_back(i);
    }
    return false;
}
