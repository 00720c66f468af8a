// engine_test.cpp: the plane-based engine on the cases that pin it down: the nearly flat
// triangle, the labels of the ridges, the self-check, and rings with courtyards.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/solver/engine_harness.h"
#include "foundation/fp_env.h"
#include "solver/engine_state.h"
#include "solver/roof_check.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "solver/tolerance.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

class Engine : public ::testing::Test {
protected:
    void SetUp() override { fpTrapsArm(); }
    void TearDown() override { fpTrapsDisarm(); }
};

// The roof height above p of the outline edge i of pts (interior on either side): its
// distance from the edge's line times tan(slope).
double planeHeight(const std::vector<Point2> &pts, int i, Point2 p, double slopeTan = 1.0)
{
    Point2 a = pts[static_cast<size_t>(i)], b = pts[(static_cast<size_t>(i) + 1) % pts.size()];
    double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy) * slopeTan;
}

}  // namespace

//----------------------------------------------------------------------------------
// Tolerances that scale
//----------------------------------------------------------------------------------
TEST_F(Engine, NearlyFlatTriangleGetsItsThreeRidgesToTheIncentre)
{
    // The apex stands 1e-7 above the base: the corners at the base meet at 1e-9 radians and
    // travel two billion units per unit of height. Judged against the outline's size the
    // events are ordinary ones.
    auto r = solvedRidges({{100, 100}, {300, 100}, {200, 100.0000001}});
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    ASSERT_EQ(r.size(), 3u) << describe(r);
    const Point2 incentre = {200, 100.00000005};
    for (Point2 c : {Point2{100, 100}, Point2{300, 100}, Point2{200, 100.0000001}})
        EXPECT_TRUE(hasSeg(r, c, incentre, 1e-9)) << describe(r);
}

TEST_F(Engine, ScaledOutlinesGiveScaledRoofs)
{
    const std::vector<Point2> notch = {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}};
    auto base = solvedRidges(notch);
    for (double scale : {1e-6, 1e-3, 1e3, 1e6}) {
        SCOPED_TRACE(scale);
        std::vector<Point2> pts;
        for (Point2 p : notch) pts.push_back({p.x * scale, p.y * scale});
        auto r = solvedRidges(pts);
        EXPECT_EQ(lastSolveOutcome, SolveComplete);
        ASSERT_EQ(r.size(), base.size());
        std::vector<Seg> back;
        for (const Seg &s : r) back.push_back({{s.a.x / scale, s.a.y / scale}, {s.b.x / scale, s.b.y / scale}});
        EXPECT_LT(segSetDistance(back, base), 1e-9 * 400);
    }
}

//----------------------------------------------------------------------------------
// Labelled ridges
//----------------------------------------------------------------------------------
TEST_F(Engine, EachRidgeNamesTheLowestPlanesOnItsTwoSides)
{
    // On a convex outline the roof is the lowest of all planes: just left of a ridge's middle
    // (on the screen, y down) the lowest plane is the ridge's left edge, just right of it the
    // right edge. Weighted slopes and both orientations.
    std::mt19937_64 rng(11);
    for (int k = 0; k < 40; k++) {
        og::Pts p = og::randomConvex(rng, 5 + k);
        if (k % 2) p = og::reversed(p);
        std::vector<double> slopes = k % 3 == 0 ? std::vector<double>{} : og::randomSlopes(rng, p.size());
        solvedRidges(p, slopes);
        ASSERT_EQ(lastSolveOutcome, SolveComplete);
        for (const RidgeSeg *s = listHeadAs<RidgeSeg>(ridges); s != nullptr; s = nextAs(s)) {
            Point2 a = s->line.start, b = s->line.end;
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len < 1e-3) continue;
            Point2 m = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            Point2 left = {m.x + dy / len * 1e-4, m.y - dx / len * 1e-4}; // left on the screen
            Point2 right = {m.x - dy / len * 1e-4, m.y + dx / len * 1e-4};
            auto lowest = [&](Point2 q) {
                int best = -1;
                double h = 1e300;
                for (int i = 0; i < static_cast<int>(p.size()); i++) {
                    double t = slopes.empty() ? 1.0 : std::tan(slopes[static_cast<size_t>(i)] * M_PI / 180);
                    double v = planeHeight(p, i, q, t);
                    if (v < h) {
                        h = v;
                        best = i;
                    }
                }
                return best;
            };
            EXPECT_EQ(s->leftEdge, lowest(left)) << k;
            EXPECT_EQ(s->rightEdge, lowest(right)) << k;
        }
    }
}

//----------------------------------------------------------------------------------
// The self-check
//----------------------------------------------------------------------------------
TEST_F(Engine, SelfCheckPassesEveryRoofAndCatchesAMovedEnd)
{
    std::mt19937_64 rng(7);
    og::Pts p = og::randomStar(rng, 40);
    engineSolve({ringOf(p)}, FinderQueue);
    // The check of the engine's state, on a copy of the result (in the caller's frame: the
    // state's origin taken off again).
    const RoofSolver &solver = engineSolver();
    const EngineState &eng = *solver.state;
    std::vector<RoofRidge> ridges = solver.result.ridges;
    std::vector<RidgeRecord> records = solver.result.records;
    ASSERT_FALSE(records.empty());
    double size = ringsSizeOf({ringOf(p)});
    EXPECT_TRUE(roofChecks(eng, ridges, records, eng.origin));
    EXPECT_LE(roofResidual(eng, ridges, records, eng.origin), lengthTolerance(size));
    EXPECT_LE(solver.result.stats.residual, lengthTolerance(size));
    // An end 1e-9 of the size off its planes fails the check; so does an end that is no number.
    RoofRidge &s = ridges[static_cast<size_t>(records[records.size() / 2].ridge)];
    Point2 kept = s.end;
    s.end.x += 1e-9 * size;
    EXPECT_FALSE(roofChecks(eng, ridges, records, eng.origin));
    s.end = kept;
    EXPECT_TRUE(roofChecks(eng, ridges, records, eng.origin));
    records.back().endSweep = NAN;
    EXPECT_FALSE(roofChecks(eng, ridges, records, eng.origin));
}

TEST_F(Engine, CrossingOutlineIsNeverReportedComplete)
{
    // A bow-tie and a star whose tips cross: no roof, and not one reported complete.
    for (const std::vector<Point2> &pts :
         {std::vector<Point2>{{0, 0}, {100, 100}, {100, 0}, {0, 100}},
          std::vector<Point2>{{0, 0}, {200, 0}, {200, 200}, {120, 200}, {120, -50}, {80, -50}, {80, 200}, {0, 200}}}) {
        solvedRidges(pts);
        EXPECT_NE(lastSolveOutcome, SolveComplete);
    }
}

//----------------------------------------------------------------------------------
// Rings
//----------------------------------------------------------------------------------
TEST_F(Engine, SquareWithASquareCourtyardGetsItsHipsAndValleys)
{
    // A 300 square with a 100 courtyard in the middle: the band between them is 100 wide, so
    // the outer and the courtyard planes meet along the square 50 in from the outline, which
    // each outer and each courtyard corner reaches by a diagonal.
    RoofRing outer = ringOf({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    RoofRing inner = ringOf({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {}, 4);
    SolveOutcome o;
    auto r = engineSolve({outer, inner}, FinderQueue, &o);
    EXPECT_EQ(o, SolveComplete);
    const Point2 mid[] = {{50, 50}, {250, 50}, {250, 250}, {50, 250}};
    const Point2 out[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}}, in[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(hasSeg(r, out[i], mid[i], 1e-9)) << describe(r);
        EXPECT_TRUE(hasSeg(r, in[i], mid[i], 1e-9)) << describe(r);
        EXPECT_TRUE(hasSeg(r, mid[i], mid[(i + 1) % 4], 1e-9)) << describe(r);
    }
    EXPECT_EQ(r.size(), 12u) << describe(r);
    auto full = engineSolve({outer, inner}, FinderFullSearch, &o);
    EXPECT_LT(segSetDistance(r, full), 1e-9 * 300);
    // The courtyard given in either orientation.
    RoofRing innerReversed = ringOf({{100, 200}, {200, 200}, {200, 100}, {100, 100}}, {}, 4);
    EXPECT_LT(segSetDistance(engineSolve({outer, innerReversed}, FinderQueue), r), 1e-12);
}

TEST_F(Engine, RidgesOfACourtyardNameItsEdges)
{
    RoofRing outer = ringOf({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
    RoofRing inner = ringOf({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {}, 4);
    engineSolve({outer, inner}, FinderQueue);
    ASSERT_EQ(engineResult().ridges.size(), 12u);
    for (const RoofRidge &ridge : engineResult().ridges) {
        const RoofRidge *s = &ridge;
        Point2 m = {(s->start.x + s->end.x) / 2, (s->start.y + s->end.y) / 2};
        bool onMidline = std::fabs(m.x - 50) < 1e-9 || std::fabs(m.x - 250) < 1e-9 || std::fabs(m.y - 50) < 1e-9 || std::fabs(m.y - 250) < 1e-9;
        bool fromCourtyard = s->leftEdge >= 4 || s->rightEdge >= 4, fromOutline = s->leftEdge < 4 || s->rightEdge < 4;
        EXPECT_TRUE(s->leftEdge >= 0 && s->rightEdge >= 0 && s->leftEdge != s->rightEdge);
        if (onMidline) {
            EXPECT_TRUE(fromCourtyard && fromOutline) << "an outline plane meets a courtyard plane";
        }
    }
}

//----------------------------------------------------------------------------------
// Many events at one point
//----------------------------------------------------------------------------------
TEST_F(Engine, RegularStarsAndPolygonsMeetAtTheirCentre)
{
    // Every edge of a regular star lies as far from the centre as every other: all planes
    // meet above it, and the loop of reflex and convex corners shrinks to that one point.
    for (int n : {8, 16, 64, 256, 1024}) {
        for (const og::Pts &p : {og::starPolygon(n), og::regularPolygon(n)}) {
            SCOPED_TRACE(n);
            auto r = solvedRidges(p);
            EXPECT_EQ(lastSolveOutcome, SolveComplete);
            ASSERT_EQ(r.size(), static_cast<size_t>(n));
            for (const Seg &s : r) EXPECT_LT(std::hypot(s.b.x - 300, s.b.y - 240), 1e-8) << describe({s}); // corners from sin and cos
        }
    }
}

//----------------------------------------------------------------------------------
// The work bound
//----------------------------------------------------------------------------------
TEST_F(Engine, TheWorkBoundEndsTheSolveWithTheOutcomeAskedFor)
{
    std::mt19937_64 rng(21);
    const std::vector<RoofRing> rings = {ringOf(og::randomStar(rng, 60))};
    SolveOptions tight;
    tight.eventsPerCorner = 0;                         // at most 5 events
    tight.eventsBase = 5;
    SolveOutcome o = SolveComplete;
    engineSolve(rings, FinderQueue, &o, tight);
    EXPECT_EQ(o, SolveStuck);
    EXPECT_NE(engineResult().reason.find("bound"), std::string::npos) << engineResult().reason;
    EXPECT_EQ(engineResult().stats.events, 6);         // the one past the bound is not taken
    EXPECT_FALSE(engineResult().ridges.empty());       // the roof so far
    tight.workBoundOutcome = SolveAborted;
    engineSolve(rings, FinderFullSearch, &o, tight);
    EXPECT_EQ(o, SolveAborted);
    engineSolve(rings, FinderQueue, &o);               // the default bound: 16 per corner and 256
    EXPECT_EQ(o, SolveComplete);
    EXPECT_LE(engineResult().stats.events, 16 * 60 + 256);
}

// With every sloped edge of one slope the planes all move at one speed: the plan is the one of
// 45 degrees, bit for bit, and only the height of a unit of sweep differs.
TEST_F(Engine, OneSlopeForEveryEdgeWeighsThemAllAlike)
{
    std::mt19937_64 rng(33);
    og::Pts p = og::randomStar(rng, 30);
    RoofSolver at45, at30;
    const SolveResult &a = solveRings(at45, {ringOf(p)});
    const SolveResult &b = solveRings(at30, {ringOf(p, std::vector<double>(p.size(), 30.0))});
    ASSERT_EQ(a.outcome, SolveComplete);
    ASSERT_EQ(b.outcome, SolveComplete);
    ASSERT_EQ(a.ridges.size(), b.ridges.size());
    for (size_t i = 0; i < a.ridges.size(); i++) {
        EXPECT_EQ(a.ridges[i].start.x, b.ridges[i].start.x);
        EXPECT_EQ(a.ridges[i].start.y, b.ridges[i].start.y);
        EXPECT_EQ(a.ridges[i].end.x, b.ridges[i].end.x);
        EXPECT_EQ(a.ridges[i].end.y, b.ridges[i].end.y);
        EXPECT_EQ(a.ridges[i].leftEdge, b.ridges[i].leftEdge);
    }
    EXPECT_NEAR(b.stats.heightPerSweep / a.stats.heightPerSweep, std::tan(M_PI / 6), 1e-12);
}
