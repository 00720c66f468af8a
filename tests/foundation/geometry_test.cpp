// Geometry kernel: angles, the absolute tolerance at its edge, intersections with and without
// range checks, and the orthogonal snap.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry.h"

namespace {
// Narrowed to double because the results under test are doubles, and one test compares
// degToRad(180.0) with this value exactly.
const double pi = static_cast<double>(piL);

// Goes through updateLineSeg so that dx, dy, length and angle agree with the end points. Both ends
// must be set before that call, since the derived fields come from them.
LineSeg seg(double ax, double ay, double bx, double by)
{
    LineSeg s = {};
    s.start = {ax, ay};
    s.end = {bx, by};
    updateLineSeg(s);
    return s;
}
} // namespace

TEST(Geometry, DirectionAngles)
{
    struct Case { double dx, dy, angle; };
    // Angles lie in [0, 2 pi) and grow counterclockwise as seen on a screen whose y points down,
    // so (0, -1) is pi / 2 and (0, 1) is 3 pi / 2. The zero vector has no direction but must still
    // give a fixed value, pi / 2.
    const Case cases[] = {
        {1, 0, 0},          {0, -1, pi / 2},     {-1, 0, pi},          {0, 1, 3 * pi / 2},
        {1, 1, 7 * pi / 4}, {-1, -1, 3 * pi / 4}, {-1, 1, 5 * pi / 4}, {0, 0, pi / 2},
        {0, 5, 3 * pi / 2}, {3, -4, std::atan2(4.0, 3.0)},
    };
    for (const Case &c : cases) EXPECT_NEAR(directionAngle(c.dx, c.dy), c.angle, 1e-15) << c.dx << "," << c.dy;
}

TEST(Geometry, UpdateLineSegDerivesItsFields)
{
    // The differences are end minus start: 4 - 1 = 3 and -2 - 2 = -4, giving length 5. These small
    // whole numbers allow exact comparison; only the angle needs a margin.
    LineSeg s = seg(1, 2, 4, -2);
    EXPECT_EQ(s.dx, 3);
    EXPECT_EQ(s.dy, -4);
    EXPECT_EQ(s.length, 5);
    EXPECT_NEAR(s.angle, std::atan2(4.0, 3.0), 1e-15);
}

TEST(Geometry, TurnAngles)
{
    // East ends at (10, 0), where the other three start. The expected values equal the second
    // direction minus the first plus pi, wrapped into one turn: for east then south, 3 pi / 2 - 0
    // + pi wraps to pi / 2.
    LineSeg east = seg(0, 0, 10, 0), west = seg(10, 0, 0, 0), south = seg(10, 0, 10, 10), north = seg(10, 0, 10, -10);
    EXPECT_NEAR(turnAngle(east, east), pi, 1e-15);             // straight on
    EXPECT_NEAR(turnAngle(east, west), 0, 1e-15);              // reversal
    EXPECT_NEAR(turnAngle(east, south), pi / 2, 1e-15);        // right turn on the screen: clockwise
    EXPECT_NEAR(turnAngle(east, north), 3 * pi / 2, 1e-15);    // left turn
    // A reversal sits right at the wrap point, where rounding could otherwise yield a tiny
    // negative angle.
    EXPECT_GE(turnAngle(west, east), 0.0);
    EXPECT_LT(turnAngle(north, east), 2 * pi);
}

TEST(Geometry, DegreesAndRadiansRoundTripExactlyAt45)
{
    EXPECT_EQ(radToDeg(degToRad(45.0)), 45.0);
    EXPECT_EQ(degToRad(180.0), pi);
    EXPECT_NEAR(tangent(degToRad(45.0)), 1.0, 1e-15);
    EXPECT_EQ(vectorLength(3, 4), 5);
}

TEST(Geometry, ToleranceIsAbsolute)
{
    struct Case { double a, b; bool near; };
    // The pairs bracket the tolerance between 0.9e-8 and 2e-8. Near 1e10 adjacent doubles are
    // about 1.9e-6 apart, so even the closest neighbour counts as different there.
    const Case cases[] = {
        {1, 1 + 0.5e-8, true}, {1, 1 + 2e-8, false}, {0, -0.9e-8, true},
        {1e10, 1e10 + 2e-6, false},                               // large values get no relative slack
        {1e-20, -1e-20, true},
    };
    for (const Case &c : cases) EXPECT_EQ(nearlyEqual(c.a, c.b), c.near) << c.a << " " << c.b;
    EXPECT_TRUE(atLeast(1 - 0.5e-8, 1));
    EXPECT_FALSE(atLeast(1 - 2e-8, 1));
    EXPECT_TRUE(atMost(1 + 0.5e-8, 1));
    EXPECT_FALSE(atMost(1 + 2e-8, 1));
    // The middle argument is the value tested, and the bounds may come in either order.
    EXPECT_TRUE(valueBetween(3, 2, 1));
    EXPECT_TRUE(valueBetween(1, 1 + 0.5e-8, 1));
    EXPECT_FALSE(valueBetween(1, 3, 2));
}

TEST(Geometry, PointTests)
{
    EXPECT_TRUE(pointsEqual({1, 2}, {1, 2}));
    EXPECT_FALSE(pointsEqual({1, 2}, {1, 2 + 1e-12}));
    EXPECT_TRUE(pointsNear({1, 2}, {1, 2 + 1e-9}));
    // This is a box test, not a line test: the outer points are opposite corners in any order. In
    // the next check x = 11 alone puts the point outside.
    EXPECT_TRUE(pointBetween({0, 10}, {5, 5}, {10, 0}));
    EXPECT_FALSE(pointBetween({0, 0}, {11, 5}, {10, 10}));
    EXPECT_TRUE(segmentDegenerate(seg(1, 1, 1 + 1e-9, 1)));
    EXPECT_FALSE(segmentDegenerate(seg(1, 1, 1 + 1e-7, 1)));
    // Here the value comes first, unlike valueBetween, and the bounds may again be swapped.
    EXPECT_TRUE(inRange(5, 10, 0));
    EXPECT_FALSE(inRange(10 + 1e-12, 0, 10));                 // exact, no tolerance
}

TEST(Geometry, PointOnLineToleranceShrinksWithLength)
{
    // f(p) is the length times the distance, so a 1000-unit line accepts about 1e-11.
    LineSeg longLine = seg(0, 0, 1000, 0);
    // 1000 * 5e-12 = 5e-9 stays within the tolerance, while 1000 * 2e-11 = 2e-8 exceeds it.
    EXPECT_TRUE(pointOnLine({500, 5e-12}, longLine));
    EXPECT_FALSE(pointOnLine({500, 2e-11}, longLine));
    EXPECT_TRUE(pointOnSegment({500, 0}, longLine));
    // The point lies exactly on the infinite line, so only the segment's extent rejects it.
    EXPECT_FALSE(pointOnSegment({1001, 0}, longLine));
}

TEST(Geometry, PositiveSideIsTheRightHandSideOnTheScreen)
{
    LineSeg east = seg(0, 0, 10, 0);                            // y grows downward
    EXPECT_TRUE(pointOnPositiveSide({5, 1}, east));
    EXPECT_FALSE(pointOnPositiveSide({5, -1}, east));
    EXPECT_FALSE(pointOnPositiveSide({5, 0}, east));           // strict
    double a, b, c;
    // The coefficients must carry the same sign convention as pointOnPositiveSide: (5, 1) gives a
    // positive value in both.
    lineCoefficients(east, a, b, c);
    EXPECT_GT(a * 5 + b * 1 + c, 0);
}

TEST(Geometry, Intersections)
{
    struct Case {
        const char *name;
        LineSeg s, t;
        bool checkRange, result, parallel;
        Point2 point;
    };
    // The point is checked even when the result is false: an out-of-range crossing still reports
    // (5, 5), and parallel pairs report the start of s. With ranges checked, collinear results
    // depend on argument order: s from 2 to 5 inside t from 0 to 10 gives true, the swapped pair
    // false.
    const Case cases[] = {
        {"crossing inside", seg(0, 0, 10, 10), seg(0, 10, 10, 0), true, true, false, {5, 5}},
        {"meeting at an end point", seg(0, 0, 10, 0), seg(10, 0, 10, 10), true, true, false, {10, 0}},
        {"crossing outside, ranges checked", seg(0, 0, 1, 1), seg(0, 10, 10, 0), true, false, false, {5, 5}},
        {"crossing outside, lines only", seg(0, 0, 1, 1), seg(0, 10, 10, 0), false, true, false, {5, 5}},
        {"shared end within tolerance", seg(0, 0, 10, 0), seg(10 + 5e-9, 1e-9, 20, 30), true, true, false, {0, 0}},
        {"parallel apart, lines only", seg(0, 0, 10, 0), seg(0, 5, 10, 5), false, false, true, {0, 0}},
        {"parallel apart, ranges checked", seg(3, 1, 10, 1), seg(0, 5, 10, 5), true, false, true, {3, 1}},
        {"collinear, s inside t", seg(2, 0, 5, 0), seg(0, 0, 10, 0), true, true, true, {2, 0}},
        {"collinear, s covers a shorter t", seg(0, 0, 10, 0), seg(2, 0, 5, 0), true, false, true, {0, 0}},
        {"collinear, apart", seg(0, 0, 1, 0), seg(2, 0, 5, 0), true, false, true, {0, 0}},
        {"collinear, lines only", seg(0, 0, 1, 0), seg(2, 0, 5, 0), false, true, true, {0, 0}},
    };
    for (const Case &c : cases) {
        SegmentCrossing r = intersectSegments(c.s, c.t, c.checkRange);
        EXPECT_EQ(r.crosses, c.result) << c.name;
        EXPECT_EQ(r.parallel, c.parallel) << c.name;
        // That row's point is only a filler, as the real crossing lies near (10, 0). Wrapping the
        // name in std::string compares text rather than pointers.
        if (std::string(c.name) != "shared end within tolerance") {
            EXPECT_NEAR(r.at.x, c.point.x, 1e-12) << c.name;
            EXPECT_NEAR(r.at.y, c.point.y, 1e-12) << c.name;
        }
    }
}

// Each call answers for itself: a parallel pair between two crossings leaves the crossings'
// results as they were, and a crossing after it is not marked parallel.
TEST(Geometry, IntersectionResultsArePerCall)
{
    // All three results are held before any is checked, so state shared between calls would show
    // up in the first one.
    SegmentCrossing first = intersectSegments(seg(0, 0, 10, 10), seg(0, 10, 10, 0), true);
    SegmentCrossing apart = intersectSegments(seg(0, 0, 10, 0), seg(0, 5, 10, 5), false);
    SegmentCrossing second = intersectSegments(seg(0, 0, 4, 0), seg(2, -1, 2, 1), true);
    EXPECT_TRUE(first.crosses);
    EXPECT_FALSE(first.parallel);
    EXPECT_NEAR(first.at.x, 5.0, 1e-12);
    EXPECT_NEAR(first.at.y, 5.0, 1e-12);
    EXPECT_FALSE(apart.crosses);
    EXPECT_TRUE(apart.parallel);
    EXPECT_TRUE(second.crosses);
    EXPECT_FALSE(second.parallel);
    EXPECT_NEAR(second.at.x, 2.0, 1e-12);
    EXPECT_NEAR(second.at.y, 0.0, 1e-12);
}

TEST(Geometry, SnapOrtho)
{
    struct Case { Point2 p, ref, snapped; };
    const Case cases[] = {
        {{16, 12}, {10, 10}, {16, 10}},                         // mostly horizontal
        {{12, 30}, {10, 10}, {10, 30}},                         // mostly vertical
        {{15, 15}, {10, 10}, {10, 15}},                         // a tie is vertical
        {{5, 15}, {10, 10}, {10, 15}},
    };
    for (const Case &c : cases) {
        // snapOrtho changes its argument in place, so each case works on a copy.
        Point2 p = c.p;
        snapOrtho(p, c.ref);
        // Exact comparison holds because one coordinate is left alone and the other takes the
        // reference's value: (16, 12) is 6 across and 2 down from (10, 10), so y becomes 10.
        EXPECT_EQ(p.x, c.snapped.x);
        EXPECT_EQ(p.y, c.snapped.y);
    }
}
