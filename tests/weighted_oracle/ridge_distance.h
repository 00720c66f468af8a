// ridge_distance.h: how far apart two sets of ridge segments lie: the symmetric Hausdorff
// distance between their point sets (each segment sampled at nine points against the other
// set's segments).
//
// Index
//   - Segments:   Seg
//   - Distance:   segSetDistanceFrom, segSetDistance
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Segments
//----------------------------------------------------------------------------------
struct Seg {
    Point2 a, b;                                       // the two ends
};

//----------------------------------------------------------------------------------
// Distance
//----------------------------------------------------------------------------------
namespace ridge_distance {

// Distance from p to the nearest point of s.
inline double pointSegDist(Point2 p, const Seg &s)
{
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

}  // namespace ridge_distance

// How far x strays from y: the largest distance from a point of x to the nearest point of y.
inline double segSetDistanceFrom(const std::vector<Seg> &x, const std::vector<Seg> &y)
{
    double worst = 0;
    for (const Seg &s : x) {
        for (int k = 0; k <= 8; k++) {
            double t = k / 8.0;
            Point2 p = {s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            double best = 1e300;
            for (const Seg &r : y) best = std::min(best, ridge_distance::pointSegDist(p, r));
            worst = std::max(worst, best);
        }
    }
    return worst;
}

// Both ways round; two empty sets coincide, an empty set is infinitely far from any other.
inline double segSetDistance(const std::vector<Seg> &x, const std::vector<Seg> &y)
{
    if (x.empty() || y.empty()) return x.empty() && y.empty() ? 0.0 : 1e300;
    return std::max(segSetDistanceFrom(x, y), segSetDistanceFrom(y, x));
}
