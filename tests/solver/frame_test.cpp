// frame_test.cpp: a roof does not depend on the scale or the place of its outline. The same
// outlines scaled by every power of ten from 1e-12 to 1e12 give the same roof scaled and the
// same outcome; moved to map coordinates (1e4 to 1e7) they give the same roof moved, to within
// the rounding of the moved corners; where the corners are no longer distinct doubles the
// outline is refused as degenerate, with the reason. The oracle is the engine's roof of the
// outline at the origin and at unit scale, itself checked by the cross-checks against CGAL.
//
// Index
//   - Outlines
//   - Comparing roofs
//   - Scale
//   - Translation
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine_harness.h"
#include "foundation/fp_env.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
struct Shape {
    const char *name;                                  // what it is
    og::Pts pts;                                       // its corners, the bounding box from (0, 0)
    std::vector<double> slopesDeg;                     // empty: all 45
};

// A 20 x 12 m quadrilateral turned a little off the axes (as a building on a map is).
const og::Pts tiltedQuad = {{0.31, 0.0}, {20.3, 0.52}, {19.99, 12.51}, {0.0, 11.99}};

// Moves the corners so that the bounding box starts at (0, 0) and scales them to width w.
og::Pts normalised(const og::Pts &p, double w)
{
    og::Box b = og::boundingBox(p);
    double s = w / std::max(b.maxX - b.minX, b.maxY - b.minY);
    og::Pts out;
    for (const Point2 &v : p) out.push_back({(v.x - b.minX) * s, (v.y - b.minY) * s});
    return out;
}

std::vector<Shape> shapes()
{
    std::mt19937_64 rng(42);
    og::Pts star = normalised(og::randomStar(rng, 24), 300);
    std::vector<double> slopes = og::randomSlopes(rng, star.size());
    return {
        {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}},
        {"tilted quadrilateral", tiltedQuad, {}},
        {"L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, {}},
        {"weighted star", star, slopes},
    };
}

RoofRing moved(const Shape &s, double scale, double dx, double dy)
{
    og::Pts p;
    for (const Point2 &v : s.pts) p.push_back({v.x * scale + dx, v.y * scale + dy});
    return ringOf(p, s.slopesDeg);
}

//----------------------------------------------------------------------------------
// Comparing roofs
//----------------------------------------------------------------------------------
// The two roofs as point sets (want moved by scale and offset) lie within tol of each other.
void expectSameRoofAsPoints(const std::vector<RoofRidge> &got, const std::vector<RoofRidge> &want, double scale, Point2 offset, double tol)
{
    std::vector<Seg> a = segsOf(got), b;
    for (const RoofRidge &w : want) b.push_back({{w.start.x * scale + offset.x, w.start.y * scale + offset.y}, {w.end.x * scale + offset.x, w.end.y * scale + offset.y}});
    EXPECT_LE(segSetDistance(a, b), tol);
}

// Every ridge of got has a ridge of want (moved by scale and offset) with both ends within
// tol, either way round, and the two have as many ridges.
void expectSameRoof(const std::vector<RoofRidge> &got, const std::vector<RoofRidge> &want, double scale, Point2 offset, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    auto near = [&](const Point2 &a, const Point2 &b) {
        return std::fabs(a.x - (b.x * scale + offset.x)) <= tol && std::fabs(a.y - (b.y * scale + offset.y)) <= tol;
    };
    for (const RoofRidge &g : got) {
        bool found = false;
        for (const RoofRidge &w : want)
            if ((near(g.start, w.start) && near(g.end, w.end)) || (near(g.start, w.end) && near(g.end, w.start))) found = true;
        EXPECT_TRUE(found) << "(" << g.start.x << ", " << g.start.y << ") - (" << g.end.x << ", " << g.end.y << ")";
    }
}

double ulpOf(double v) { return std::nextafter(std::fabs(v), INFINITY) - std::fabs(v); }

class Frame : public ::testing::Test {
protected:
    void SetUp() override { fpTrapsArm(); }
    void TearDown() override { fpTrapsDisarm(); }
};

}  // namespace

//----------------------------------------------------------------------------------
// Scale
//----------------------------------------------------------------------------------
TEST_F(Frame, EveryPowerOfTenGivesTheSameRoofScaled)
{
    RoofSolver reference, scaled;
    for (const Shape &s : shapes()) {
        SCOPED_TRACE(s.name);
        const SolveResult &base = solveRings(reference, {moved(s, 1.0, 0.0, 0.0)});
        ASSERT_EQ(base.outcome, SolveComplete) << base.reason;
        ASSERT_FALSE(base.ridges.empty());
        double size = ringsSizeOf({moved(s, 1.0, 0.0, 0.0)});
        for (int k = -12; k <= 12; k++) {
            double scale = std::pow(10.0, k);
            SCOPED_TRACE("scale 1e" + std::to_string(k));
            const SolveResult &r = solveRings(scaled, {moved(s, scale, 0.0, 0.0)});
            EXPECT_EQ(r.outcome, base.outcome) << r.reason;
            expectSameRoof(r.ridges, base.ridges, scale, {0.0, 0.0}, 1e-9 * size * scale);
        }
    }
}

//----------------------------------------------------------------------------------
// Translation
//----------------------------------------------------------------------------------
// Random star-shaped outlines 20 and 2 000 units across and the tilted quadrilateral, at
// scales 1 to 1e6, moved by 1e4 to 1e7 (and into the negative quadrant): all solved, and the
// same roof moved, within 1e-9 of the size plus 4 ulp of the coordinates. The roof compared
// with is that of the moved corners moved back to the origin (exactly: the moved doubles less
// the offset), for the moved corners are rounded and some outlines' roofs magnify a change of
// their corners a hundredfold; against the roof of the corners before the move the roofs stay
// within 1e-6 of the size.
TEST_F(Frame, MovedToMapCoordinatesTheRoofMovesAlong)
{
    std::mt19937_64 rng(2026);
    std::vector<Shape> cases;
    for (int i = 0; i < 50; i++) {
        og::Pts star = og::randomStar(rng, 12 + static_cast<int>(rng() % 20));
        if (!og::isSimple(star)) continue;
        cases.push_back({"star 20 across", normalised(star, 20), {}});
        cases.push_back({"star 2000 across", normalised(star, 2000), {}});
    }
    cases.push_back({"tilted quadrilateral", tiltedQuad, {}});
    RoofSolver unmoved, back, solver;
    int solved = 0;
    for (const Shape &s : cases)
        for (double scale : {1.0, 1e3, 1e6}) {
            SCOPED_TRACE(std::string(s.name) + " at scale " + std::to_string(scale));
            const SolveResult &before = solveRings(unmoved, {moved(s, scale, 0.0, 0.0)});
            ASSERT_EQ(before.outcome, SolveComplete) << before.reason;
            double size = ringsSizeOf({moved(s, scale, 0.0, 0.0)});
            for (double d : {1e4, 1e5, 1e6, 5.5e6, 1e7})
                for (Point2 by : {Point2{d, d}, Point2{-d, -d * 1.3}}) {
                    SCOPED_TRACE("moved by " + std::to_string(by.x) + ", " + std::to_string(by.y));
                    RoofRing there = moved(s, scale, by.x, by.y), atOrigin = there;
                    for (RoofEdgeIn &e : atOrigin) e.start = {e.start.x - by.x, e.start.y - by.y}; // exact
                    const SolveResult &base = solveRings(back, {atOrigin});
                    const SolveResult &r = solveRings(solver, {there});
                    ASSERT_EQ(r.outcome, SolveComplete) << r.reason;
                    ASSERT_EQ(base.outcome, SolveComplete) << base.reason;
                    double coords = std::max(std::fabs(by.x), std::fabs(by.y)) + size;
                    expectSameRoof(r.ridges, base.ridges, 1.0, by, 1e-9 * size + 4 * ulpOf(coords));
                    expectSameRoofAsPoints(r.ridges, before.ridges, 1.0, by, 1e-6 * size);
                    solved++;
                }
        }
    EXPECT_EQ(solved, static_cast<int>(cases.size()) * 3 * 10);
}

// The building of the report: the 20 x 12 m quadrilateral at national-grid and at UTM
// coordinates gets its roof, the same as at the origin.
TEST_F(Frame, TiltedQuadrilateralAtGridAndUtmCoordinatesSolves)
{
    Shape quad = {"tilted quadrilateral", tiltedQuad, {}};
    RoofSolver at0, there;
    const SolveResult &base = solveRings(at0, {moved(quad, 1.0, 0.0, 0.0)});
    ASSERT_EQ(base.outcome, SolveComplete);
    for (Point2 by : {Point2{-741234, -1043210}, Point2{456789, 5512345}}) {
        const SolveResult &r = solveRings(there, {moved(quad, 1.0, by.x, by.y)});
        EXPECT_EQ(r.outcome, SolveComplete) << r.reason;
        EXPECT_TRUE(r.reason.empty());
        EXPECT_LE(r.stats.residual, 1e-12 * 20.3);
        expectSameRoof(r.ridges, base.ridges, 1.0, by, 1e-9 * 20.3 + 4 * ulpOf(5512345 + 20.3));
    }
}

// Corners that are no longer distinct doubles where the outline stands: refused as degenerate,
// with the reason; an outline whose corners lie on one line likewise.
TEST_F(Frame, CornersThatAreNotDistinctDoublesAreRefusedAsDegenerate)
{
    RoofSolver solver;
    Shape rect = {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}};
    const SolveResult &r = solveRings(solver, {moved(rect, 1e-12, 1e7, 1e7)}); // 2e-10 wide, ulp 1.9e-9
    EXPECT_EQ(r.outcome, SolveRefused);
    EXPECT_EQ(r.refusal, RefusedDegenerate);
    EXPECT_NE(r.reason.find("not distinct"), std::string::npos) << r.reason;
    EXPECT_TRUE(r.ridges.empty());
    // Still distinct a little larger: solved.
    const SolveResult &big = solveRings(solver, {moved(rect, 1e-6, 1e7, 1e7)});
    EXPECT_EQ(big.outcome, SolveComplete) << big.reason;
    EXPECT_FALSE(big.ridges.empty());
    const SolveResult &line = solveRings(solver, {ringOf({{0, 0}, {100, 0}, {200, 0}, {50, 0}})});
    EXPECT_EQ(line.outcome, SolveRefused);
    EXPECT_EQ(line.refusal, RefusedDegenerate);
    EXPECT_NE(line.reason.find("one line"), std::string::npos) << line.reason;
    const SolveResult &two = solveRings(solver, {ringOf({{0, 0}, {100, 0}})});
    EXPECT_EQ(two.outcome, SolveRefused);
    EXPECT_EQ(two.refusal, RefusedFewEdges);
}

// Repeated corners are judged by the tolerance of the outline's size, not by an absolute one:
// a corner repeated within 1e-13 of the size is dropped at every scale, and a 2e-9 x 1e-9
// rectangle (whose edges are shorter than the designer's absolute epsilon) keeps every edge.
TEST_F(Frame, RepeatedCornersAreJudgedByTheOutlinesSize)
{
    RoofSolver solver;
    for (double scale : {1e-11, 1.0, 1e9}) {
        SCOPED_TRACE(scale);
        const og::Pts p = {{0, 0}, {200 * scale, 0}, {200 * scale, 1e-11 * scale}, {200 * scale, 100 * scale}, {0, 100 * scale}};
        const SolveResult &r = solveRings(solver, {ringOf(p)});
        EXPECT_EQ(r.outcome, SolveComplete) << r.reason;
        EXPECT_EQ(r.ridges.size(), 5u);
        for (const RoofRidge &g : r.ridges) {          // edge 1, of no length, names no plane
            EXPECT_NE(g.leftEdge, 1);
            EXPECT_NE(g.rightEdge, 1);
        }
    }
}

// Far beyond the scales of buildings the engine still ends cleanly, with the traps armed: an
// outline of 1e-90 or of 1e90 solves; one so small that its lengths' squares are no normal
// numbers, or so large that they are no finite ones, is refused with the reason.
TEST_F(Frame, OutlinesBeyondTheEnginesRangeAreRefusedWithoutAFault)
{
    Shape rect = {"rectangle", {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {}};
    RoofSolver solver;
    for (double scale : {1e-90, 1e90}) {
        const SolveResult &r = solveRings(solver, {moved(rect, scale, 0.0, 0.0)});
        EXPECT_EQ(r.outcome, SolveComplete) << scale << ": " << r.reason;
        EXPECT_EQ(r.ridges.size(), 5u);
    }
    const SolveResult &tiny = solveRings(solver, {moved(rect, 1e-320, 0.0, 0.0)});
    EXPECT_EQ(tiny.outcome, SolveRefused);
    EXPECT_EQ(tiny.refusal, RefusedDegenerate);
    EXPECT_FALSE(tiny.reason.empty());
    const og::Pts wide = {{-1e308, 0}, {1e308, 0}, {1e308, 1e308}, {-1e308, 1e308}}; // wider than the largest double
    for (const RoofRing &ring : {moved(rect, 1e200, 0.0, 0.0), ringOf(wide)}) {
        const SolveResult &huge = solveRings(solver, {ring});
        EXPECT_EQ(huge.outcome, SolveRefused);
        EXPECT_EQ(huge.refusal, RefusedCoordinate);
        EXPECT_NE(huge.reason.find("too large"), std::string::npos) << huge.reason;
    }
    for (double slope : {1e308, -1e308, double(INFINITY), double(NAN)}) { // slopes beyond any angle: named without a fault
        RoofRing ring = moved(rect, 1.0, 0.0, 0.0);
        ring[2].slope = slope;
        const SolveResult &r = solveRings(solver, {ring});
        EXPECT_EQ(r.refusal, RefusedSlope) << slope;
        EXPECT_EQ(r.refusedEdge, 2);
        EXPECT_NE(r.reason.find("edge 2"), std::string::npos) << r.reason;
    }
}
