// weighted_outlines.h: seeded random outlines with a slope on every edge, for the weighted
// cross-check: star-shaped and convex outlines (the corners from the solver tests' generators),
// their reversal, and the filter that keeps out outlines where CGAL's rule and ours part ways.
//
// Index
//   - Outline:    WeightedOutline, reversedOutline, rotatedOutline, outlineSize
//   - Slopes:     randomSlopes (a continuous range, or a few fixed values)
//   - Filter:     hasParallelEdgesOfDifferentSlopes, flattestMixedCorner
//   - Convex roofs: envelopeGap (a second referee where the outline is convex)
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/geometry.h"
#include "tests/solver/outline_gen.h"
#include "tests/solver/solver_harness.h"

namespace weighted_outlines {

//----------------------------------------------------------------------------------
// Outline
//----------------------------------------------------------------------------------

// A closed outline: slopesDeg[i] belongs to the edge from pts[i] to pts[i + 1].
struct WeightedOutline {
    std::vector<Point2> pts;                           // corners in drawing order
    std::vector<double> slopesDeg;                     // one roof pitch per edge, degrees
};

// The same outline run the other way round; every edge keeps its slope.
inline WeightedOutline reversedOutline(const WeightedOutline &o)
{
    size_t n = o.pts.size();
    WeightedOutline r;
    for (size_t j = 0; j < n; j++) {
        r.pts.push_back(o.pts[n - 1 - j]);
        r.slopesDeg.push_back(o.slopesDeg[(2 * n - 2 - j) % n]); // edge q[j] -> q[j + 1] is edge n - 2 - j
    }
    return r;
}

// The same outline drawn from another first corner.
inline WeightedOutline rotatedOutline(const WeightedOutline &o, size_t first)
{
    size_t n = o.pts.size();
    WeightedOutline r;
    for (size_t j = 0; j < n; j++) {
        r.pts.push_back(o.pts[(first + j) % n]);
        r.slopesDeg.push_back(o.slopesDeg[(first + j) % n]);
    }
    return r;
}

// The larger side of the bounding box, as the solver's tolerances measure an outline.
inline double outlineSize(const std::vector<Point2> &p)
{
    outline_gen::Box b = outline_gen::boundingBox(p);
    return std::max(b.maxX - b.minX, b.maxY - b.minY);
}

//----------------------------------------------------------------------------------
// Slopes
//----------------------------------------------------------------------------------

// n slopes in degrees: uniform in [lo, hi], or (fewValues) drawn from five steps across it, so
// that edges far apart share a slope.
inline std::vector<double> randomSlopes(std::mt19937_64 &rng, int n, double lo, double hi, bool fewValues)
{
    std::uniform_real_distribution<double> u(lo, hi);
    std::uniform_int_distribution<int> step(0, 4);
    std::vector<double> s;
    for (int i = 0; i < n; i++) s.push_back(fewValues ? lo + (hi - lo) * step(rng) / 4.0 : u(rng));
    return s;
}

//----------------------------------------------------------------------------------
// Filter
//----------------------------------------------------------------------------------

// Two parallel edges (within 1e-9 of a radian) of different slopes. Where such edges end up on
// one line, CGAL keeps the steeper plane and our solver the flatter one, so these outlines
// stay out of the comparison.
inline bool hasParallelEdgesOfDifferentSlopes(const WeightedOutline &o)
{
    size_t n = o.pts.size();
    for (size_t i = 0; i < n; i++) {
        Point2 a = o.pts[i], b = o.pts[(i + 1) % n];
        double ux = b.x - a.x, uy = b.y - a.y, lu = std::hypot(ux, uy);
        for (size_t j = i + 1; j < n; j++) {
            if (o.slopesDeg[i] == o.slopesDeg[j]) continue;
            Point2 c = o.pts[j], d = o.pts[(j + 1) % n];
            double vx = d.x - c.x, vy = d.y - c.y, lv = std::hypot(vx, vy);
            if (std::fabs(ux * vy - uy * vx) <= 1e-9 * lu * lv) return true;
        }
    }
    return false;
}

// The smallest turn, in degrees, at a corner between two edges of different slopes: such a
// corner travels along the outline about (difference of the edges' run per unit of height) /
// (turn in radians) per unit of height, thousands of units when the turn is a fraction of a
// degree. 180 when every corner joins edges of one slope.
inline double flattestMixedCorner(const WeightedOutline &o)
{
    size_t n = o.pts.size();
    double least = 180.0;
    for (size_t i = 0; i < n; i++) {
        size_t prev = (i + n - 1) % n;
        if (o.slopesDeg[prev] == o.slopesDeg[i]) continue;
        Point2 a = o.pts[prev], b = o.pts[i], c = o.pts[(i + 1) % n];
        double turn = std::atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
        least = std::min(least, std::fabs(turn) * 180.0 / M_PI);
    }
    return least;
}

//----------------------------------------------------------------------------------
// Convex roofs
//----------------------------------------------------------------------------------

// Over a convex outline the roof is the lower envelope of all the edges' planes, so every
// point of a ridge lies where the two lowest planes meet. The largest height gap between
// those two planes over points sampled along the segments, relative to the outline's size:
// about rounding for a right roof, far more for a wrong one. Meaningless for outlines with
// reflex corners.
inline double envelopeGap(const WeightedOutline &o, const std::vector<Seg> &segs)
{
    size_t n = o.pts.size();
    double area2 = 0;
    for (size_t i = 0; i < n; i++) area2 += o.pts[i].x * o.pts[(i + 1) % n].y - o.pts[(i + 1) % n].x * o.pts[i].y;
    double inward = area2 > 0 ? 1.0 : -1.0;            // the interior lies left of each edge when counter-clockwise
    double worst = 0;
    for (const Seg &s : segs) {
        for (int k = 0; k <= 8; k++) {
            double t = k / 8.0;
            Point2 p = {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            double low = 1e300, second = 1e300;
            for (size_t i = 0; i < n; i++) {
                Point2 a = o.pts[i], b = o.pts[(i + 1) % n];
                double dx = b.x - a.x, dy = b.y - a.y;
                double d = inward * (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
                double h = d * std::tan(degToRad(o.slopesDeg[i]));
                if (h < low) {
                    second = low;
                    low = h;
                } else if (h < second) {
                    second = h;
                }
            }
            worst = std::max(worst, second - low);
        }
    }
    return worst / outlineSize(o.pts);
}

}  // namespace weighted_outlines
