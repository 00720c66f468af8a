// outline_gen.h: outlines for the solver's cross-check and benchmark: regular polygons,
// stars, and seeded random star-shaped, convex, rectilinear and collinear-corner outlines,
// and their bounding box. Header-only and free of CGAL, shared by the solver tests, both
// cross-checks against CGAL and bench/.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/geometry.h"

namespace outline_gen {

using Pts = std::vector<Point2>;

inline Pts reversed(Pts p) { return Pts(p.rbegin(), p.rend()); }

// An axis-parallel box round the corners.
struct Box {
    double minX, minY, maxX, maxY;                     // the corners' extremes
};

// The bounding box of a non-empty outline.
inline Box boundingBox(const Pts &p)
{
    Box b = {p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Point2 &v : p) {
        b.minX = std::min(b.minX, v.x);
        b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

// n corners on a circle.
inline Pts regularPolygon(int n, double r = 200.0)
{
    Pts p;
    for (int i = 0; i < n; i++) {
        double a = 2.0 * M_PI * i / n;
        p.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    return p;
}

// A star of n edges (n / 2 tips), corners alternating between two radii.
inline Pts starPolygon(int n, double rOuter = 200.0, double rInner = 110.0)
{
    Pts p;
    for (int i = 0; i < n; i++) {
        double a = 2.0 * M_PI * i / n;
        double r = i % 2 == 0 ? rOuter : rInner;
        p.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    return p;
}

// Sorted distinct angles in [0, 2 pi).
inline std::vector<double> randomAngles(std::mt19937_64 &rng, int n)
{
    std::uniform_real_distribution<double> u(0.0, 2.0 * M_PI);
    std::vector<double> a;
    if (n > 2000) {                                    // large: one random angle in each of n equal sectors
        std::uniform_real_distribution<double> f(0.05, 0.95);
        for (int i = 0; i < n; i++) a.push_back(2.0 * M_PI * (i + f(rng)) / n);
        return a;
    }
    while (static_cast<int>(a.size()) < n) {
        double v = u(rng);
        bool close = false;
        for (double w : a)
            if (std::fabs(w - v) < 1e-3) close = true;
        if (!close) a.push_back(v);
    }
    std::sort(a.begin(), a.end());
    return a;
}

// Star-shaped about (300, 240): random angles, random radii.
inline Pts randomStar(std::mt19937_64 &rng, int n)
{
    std::uniform_real_distribution<double> rad(40.0, 220.0);
    Pts p;
    for (double a : randomAngles(rng, n)) {
        double r = rad(rng);
        p.push_back({300.0 + r * std::cos(a), 240.0 + r * std::sin(a)});
    }
    return p;
}

// Convex: corners on an ellipse with random axes.
inline Pts randomConvex(std::mt19937_64 &rng, int n)
{
    std::uniform_real_distribution<double> ax(60.0, 240.0);
    double rx = ax(rng), ry = ax(rng);
    Pts p;
    for (double a : randomAngles(rng, n)) p.push_back({300.0 + rx * std::cos(a), 240.0 + ry * std::sin(a)});
    return p;
}

// Drops corners where the outline goes straight on (exact test; used on grid outlines).
inline Pts dropStraightCorners(const Pts &in)
{
    Pts p = in;
    bool changed = true;
    while (changed && p.size() > 3) {
        changed = false;
        for (size_t i = 0; i < p.size(); i++) {
            const Point2 &a = p[(i + p.size() - 1) % p.size()], &b = p[i], &c = p[(i + 1) % p.size()];
            double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            if (cross == 0.0) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

// Rectilinear, x-monotone, on the 20-unit grid: `columns` columns of random width, each with
// a random vertical extent that overlaps its neighbour's.
inline Pts randomRectilinear(std::mt19937_64 &rng, int columns, bool keepStraight = false)
{
    std::uniform_int_distribution<int> width(1, 3), lo(0, 8), span(2, 10);
    std::vector<int> xs = {0}, top, bottom;
    for (int i = 0; i < columns; i++) {
        xs.push_back(xs.back() + width(rng));
        int t, b;
        do {
            t = lo(rng);
            b = t + span(rng);
        } while (i > 0 && !(std::max(t, top.back()) < std::min(b, bottom.back())));
        top.push_back(t);
        bottom.push_back(b);
    }
    const double g = 20.0;
    Pts p;
    for (int i = 0; i < columns; i++) {                // upper chain, left to right
        p.push_back({g * xs[i], g * top[i]});
        p.push_back({g * xs[i + 1], g * top[i]});
    }
    for (int i = columns - 1; i >= 0; i--) {           // lower chain, right to left
        p.push_back({g * xs[i + 1], g * bottom[i]});
        p.push_back({g * xs[i], g * bottom[i]});
    }
    Pts q;                                             // no repeated corners
    for (const Point2 &v : p)
        if (q.empty() || v.x != q.back().x || v.y != q.back().y) q.push_back(v);
    while (q.size() > 1 && q.front().x == q.back().x && q.front().y == q.back().y) q.pop_back();
    return keepStraight ? q : dropStraightCorners(q);
}

// A rectilinear footprint of about `corners` corners.
inline Pts rectilinearFootprint(int corners, uint64_t seed = 7)
{
    std::mt19937_64 rng(seed);
    int columns = std::max(1, corners / 4);
    for (;;) {
        Pts p = randomRectilinear(rng, columns);
        if (std::abs(static_cast<int>(p.size()) - corners) <= corners / 10 + 2) return p;
        if (static_cast<int>(p.size()) < corners) columns++;
        else columns = std::max(1, columns - 1);
    }
}

// A star- or convex-shaped outline with its corners on a grid of the given step (a power of
// two, so that the points inserted next are exact), then exact midpoints (or quarter points)
// inserted into random edges: corners where the outline runs straight on. A coarse grid
// also makes distinct edges on one line common.
inline Pts randomCollinear(std::mt19937_64 &rng, int n, double grid)
{
    Pts base = (rng() % 2 == 0) ? randomStar(rng, n) : randomConvex(rng, n);
    for (Point2 &v : base) {
        v.x = grid * std::round(v.x / grid);
        v.y = grid * std::round(v.y / grid);
    }
    Pts q;
    for (const Point2 &v : base)
        if (q.empty() || v.x != q.back().x || v.y != q.back().y) q.push_back(v);
    while (q.size() > 1 && q.front().x == q.back().x && q.front().y == q.back().y) q.pop_back();
    q = dropStraightCorners(q);
    Pts out;
    for (size_t i = 0; i < q.size(); i++) {
        const Point2 &a = q[i], &b = q[(i + 1) % q.size()];
        out.push_back(a);
        int k = static_cast<int>(rng() % 3);           // 0, 1 or 3 extra corners on this edge
        if (k == 1) out.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        if (k == 2)
            for (int j = 1; j <= 3; j++) out.push_back({a.x + (b.x - a.x) * j / 4, a.y + (b.y - a.y) * j / 4});
    }
    return out;
}

// A comb: `teeth` teeth of random widths and heights standing on a base strip, with gaps
// of random widths; off the grid, so that its parallel sides drift apart by rounding.
inline Pts randomComb(std::mt19937_64 &rng, int teeth)
{
    std::uniform_real_distribution<double> width(5.0, 30.0), height(100.0, 900.0);
    Pts p = {{0.0, 1000.0}};
    double x = 0.0;
    for (int i = 0; i < teeth; i++) {
        double w = width(rng), g = width(rng), h = height(rng);
        p.push_back({x, 1000.0 - h});
        p.push_back({x + w, 1000.0 - h});
        x += w;
        p.push_back({x, 950.0});
        p.push_back({x + g, 950.0});
        x += g;
    }
    p.push_back({x, 1000.0});
    return p;
}

// Star-shaped with spikes: some corners pushed far out along a ray, so that the angle at the
// tip falls below 0.1 degrees.
inline Pts randomSpikyStar(std::mt19937_64 &rng, int n)
{
    Pts p = randomStar(rng, n);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int spikes = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < spikes; s++) {
        size_t i = rng() % p.size();
        const Point2 &a = p[(i + p.size() - 1) % p.size()], &b = p[(i + 1) % p.size()];
        // The tip lies beyond the middle of its neighbours, far enough out that the two edges
        // meet at less than 0.1 degrees.
        double mx = (a.x + b.x) / 2 - 300.0, my = (a.y + b.y) / 2 - 240.0;
        double len = std::hypot(mx, my);
        double halfBase = std::hypot(b.x - a.x, b.y - a.y) / 2;
        double reach = halfBase / std::tan(0.0005 + 0.0003 * u(rng)) ; // half-angle below 0.05 degrees
        p[i] = {300.0 + mx + mx / len * reach, 240.0 + my + my / len * reach};
    }
    return p;
}

// Runs of short edges that are nearly, but not exactly, collinear: a convex or star-shaped
// outline whose edges are cut into pieces of about one unit, each corner moved off the line
// by up to `wobble`.
inline Pts randomNearlyCollinear(std::mt19937_64 &rng, int n, double wobble)
{
    Pts base = (rng() % 2 == 0) ? randomConvex(rng, std::max(3, n / 6)) : randomStar(rng, std::max(4, n / 6));
    std::uniform_real_distribution<double> off(-wobble, wobble);
    Pts out;
    size_t pieces = static_cast<size_t>(std::max(1, n / static_cast<int>(base.size())));
    for (size_t i = 0; i < base.size(); i++) {
        const Point2 &a = base[i], &b = base[(i + 1) % base.size()];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        out.push_back(a);
        size_t k = std::min<size_t>(pieces, static_cast<size_t>(len / 1.0));
        for (size_t j = 1; j < k; j++) {
            double t = static_cast<double>(j) / static_cast<double>(k), o = off(rng);
            out.push_back({a.x + t * dx - dy / len * o, a.y + t * dy + dx / len * o});
        }
    }
    return out;
}

// Random slopes in degrees, one per edge, between lo and hi.
inline std::vector<double> randomSlopes(std::mt19937_64 &rng, size_t n, double lo = 20.0, double hi = 70.0)
{
    std::uniform_real_distribution<double> u(lo, hi);
    std::vector<double> s;
    for (size_t i = 0; i < n; i++) s.push_back(u(rng));
    return s;
}

// No two edges of the closed outline cross or touch, apart from neighbours at their common
// corner (quadratic; for the test sizes).
inline bool isSimple(const Pts &p)
{
    size_t n = p.size();
    auto orient = [](const Point2 &a, const Point2 &b, const Point2 &c) {
        double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return (v > 0) - (v < 0);
    };
    auto onSeg = [](const Point2 &a, const Point2 &b, const Point2 &c) { // c on segment ab, known collinear
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y && c.y <= std::max(a.y, b.y);
    };
    for (size_t i = 0; i < n; i++) {
        const Point2 &a = p[i], &b = p[(i + 1) % n];
        for (size_t j = i + 1; j < n; j++) {
            const Point2 &c = p[j], &d = p[(j + 1) % n];
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
            if (adjacent) {                            // they share one corner: only an overlap counts
                const Point2 &other = j == i + 1 ? d : c;
                const Point2 &mine = j == i + 1 ? a : b;
                if (orient(a, b, other) == 0 && orient(c, d, mine) == 0 &&
                    (onSeg(a, b, other) || onSeg(c, d, mine)))
                    return false;
                continue;
            }
            if (o1 != o2 && o3 != o4) return false;
            if (o1 == 0 && onSeg(a, b, c)) return false;
            if (o2 == 0 && onSeg(a, b, d)) return false;
            if (o3 == 0 && onSeg(c, d, a)) return false;
            if (o4 == 0 && onSeg(c, d, b)) return false;
        }
    }
    return true;
}

}  // namespace outline_gen
