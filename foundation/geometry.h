// geometry.h: plane geometry of the whole system, with its single tolerance.
//
// Index
//   - Records:        Point2, LineSeg
//   - Constants:      epsilon, piL, twoPiL, halfPiL, degreesHalfTurn
//   - Angles:         radToDeg ... turnAngle
//   - Tolerant tests: nearlyEqual ... pointOnPositiveSide, inRange
//   - Intersection:   SegmentCrossing, intersectSegments
//   - Snap:           snapOrtho
//
// World y grows downward, as on the screen; left, right and clockwise are meant as seen there.
#pragma once

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
struct Point2 {
    double x;                // world units
    double y;                // world units, growing downward
};

struct LineSeg {
    Point2 start;            // data
    Point2 end;              // data
    double dx;               // end.x - start.x, valid after updateLineSeg
    double dy;               // end.y - start.y, valid after updateLineSeg
    double length;           // sqrt(dx^2 + dy^2), valid after updateLineSeg
    double angle;            // direction angle in [0, 2pi), valid after updateLineSeg
};

//----------------------------------------------------------------------------------
// Constants (extended precision)
//----------------------------------------------------------------------------------
constexpr long double epsilon = 1E-8L;                                 // the one absolute tolerance
constexpr long double piL = 3.141592653589793238462643383279502884L;   // pi
constexpr long double twoPiL = 2.0L * piL;                             // 2 pi
constexpr long double halfPiL = piL / 2.0L;                            // pi / 2
constexpr long double degreesHalfTurn = 180.0L;                        // degrees in pi radians

//----------------------------------------------------------------------------------
// Angles and lengths
//----------------------------------------------------------------------------------
double radToDeg(double r);                                 // r * 180 / pi
double degToRad(double d);                                 // pi * d / 180
double tangent(double r);                                  // sin r / cos r
double vectorLength(double a, double b);                   // sqrt(a*a + b*b)
double directionAngle(double dx, double dy);               // atan2(-dy, dx) in [0, 2pi); zero vector pi/2
void updateLineSeg(LineSeg &seg);                          // derived fields from start and end
double turnAngle(const LineSeg &first, const LineSeg &second); // pi straight, < pi clockwise turn
void lineCoefficients(const LineSeg &seg, double &a, double &b, double &c); // a x + b y + c = 0

//----------------------------------------------------------------------------------
// Tolerant tests (absolute tolerance epsilon)
//----------------------------------------------------------------------------------
bool nearlyEqual(double a, double b);                      // a == b or |a - b| < epsilon
bool atLeast(double a, double b);                          // a >= b within tolerance
bool atMost(double a, double b);                           // a <= b within tolerance
bool valueBetween(double a, double b, double c);           // b between a and c, either order
bool pointsEqual(const Point2 &p, const Point2 &q);        // exact
bool pointsNear(const Point2 &p, const Point2 &q);         // nearlyEqual on both axes
bool pointBetween(const Point2 &p, const Point2 &q, const Point2 &r); // q in the box of p and r
bool segmentDegenerate(const LineSeg &seg);                // start near end
bool pointOnLine(const Point2 &p, const LineSeg &seg);     // f(p) nearly 0
bool pointOnSegment(const Point2 &p, const LineSeg &seg);  // on the line and inside the box
bool pointOnPositiveSide(const Point2 &p, const LineSeg &seg); // f(p) > 0 strictly: right-hand side
bool inRange(double v, double e1, double e2);              // exact closed range

//----------------------------------------------------------------------------------
// Intersection
//----------------------------------------------------------------------------------
// What one intersectSegments found; every call gives its own.
struct SegmentCrossing {
    bool crosses;                                          // the lines (with checkRange: the segments) meet
    bool parallel;                                         // the lines are parallel (det nearly 0)
    Point2 at;                                             // the crossing; s.start for parallel lines
};
SegmentCrossing intersectSegments(const LineSeg &s, const LineSeg &t, bool checkRange);

//----------------------------------------------------------------------------------
// Snap
//----------------------------------------------------------------------------------
void snapOrtho(Point2 &p, const Point2 &ref);              // vertical on a tie
