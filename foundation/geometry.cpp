// geometry.cpp: angles, tolerant comparisons, line intersection and the orthogonal snap.
//
// Index
//   - Angles and lengths
//   - Tolerant tests
//   - Intersection
//   - Snap
#include "geometry.h"

#include <cmath>  // Required for: sin(), cos(), atan(), sqrt(), fabs()

//----------------------------------------------------------------------------------
// Angles and lengths
//----------------------------------------------------------------------------------
double radToDeg(double r) { return static_cast<double>(r * degreesHalfTurn / piL); }

double degToRad(double d) { return static_cast<double>(piL * d / degreesHalfTurn); }

// Computed as a plain quotient, so it needs a cosine other than zero. The double nearest pi / 2
// has a tiny cosine rather than zero, so a vertical slope gives a huge finite value, about 1.6e16.
double tangent(double r) { return std::sin(r) / std::cos(r); }

double vectorLength(double a, double b) { return std::sqrt(a * a + b * b); }

// The arctangent of |dy / dx| gives an angle within one quadrant, and the signs then place it on
// the circle. World y grows downward, so dy > 0 points down and lands in the lower half: dx = 1,
// dy = 1 has base pi/4 and gives 2 pi - pi/4 = 7 pi/4.
double directionAngle(double dx, double dy)
{
    // A vertical direction is taken aside because dy / dx would divide by zero. With dx = 0 the
    // base pi/2 gives pi/2 for up and, through pi + base, 3 pi/2 for down.
    long double base = dx == 0.0 ? halfPiL : static_cast<long double>(std::atan(std::fabs(dy / dx)));
    long double angle;
    if (dy > 0.0) angle = dx > 0.0 ? twoPiL - base : piL + base;
    else angle = dx >= 0.0 ? base : piL - base;
    return static_cast<double>(angle);
}

// Must be called again after either end point changes. turnAngle reads the stored angle, while
// lineCoefficients and the tests built on it use only the end points.
void updateLineSeg(LineSeg &seg)
{
    seg.dx = seg.end.x - seg.start.x;
    seg.dy = seg.end.y - seg.start.y;
    seg.length = vectorLength(seg.dx, seg.dy);
    seg.angle = directionAngle(seg.dx, seg.dy);
}

double turnAngle(const LineSeg &first, const LineSeg &second)
{
    // With both angles in [0, 2 pi) this sum lies between -pi and 3 pi, so one correction either
    // way is enough. East (0) followed by south (3 pi/2) gives 5 pi/2, reduced to pi/2: a
    // clockwise turn, below pi.
    long double t = piL - first.angle + second.angle;
    if (t >= twoPiL) t -= twoPiL;
    if (t < 0.0L) t += twoPiL;
    // A reversal of two stored angles (0 and the double nearest pi) lands a hair below 2 pi,
    // which rounds to 2 pi as a double: the result stays in [0, 2 pi) as the callers expect.
    double result = static_cast<double>(t);
    return result >= static_cast<double>(twoPiL) ? 0.0 : result;
}

// The coefficients are not normalised: a x + b y + c is the signed distance from the line times
// the segment's length. For (0,0) to (4,0) they are 0, 4, 0, and the point (1,2) gives 8, its
// distance 2 times the length 4.
void lineCoefficients(const LineSeg &seg, double &a, double &b, double &c)
{
    a = seg.start.y - seg.end.y;
    b = seg.end.x - seg.start.x;
    c = -a * seg.start.x - b * seg.start.y;
}

//----------------------------------------------------------------------------------
// Tolerant tests
//----------------------------------------------------------------------------------
bool nearlyEqual(double a, double b) { return a == b || std::fabs(a - b) < epsilon; }

bool atLeast(double a, double b) { return a >= b || std::fabs(a - b) < epsilon; }

bool atMost(double a, double b) { return a <= b || std::fabs(a - b) < epsilon; }

// The tolerance holds at both ends, so b may lie outside the range by less than epsilon. inRange
// is the exact counterpart.
bool valueBetween(double a, double b, double c) { return (atMost(a, b) && atMost(b, c)) || (atLeast(a, b) && atLeast(b, c)); }

bool pointsEqual(const Point2 &p, const Point2 &q) { return p.x == q.x && p.y == q.y; }

bool pointsNear(const Point2 &p, const Point2 &q) { return nearlyEqual(p.x, q.x) && nearlyEqual(p.y, q.y); }

bool pointBetween(const Point2 &p, const Point2 &q, const Point2 &r) { return valueBetween(p.x, q.x, r.x) && valueBetween(p.y, q.y, r.y); }

bool segmentDegenerate(const LineSeg &seg) { return pointsNear(seg.start, seg.end); }

// The tolerance applies to distance times length, so a longer segment accepts a narrower strip
// around its line.
bool pointOnLine(const Point2 &p, const LineSeg &seg)
{
    double a, b, c;
    lineCoefficients(seg, a, b, c);
    return nearlyEqual(a * p.x + b * p.y, -c);
}

bool pointOnSegment(const Point2 &p, const LineSeg &seg) { return pointOnLine(p, seg) && pointBetween(seg.start, p, seg.end); }

bool pointOnPositiveSide(const Point2 &p, const LineSeg &seg)
{
    double a, b, c;
    lineCoefficients(seg, a, b, c);
    // This is a x + b y + c > 0 rearranged. It has no tolerance, so a point exactly on the line is
    // not on the positive side.
    return -a * p.x - b * p.y < c;
}

bool inRange(double v, double e1, double e2)
{
    double lo = e1 < e2 ? e1 : e2;
    double hi = e1 < e2 ? e2 : e1;
    return lo <= v && v <= hi;
}

//----------------------------------------------------------------------------------
// Intersection
//----------------------------------------------------------------------------------
SegmentCrossing intersectSegments(const LineSeg &s, const LineSeg &t, bool checkRange)
{
    double a1, b1, c1, a2, b2, c2;
    lineCoefficients(s, a1, b1, c1);
    lineCoefficients(t, a2, b2, c2);
    // The determinant of the two line equations; near zero they have no single solution and the
    // division below must not be reached.
    double det = a1 * b2 - a2 * b1;
    SegmentCrossing x = {false, false, s.start};
    if (nearlyEqual(det, 0.0)) {
        x.parallel = true;
        // Parallel lines are the same line when their constant terms stand in the same ratio as
        // their other coefficients; cross products test this without dividing.
        bool coincide = nearlyEqual(b2 * c1, b1 * c2) && nearlyEqual(a2 * c1, a1 * c2);
        if (!coincide) return x;
        // Only the end points of s are looked at against the ranges of t.
        x.crosses = !checkRange || ((inRange(s.start.x, t.start.x, t.end.x) || inRange(s.end.x, t.start.x, t.end.x)) &&
                                    (inRange(s.start.y, t.start.y, t.end.y) || inRange(s.end.y, t.start.y, t.end.y)));
        return x;
    }
    // Cramer's rule. For s from (0,0) to (4,0) and t from (2,-1) to (2,1), det is 8, y is 0 / 8 =
    // 0 and x is 16 / 8 = 2.
    x.at.y = (a2 * c1 - a1 * c2) / det;
    x.at.x = (b1 * c2 - b2 * c1) / det;
    if (!checkRange) {
        x.crosses = true;
        return x;
    }
    const Point2 &r = x.at;
    // inRange is exact, so rounding in the division can put a crossing at a shared corner just
    // outside a range. The end point comparisons still count such a touch as a crossing.
    x.crosses = (inRange(r.y, s.start.y, s.end.y) && inRange(r.x, s.start.x, s.end.x) && inRange(r.y, t.start.y, t.end.y) &&
                 inRange(r.x, t.start.x, t.end.x)) ||
                pointsNear(s.start, t.start) || pointsNear(s.end, t.start) || pointsNear(s.start, t.end) || pointsNear(s.end, t.end);
    return x;
}

//----------------------------------------------------------------------------------
// Snap
//----------------------------------------------------------------------------------
void snapOrtho(Point2 &p, const Point2 &ref)
{
    // The larger offset from ref is kept and the other is dropped: with ref (0,0), the point (3,5)
    // becomes (0,5).
    if (std::fabs(p.y - ref.y) >= std::fabs(p.x - ref.x)) p.x = ref.x;
    else p.y = ref.y;
}
