// wavefront_plane.cpp: solving two roof planes for a corner and its motion.
//
// Index
//   - Solving
//   - Corner motion
#include "wavefront_plane.h"

#include <cmath>  // Required for: fabs(), hypot(), isfinite()

#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
Point2 solveTwoPlanes(const Point2 &n1, const Point2 &n2, double k1, double k2)
{
    // With m = n1 + n2 and d = n1 - n2 (perpendicular, as both normals have unit length),
    // n1 . x = k1 and n2 . x = k2 give x = m (k1 + k2) / |m|^2 + d (k1 - k2) / |d|^2. Of m and
    // d the shorter one loses its direction to rounding when the normals are nearly equal or
    // nearly opposite: it is taken perpendicular to the longer one instead, with the length
    // that the cross product n1 x n2 (exact to rounding, m x d = -2 n1 x n2) gives it.
    double cr = n1.x * n2.y - n1.y * n2.x;
    double mx = n1.x + n2.x, my = n1.y + n2.y;
    double dx = n1.x - n2.x, dy = n1.y - n2.y;
    double m2 = mx * mx + my * my, d2 = dx * dx + dy * dy;
    if (m2 < d2) {
        double f = 2.0 * cr / d2;                      // m = 2 cr perp(d) / |d|^2
        mx = -dy * f;
        my = dx * f;
        m2 = mx * mx + my * my;
    } else {
        double f = -2.0 * cr / m2;                     // d = -2 cr perp(m) / |m|^2
        dx = -my * f;
        dy = mx * f;
        d2 = dx * dx + dy * dy;
    }
    double a = m2 > 0.0 ? (k1 + k2) / m2 : 0.0;
    double b = d2 > 0.0 ? (k1 - k2) / d2 : 0.0;
    return {mx * a + dx * b, my * a + dy * b};
}

Point2 pinnedCorrection(const Point2 &n1, const Point2 &n2, double k1, double k2)
{
    // As solveTwoPlanes, in the same two directions m = n1 + n2 and d = n1 - n2. Moving the
    // point by x along m changes both offsets by |m| x / 2 alone: where |m| is tiny (planes
    // meeting at a ridge between nearly opposite edges) a residual of rounding would move the
    // point far along the ridge, off the place its event's three planes put it, so that
    // component is left out and its residual, as small as it was, stays. The same for d and
    // nearly equal normals.
    double mx = n1.x + n2.x, my = n1.y + n2.y;
    double dx = n1.x - n2.x, dy = n1.y - n2.y;
    double m2 = mx * mx + my * my, d2 = dx * dx + dy * dy;
    Point2 full = solveTwoPlanes(n1, n2, k1, k2);
    if (m2 >= loosePinning && d2 >= loosePinning) return full;
    if (m2 < d2) {                                     // keep the part along d: (k1 - k2) d / |d|^2
        double b = (k1 - k2) / d2;
        return {dx * b, dy * b};
    }
    double a = (k1 + k2) / m2;                         // keep the part along m
    return {mx * a, my * a};
}

bool cornerLoose(const WavefrontVertex &v) { return !v.degenerate && std::hypot(v.velocity.x, v.velocity.y) > looseCornerSpeed; }

bool threePlanePoint(const WavefrontPlane &a, const WavefrontPlane &b, const WavefrontPlane &c, double t, Point2 &at)
{
    const WavefrontPlane *pl[3] = {&a, &b, &c};
    int best = -1;
    double steepest = 0.0;
    for (int i = 0; i < 3; i++) {                      // the pair (i, i + 1) whose lines cross most steeply
        const WavefrontPlane &p = *pl[i], &q = *pl[(i + 1) % 3];
        double s = std::fabs(p.normal.x * q.normal.y - p.normal.y * q.normal.x);
        if (s > steepest) {
            steepest = s;
            best = i;
        }
    }
    if (!(steepest >= loosePinningSine)) return false; // all three nearly parallel: none pins the point
    const WavefrontPlane &p = *pl[best], &q = *pl[(best + 1) % 3];
    // On each plane's line at sweep t: n . x = n . base + speed t.
    double kp = p.normal.x * p.base.x + p.normal.y * p.base.y + p.speed * t;
    double kq = q.normal.x * q.base.x + q.normal.y * q.base.y + q.speed * t;
    at = solveTwoPlanes(p.normal, q.normal, kp, kq);
    return std::isfinite(at.x) && std::isfinite(at.y);
}

bool planesParallel(const WavefrontPlane &a, const WavefrontPlane &b)
{
    return std::fabs(a.dir.x * b.dir.y - a.dir.y * b.dir.x) <= parallelTolerance;
}

//----------------------------------------------------------------------------------
// Corner motion
//----------------------------------------------------------------------------------
void setVertexMotion(WavefrontVertex &v, const WavefrontPlane &left, const WavefrontPlane &right, bool exactOrigin)
{
    double cross = left.dir.x * right.dir.y - left.dir.y * right.dir.x;
    v.reflex = cross < 0.0;                            // interior on the left: a right turn is reflex
    v.degenerate = planesParallel(left, right);
    if (v.degenerate) {
        v.velocity = {0.0, 0.0};
        v.shift = {0.0, 0.0};
        v.reflex = false;
        return;
    }
    // Moving along both planes: n . velocity = speed for each.
    v.velocity = solveTwoPlanes(left.normal, right.normal, left.speed, right.speed);
    if (exactOrigin) {                                 // an outline corner lies on both lines by construction
        v.shift = {0.0, 0.0};
        return;
    }
    // The residuals of the birth point on both planes, corrected along the two normals where
    // the planes pin the point down.
    double r1 = -planeOffset(left, v.origin, v.birth);
    double r2 = -planeOffset(right, v.origin, v.birth);
    v.shift = pinnedCorrection(left.normal, right.normal, r1, r2);
}
