// gable_test.cpp: edges at 90 degrees are gable walls. Their corners slide along the wall's
// line, the ridge starts at the wall, the lines along the walls are no ridges; the roofs are
// computed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/solver/engine_harness.h"
#include "foundation/fp_env.h"
#include "solver/roof_check.h"
#include "document/outline_document.h"
#include "document/outline_io.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"

namespace {

class Gables : public ::testing::Test {
protected:
    void SetUp() override { fpTrapsArm(); }
    void TearDown() override { fpTrapsDisarm(); }
};

const std::vector<Point2> rect = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
const std::vector<Point2> ell = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
const std::vector<Point2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const double weightedY = 100.0 * std::sqrt(3.0) / (1.0 + std::sqrt(3.0)); // y * 1 = (100 - y) * tan 60

struct GableCase {
    const char *name;                                  // what the roof is
    std::vector<Point2> pts;                           // the outline
    std::vector<double> slopes;                        // degrees, 90 a gable
    std::vector<std::pair<Point2, Point2>> ridges;     // every ridge of the roof, by hand
};

}  // namespace

TEST_F(Gables, HandComputedRoofsWithGableEnds)
{
    const std::vector<GableCase> cases = {
        {"short edges gables", rect, {45, 90, 45, 90}, {{{0, 50}, {200, 50}}}},
        {"long edges gables", rect, {90, 45, 90, 45}, {{{100, 0}, {100, 100}}}},
        {"shed", rect, {45, 90, 90, 90}, {}},
        {"L with gables at its wing ends",
         ell,
         {45, 90, 45, 45, 90, 45},
         {{{200, 50}, {50, 50}}, {{50, 200}, {50, 50}}, {{0, 0}, {50, 50}}, {{100, 100}, {50, 50}}}},
        {"square with one gable", square, {45, 90, 45, 45}, {{{0, 0}, {50, 50}}, {{0, 100}, {50, 50}}, {{50, 50}, {100, 50}}}},
        {"weighted slopes beside a gable",
         rect,
         {45, 90, 60, 45},
         {{{0, 0}, {weightedY, weightedY}}, {{0, 100}, {weightedY, weightedY}}, {{weightedY, weightedY}, {200, weightedY}}}},
        {"gable collinear with a sloped edge carries its roof",
         {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}},
         {45, 90, 45, 45, 45},
         {{{0, 0}, {50, 50}}, {{0, 100}, {50, 50}}, {{200, 0}, {150, 50}}, {{200, 100}, {150, 50}}, {{50, 50}, {150, 50}}}},
    };
    for (const GableCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = solvedRidges(c.pts, c.slopes);
        EXPECT_EQ(lastSolveOutcome, SolveComplete);
        EXPECT_EQ(r.size(), c.ridges.size()) << describe(r);
        for (const auto &seg : c.ridges) EXPECT_TRUE(hasSeg(r, seg.first, seg.second, 1e-6)) << describe(r);
    }
}

TEST_F(Gables, BothFindersAgreeAndTheSelfCheckHolds)
{
    for (EngineFinder f : {FinderQueue, FinderFullSearch}) {
        SolveOutcome o = SolveStuck;
        auto r = engineSolve({ringOf(ell, {45, 90, 45, 45, 90, 45})}, f, &o);
        EXPECT_EQ(o, SolveComplete);
        EXPECT_EQ(r.size(), 4u) << describe(r);
        EXPECT_FALSE(engineResult().stats.checkFailed);
        EXPECT_LE(engineResult().stats.residual, 1e-9);
    }
}

TEST_F(Gables, WallsAllRoundAreRefusedAndTheOutlineStays)
{
    setOutline(rect, {90, 90, 90, 90});
    solveRoof();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    EXPECT_FALSE(listIsEmpty(outline));
    EXPECT_TRUE(listIsEmpty(ridges));
    SolveOutcome o = SolveComplete;
    engineSolve({ringOf(rect, {90, 90, 90, 90})}, FinderQueue, &o);
    EXPECT_EQ(o, SolveRefused);
    EXPECT_EQ(engineResult().refusal, RefusedWallsAllRound);
    EXPECT_FALSE(engineResult().reason.empty());
}

// Walls close round a part of the building once the one sloped plane beside it has passed:
// the triangle (50, 160), (0, 160), (60, 140) is left with walls only. As the walls' slopes
// go to 90 degrees its roof rises without end (ten times higher from 89.99 to 89.999
// degrees), so there is no roof: refused with the beep, as walls all round are, the outline
// kept.
TEST_F(Gables, WallsRoundAPartNoPlaneReachesAreRefused)
{
    const std::vector<Point2> pts = {{60, 140}, {40, 180}, {40, 160}, {0, 160}};
    auto heightAt = [&](double wall) {
        SolveOutcome o = SolveStuck;
        engineSolve({ringOf(pts, {wall, 38, wall, wall})}, FinderQueue, &o);
        EXPECT_EQ(o, SolveComplete);
        double top = 0.0;
        for (const RidgeRecord &r : engineResult().records) top = std::max({top, r.startSweep, r.endSweep});
        return top * engineResult().stats.heightPerSweep;
    };
    EXPECT_GT(heightAt(89.999), 5.0 * heightAt(89.99));
    int beeps = solverBeeps;
    setOutline(pts, {90, 38, 90, 90});
    solveRoof();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    EXPECT_EQ(solverBeeps, beeps + 1);
    EXPECT_EQ(outline.count, 4u);
    EXPECT_TRUE(listIsEmpty(ridges));
    for (EngineFinder f : {FinderQueue, FinderFullSearch}) {
        SolveOutcome o = SolveComplete;
        auto r = engineSolve({ringOf(pts, {90, 38, 90, 90})}, f, &o);
        EXPECT_EQ(o, SolveRefused);
        EXPECT_EQ(engineResult().refusal, RefusedWalledIn);
        EXPECT_TRUE(r.empty());
    }
}

TEST_F(Gables, SlopesBeyondAWallAreStillRefused)
{
    setOutline(rect, {45, 90.5, 45, 90});
    solveRoof();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    setOutline(rect, {45, 89.99999, 45, 90});          // steeper than the engine weighs, not a wall
    solveRoof();
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    // The engine names the edge and its slope.
    for (double bad : {90.5, 89.99999, 0.0, -3.0, 0.00001}) {
        SCOPED_TRACE(bad);
        SolveOutcome o = SolveComplete;
        engineSolve({ringOf(rect, {45, bad, 45, 90})}, FinderQueue, &o);
        EXPECT_EQ(o, SolveRefused);
        EXPECT_EQ(engineResult().refusal, RefusedSlope);
        EXPECT_EQ(engineResult().refusedEdge, 1);
        EXPECT_NE(engineResult().reason.find("edge 1"), std::string::npos) << engineResult().reason;
        EXPECT_NE(engineResult().reason.find("degrees"), std::string::npos) << engineResult().reason;
        EXPECT_TRUE(engineResult().ridges.empty());
    }
}

// A reflex corner beside a gable slides along the wall's line into the building: the roof has
// a step there, the lower plane on the wall's outer side, the higher on its inner side, and the
// wall stands on between them. The step is a record of its own, named for the gable, with the
// lower plane on its left as it runs along the wall; every line computed by hand as the limit
// of the gable's slope going to 90 degrees.
struct StepCase {
    const char *name;                                  // what the roof is
    std::vector<double> slopes;                        // of the L's edges
    std::vector<std::pair<Point2, Point2>> ridges;     // every ridge, hip and valley
    Point2 stepFrom, stepTo;                           // the one step, along its gable's direction
    int wall, lower, higher;                           // the gable, the planes on its outer and inner sides
};

TEST_F(Gables, ReflexCornerBesideAGableMakesAStepInsideTheRoof)
{
    const std::vector<StepCase> cases = {
        // Edge 2 (y = 100, from x 200 to 100) a wall: the corner runs from (100, 100) along
        // y = 100 to the upper wing's ridge at (50, 100); below the step the plane of edge 3
        // (height 100 - x), above it the plane of edge 5 (height x).
        {"wall on the lower wing's inner side", {45, 45, 90, 45, 45, 45},
         {{{0, 0}, {100, 100}}, {{200, 0}, {100, 100}}, {{0, 200}, {50, 150}}, {{100, 200}, {50, 150}}, {{50, 150}, {50, 100}}},
         {100, 100}, {50, 100}, 2, 3, 5},
        // Edge 3 (x = 100, from y 100 to 200) a wall: the corner runs from (100, 100) along
        // x = 100 to the lower wing's ridge at (100, 50); beside it the plane of edge 2 (height
        // 100 - y) and, higher, the plane of edge 0 (height y).
        {"wall on the upper wing's inner side", {45, 45, 45, 90, 45, 45},
         {{{0, 0}, {100, 100}}, {{0, 200}, {100, 100}}, {{200, 0}, {150, 50}}, {{200, 100}, {150, 50}}, {{100, 50}, {150, 50}}},
         {100, 50}, {100, 100}, 3, 2, 0},
    };
    for (const StepCase &c : cases)
        for (EngineFinder f : {FinderQueue, FinderFullSearch}) {
            SCOPED_TRACE(std::string(c.name) + (f == FinderQueue ? ", queue" : ", full search"));
            SolveOutcome o = SolveStuck;
            auto r = engineSolve({ringOf(ell, c.slopes)}, f, &o);
            EXPECT_EQ(o, SolveComplete);
            EXPECT_FALSE(engineResult().stats.checkFailed);
            EXPECT_LE(engineResult().stats.residual, 1e-9);
            ASSERT_EQ(r.size(), c.ridges.size() + 1) << describe(r);
            for (const auto &seg : c.ridges) EXPECT_TRUE(hasSeg(r, seg.first, seg.second, 1e-9)) << describe(r);
            int steps = 0;
            for (const RoofRidge &ridge : engineResult().ridges) {
                const RoofRidge *s = &ridge;
                if (s->wallEdge < 0) {
                    EXPECT_NE(s->leftEdge, c.wall);    // a ridge never names the wall
                    EXPECT_NE(s->rightEdge, c.wall);
                    continue;
                }
                steps++;
                EXPECT_EQ(s->wallEdge, c.wall);
                // Either way round: the lower plane is on the left as the record runs along the wall.
                bool along = std::hypot(s->start.x - c.stepFrom.x, s->start.y - c.stepFrom.y) < 1e-9;
                const Point2 &p = along ? c.stepFrom : c.stepTo, &q = along ? c.stepTo : c.stepFrom;
                EXPECT_NEAR(s->start.x, p.x, 1e-9);
                EXPECT_NEAR(s->start.y, p.y, 1e-9);
                EXPECT_NEAR(s->end.x, q.x, 1e-9);
                EXPECT_NEAR(s->end.y, q.y, 1e-9);
                EXPECT_EQ(s->leftEdge, along ? c.lower : c.higher);
                EXPECT_EQ(s->rightEdge, along ? c.higher : c.lower);
            }
            EXPECT_EQ(steps, 1);
        }
}

// A file that holds gable ends (slope 90) loads them as walls and solves; saved again it keeps 90.
TEST_F(Gables, FilesWithGableEndsLoadAndSolve)
{
    const std::string file = ::testing::TempDir() + "gable_ends.str";
    const char *path = file.c_str();
    setOutline(rect, {45, 90, 45, 90});
    ASSERT_TRUE(writeOutlineFile(path));
    listClear(outline);
    ASSERT_TRUE(loadOutlineFile(path));
    int gables = 0;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) gables += slopeIsGable(e->slope);
    EXPECT_EQ(gables, 2);
    solveRoof();
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    auto r = ridgeSegs();
    ASSERT_EQ(r.size(), 1u) << describe(r);
    EXPECT_TRUE(hasSeg(r, {0, 50}, {200, 50}));
    std::remove(path);
}
