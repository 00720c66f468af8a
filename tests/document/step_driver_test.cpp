// step_driver_test.cpp: the wavefront step, the split and the solve driver: the roofs of the
// cases that pin them down, the mended faults, Esc, refusal and the orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/fp_env.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "solver/skeleton_engine.h"
#include "tests/solver/solver_harness.h"
#include "tests/solver/outline_gen.h"

namespace {

const std::vector<Point2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<Point2> rectangle = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
const std::vector<Point2> notch = {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}};

std::vector<Point2> reversedPts(std::vector<Point2> p) { return std::vector<Point2>(p.rbegin(), p.rend()); }

// Every solve here runs with the floating-point traps armed, as in the designer.
class Solve : public ::testing::Test {
protected:
    void SetUp() override
    {
        progressMode = false;
        debugMode = false;
        fpTrapsArm();
    }
    void TearDown() override { fpTrapsDisarm(); }
};

// A fixture of tests/data/solver: "outline" lines of x y, then "skeleton" lines of CGAL's
// interior skeleton edges.
void readFixture(const char *name, std::vector<Point2> &pts, std::vector<Seg> &skeleton)
{
    ASSERT_TRUE(readSkeletonFixture(std::string(KALVEDO_TEST_DATA) + "/solver/" + name, pts, skeleton)) << name;
}

}  // namespace

//----------------------------------------------------------------------------------
// The cases that pin the step down
//----------------------------------------------------------------------------------
TEST_F(Solve, SquareGivesFourHipsToTheCentre)
{
    auto r = solvedRidges(square);
    ASSERT_EQ(r.size(), 4u) << describe(r);
    for (Point2 c : square) EXPECT_TRUE(hasSeg(r, c, {50, 50})) << describe(r);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
}

TEST_F(Solve, RectangleGivesItsFiveExactSegments)
{
    auto r = solvedRidges(rectangle);
    const Seg expected[] = {{{200, 0}, {150, 50}}, {{200, 100}, {150, 50}}, {{0, 100}, {50, 50}}, {{0, 0}, {50, 50}}, {{150, 50}, {50, 50}}};
    ASSERT_EQ(r.size(), 5u) << describe(r);
    for (const Seg &e : expected) EXPECT_TRUE(hasSeg(r, e.a, e.b, 1e-12)) << describe(r);
}

TEST_F(Solve, StraightCornerIsMergedWithoutARidge)
{
    auto r = solvedRidges({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}});
    EXPECT_EQ(r.size(), 4u) << describe(r);
    for (Point2 c : square) EXPECT_TRUE(hasSeg(r, c, {50, 50})) << describe(r);
    for (const Seg &s : r) EXPECT_FALSE(pointsEqual(s.a, {50, 0}) || pointsEqual(s.b, {50, 0}));
}

TEST_F(Solve, CollinearEdgesOfThirtyAndSixtyDegreesRidgeTheSteeperOne)
{
    // The top of the rectangle in two collinear parts, 30 and 60 degrees, in both orders.
    struct {
        double first, second;
        Seg steep;
    } cases[] = {{30, 60, {{100, 0}, {200, 0}}}, {60, 30, {{0, 0}, {100, 0}}}};
    for (auto &c : cases) {
        auto r = solvedRidges({{0, 0}, {100, 0}, {200, 0}, {200, 100}, {0, 100}}, {c.first, c.second, 45, 45, 45});
        ASSERT_FALSE(r.empty());
        EXPECT_TRUE(hasSeg({r[0]}, c.steep.a, c.steep.b, 1e-12)) << describe(r);
        EXPECT_EQ(lastSolveOutcome, SolveComplete);
        // The joined edge carries 30 degrees: its plane meets the 45-degree bottom plane at
        // the line whose distances are in the ratio tan 45 : tan 30.
        double y = 100.0 * std::tan(degToRad(45)) / (std::tan(degToRad(45)) + std::tan(degToRad(30)));
        bool ridgeAtY = false;
        for (const Seg &s : r)
            if (std::fabs(s.a.y - y) < 1e-6 && std::fabs(s.b.y - y) < 1e-6 && std::fabs(s.a.x - s.b.x) > 1) ridgeAtY = true;
        EXPECT_TRUE(ridgeAtY) << describe(r);
    }
}

TEST_F(Solve, NotchSplitsAtTheTipAndGivesElevenSegmentsInBothOrders)
{
    const double h = 20.0 / (1.0 + std::sqrt(17.0));   // 3.903882
    auto forward = solvedRidges(notch);
    auto backward = solvedRidges(reversedPts(notch));
    for (auto *r : {&forward, &backward}) {
        EXPECT_EQ(r->size(), 11u) << describe(*r);
        EXPECT_TRUE(hasSeg(*r, {200, 20}, {200, h}, 1e-9)) << describe(*r);
        EXPECT_TRUE(hasSeg(*r, {200, h}, {140.96118, 50}, 1e-5)) << describe(*r);
        EXPECT_TRUE(hasSeg(*r, {200, h}, {259.03882, 50}, 1e-5)) << describe(*r);
        EXPECT_EQ(lastSolveOutcome, SolveComplete);
    }
    EXPECT_LT(segSetDistance(forward, backward), 1e-9);
}

TEST_F(Solve, BothOrientationsOfTheSquareGiveTheSameHips)
{
    solvedRidges(square);
    auto cw = ridgeSegs();
    solvedRidges(reversedPts(square));
    auto ccw = ridgeSegs();
    ASSERT_EQ(ccw.size(), 4u);
    for (Point2 c : square) EXPECT_TRUE(hasSeg(ccw, c, {50, 50})) << describe(ccw);
    EXPECT_LT(segSetDistance(cw, ccw), 1e-12);
}

TEST_F(Solve, SolvingTwiceGivesTheSameRidges)
{
    setOutline(notch);
    solveRoof();
    auto first = ridgeSegs();
    solveRoof();
    auto second = ridgeSegs();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); i++)
        EXPECT_TRUE(pointsEqual(first[i].a, second[i].a) && pointsEqual(first[i].b, second[i].b));
}

TEST_F(Solve, WeightedRectangleMeetsWhereTheRoofPlanesDo)
{
    // Long edges 45 degrees, short ones 60: the hips reach the ridge 50 / tan 60 from the ends.
    auto r = solvedRidges(rectangle, {45, 60, 45, 60});
    double x = 50.0 / std::tan(degToRad(60));
    EXPECT_EQ(r.size(), 5u) << describe(r);
    EXPECT_TRUE(hasSeg(r, {x, 50}, {200 - x, 50}, 1e-9)) << describe(r);
    EXPECT_TRUE(hasSeg(r, {0, 0}, {x, 50}, 1e-9)) << describe(r);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
}

TEST_F(Solve, ProgressModeGivesTheSameRoof)
{
    auto quiet = solvedRidges(notch);
    progressMode = true;
    auto shown = solvedRidges(notch);
    EXPECT_LT(segSetDistance(quiet, shown), 1e-12);
    EXPECT_EQ(quiet.size(), shown.size());
}

TEST_F(Solve, DepthReturnsToZero)
{
    setOutline(notch);
    solveRoof();
    EXPECT_EQ(solverDepth, 0);
}

TEST_F(Solve, EmptyOutlineClearsTheOldRidges)
{
    solvedRidges(square);
    listClear(outline);
    solveRoof();
    EXPECT_TRUE(listIsEmpty(ridges));
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
}

//----------------------------------------------------------------------------------
// Esc
//----------------------------------------------------------------------------------
// An input pass hook that counts its calls and answers Esc from call escAt on (0: never).
static int passes = 0;
static int escAt = 0;
static bool countingPass(void *)
{
    ++passes;
    return escAt > 0 && passes >= escAt;
}
static const SolveObserver countingObserver = {nullptr, countingPass, nullptr, nullptr, nullptr, nullptr};

static void setCountingHook(int esc)
{
    passes = 0;
    escAt = esc;
    setSolveObserver(&countingObserver);
}

TEST_F(Solve, EscKeepsThePartialRoof)
{
    // The solve makes an input pass at the start of every level: Esc at a third and at two
    // thirds of them stops it half way.
    std::mt19937_64 rng(3);
    auto star = outline_gen::randomStar(rng, 12);
    setCountingHook(0);
    auto full = solvedRidges(star);
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    ASSERT_GT(passes, 5);
    int all = passes;
    for (int esc : {all / 3, 2 * all / 3}) {
        SCOPED_TRACE(esc);
        setCountingHook(esc);
        int beeps = solverBeeps;
        auto partial = solvedRidges(star);
        EXPECT_EQ(passes, esc) << "no input pass after Esc";
        EXPECT_GT(partial.size(), 0u);
        EXPECT_LT(partial.size(), full.size());
        EXPECT_EQ(lastSolveOutcome, SolveAborted);
        EXPECT_EQ(solverBeeps, beeps + 1);             // the driver's one beep
        EXPECT_EQ(solverDepth, 0);
        for (const Seg &s : partial) EXPECT_LT(segSetDistanceFrom({s}, full), 1e-9) << "not on the full roof";
    }
    // The next solve starts afresh: Esc belongs to the solve that saw it.
    setCountingHook(0);
    EXPECT_LT(segSetDistance(solvedRidges(star), full), 1e-12);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    setSolveObserver(nullptr);
}

// Every hook counts its calls; with the hooks null the same solve must give the same roof.
static int hookCalls = 0;
static bool countedPass(void *) { return ++hookCalls < 0; }
static void countedRidge(void *, const RoofRidge &) { ++hookCalls; }
static void countedMove(void *, const RoofRidge &, const Point2 &) { ++hookCalls; }
static bool countedLevel(void *, const LineSeg *, int32_t, uint8_t, const Point2 *, bool) { return ++hookCalls < 0; }
static void countedDone(void *, int32_t) { ++hookCalls; }
static const SolveObserver countedObserver = {nullptr, countedPass, countedRidge, countedMove, countedLevel, countedDone};

TEST_F(Solve, WithTheHooksNullASolveRunsSilent)
{
    std::mt19937_64 rng(5);
    auto star = outline_gen::randomStar(rng, 24);
    progressMode = true;
    debugMode = true;                                  // both modes on: still nothing to call
    ASSERT_EQ(solveObserverInUse(), nullptr);
    auto silent = solvedRidges(star);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(solverDepth, 0);

    setSolveObserver(&countedObserver);
    auto hooked = solvedRidges(star);
    setSolveObserver(nullptr);
    EXPECT_GT(hookCalls, 0) << "the hooks are called when set";
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    ASSERT_EQ(silent.size(), hooked.size());
    EXPECT_LT(segSetDistance(silent, hooked), 1e-12);
}

TEST_F(Solve, EscAtTheFirstPassLeavesNoRidge)
{
    // The first input pass comes before the first event: nothing has been found yet.
    std::mt19937_64 rng(3);
    std::vector<Point2> star = outline_gen::randomStar(rng, 12);
    setCountingHook(1);
    auto partial = solvedRidges(star);
    setSolveObserver(nullptr);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(partial.empty()) << describe(partial);
    EXPECT_EQ(lastSolveOutcome, SolveAborted);
}

//----------------------------------------------------------------------------------
// The four mended faults, each with the outline that shows it
//----------------------------------------------------------------------------------
TEST_F(Solve, TailCornerIsMetAgainstTheHeadsAdvancedLine)
{
    const std::vector<Point2> el = {{40, 100}, {60, 100}, {60, 140}, {0, 140}, {0, 0}, {40, 0}};
    auto r = solvedRidges(el);
    EXPECT_TRUE(hasSeg(r, {20, 20}, {20, 120}, 1e-9)) << describe(r);
    EXPECT_TRUE(hasSeg(r, {40, 100}, {20, 120}, 1e-9)) << describe(r);
    EXPECT_TRUE(hasSeg(r, {0, 140}, {20, 120}, 1e-9)) << describe(r);
    for (const Seg &s : r)
        EXPECT_FALSE(std::fabs(s.b.x - 29.0098) < 1e-3 && std::fabs(s.b.y - 110.9902) < 1e-3) << describe(r);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    // The same L entered from another corner.
    std::vector<Point2> rotated(el.begin() + 2, el.end());
    rotated.insert(rotated.end(), el.begin(), el.begin() + 2);
    EXPECT_LT(segSetDistance(r, solvedRidges(rotated)), 1e-9);
}

TEST_F(Solve, CornerAtTheSplitPointStartsANewRidge)
{
    auto r = solvedRidges({{20, 220}, {0, 220}, {0, 80}, {120, 80}, {120, 120}, {280, 120}, {280, 220}, {240, 220}, {240, 240}, {20, 240}});
    EXPECT_TRUE(hasSeg(r, {20, 220}, {70, 170}, 1e-9)) << describe(r);
    EXPECT_TRUE(hasSeg(r, {70, 170}, {80, 180}, 1e-9)) << describe(r);
    EXPECT_FALSE(hasSeg(r, {20, 220}, {80, 180}, 1e-6)) << describe(r);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
}

TEST_F(Solve, SplitToleranceFixtureMatchesCgal)
{
    std::vector<Point2> pts;
    std::vector<Seg> cgal;
    readFixture("split_tolerance_star33.txt", pts, cgal);
    auto r = solvedRidges(pts);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_LT(segSetDistance(r, cgal), 1e-6 * 400) << describe(r);
}

TEST_F(Solve, NearlyParallelBisectorFixtureMatchesCgal)
{
    std::vector<Point2> pts;
    std::vector<Seg> cgal;
    readFixture("parallel_bisectors_convex18.txt", pts, cgal);
    auto r = solvedRidges(pts);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_LT(segSetDistance(r, cgal), 1e-6 * 200) << describe(r);
}

// Two more faults of the same kind, found on combs of a hundred thin teeth of random widths:
// the corners drift by rounding, so long edges that were parallel are parallel no longer. The
// kernel then finds a crossing of two nearly opposite long edges far away, and the bisector
// runs along an edge's own line: phantom events of height 0 and a stuck end (the comb). And
// its collinearity test leaves two long collinear edges unmerged: a ridge across one plane
// (the rectangle below; on larger combs a long false ridge).
TEST_F(Solve, DriftingCombFixtureMatchesCgal)
{
    std::vector<Point2> pts;
    std::vector<Seg> cgal;
    readFixture("drifting_comb402.txt", pts, cgal);
    auto r = solvedRidges(pts);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_LT(segSetDistance(r, cgal), 1e-6 * 4000) << describe(r);
}

TEST_F(Solve, NearlyOppositeLongEdgesGiveTheMidline)
{
    // The bottom edge rises 1e-9 over 2000 units: 5e-13 radians off the top edge's direction.
    // Their planes meet along the midline; no far crossing of their lines may come into it.
    auto r = solvedRidges({{0, 0}, {2000, 1e-9}, {2000, 50}, {0, 50}});
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_TRUE(hasSeg(r, {25, 25}, {1975, 25}, 1e-6)) << describe(r);
    for (const Seg &g : r) EXPECT_TRUE(std::fabs(g.a.y - 25) < 25.0 + 1e-9 && std::fabs(g.b.y - 25) < 25.0 + 1e-9) << describe(r);
}

TEST_F(Solve, LongCollinearEdgesMergeWithinTheWorldTolerance)
{
    // The second top edge ends 1e-11 off the first's line: a cross product of 3e-8 for the
    // kernel's test, far inside the world-unit tolerance.
    auto r = solvedRidges({{0, 0}, {3000, 0}, {6000, 1e-11}, {6000, 1000}, {0, 1000}});
    EXPECT_EQ(r.size(), 5u) << describe(r);
    for (const Seg &s : r) EXPECT_FALSE(pointsNear(s.a, {3000, 0}) || pointsNear(s.b, {3000, 0})) << describe(r);
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
}

//----------------------------------------------------------------------------------
// Refusal, stuck ends and guards
//----------------------------------------------------------------------------------
TEST_F(Solve, UndefinedSlopesAndCoordinatesAreRefusedBeforeAnyWork)
{
    const double inf = INFINITY, nan = NAN;
    struct {
        const char *name;
        double slope;                                  // degrees, of the second edge
        Point2 corner;                                 // the third corner
    } cases[] = {
        {"0 degrees", 0, {200, 100}},
        {"steeper than the weights reach, short of a wall", 89.99999, {200, 100}},
        {"beyond 90", 120, {200, 100}},
        {"negative", -30, {200, 100}},
        {"not a number", nan, {200, 100}},
        {"infinite slope", inf, {200, 100}},
        {"infinite corner", 45, {inf, 100}},
        {"corner not a number", 45, {200, nan}},
    };
    // (A corner far out or very near 0 is no refusal: the engine solves relative to the
    // outline's own corner and size.)
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        solvedRidges(rectangle);                       // a roof to be cleared
        ASSERT_FALSE(listIsEmpty(ridges));
        setOutline({{0, 0}, {200, 0}, c.corner, {0, 100}}, {45, 45, 45, 45});
        solvedRidges(rectangle);
        listClear(ridges);
        solvedRidges(rectangle);
        setOutline({{0, 0}, {200, 0}, c.corner, {0, 100}}, {45, c.slope, 45, 45});
        OutlineEdge *second = nextAs(listHeadAs<OutlineEdge>(outline));
        LineSeg before = second->line;
        // setOutline cleared ridges: put the old roof back to see it cleared.
        addRidge({1, 2}, {3, 4});
        int beeps = solverBeeps;
        solveRoof();
        EXPECT_EQ(lastSolveOutcome, SolveRefused);
        EXPECT_TRUE(listIsEmpty(ridges));
        EXPECT_EQ(outline.count, 4);
        EXPECT_EQ(std::memcmp(&before.start, &second->line.start, sizeof(Point2)), 0);
        EXPECT_EQ(solverBeeps, beeps + 1);
    }
}

TEST_F(Solve, CrossingOutlineIsRefusedWithABeep)
{
    int beeps = solverBeeps;
    auto r = solvedRidges({{0, 0}, {100, 100}, {100, 0}, {0, 100}}); // a bow-tie
    EXPECT_EQ(lastSolveOutcome, SolveRefused);
    EXPECT_TRUE(r.empty()) << describe(r);
    EXPECT_GT(solverBeeps, beeps);
    EXPECT_EQ(solverDepth, 0);
}

TEST_F(Solve, RepeatedCornersAreLeftOut)
{
    auto r = solvedRidges({{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 100}});
    EXPECT_EQ(lastSolveOutcome, SolveComplete);
    EXPECT_EQ(r.size(), 4u) << describe(r);
    for (Point2 c : square) EXPECT_TRUE(hasSeg(r, c, {50, 50})) << describe(r);
}

TEST_F(Solve, HugeAndTinyOutlinesEndWithoutAFault)
{
    for (double scale : {1e8, 1e-6}) {
        std::vector<Point2> pts;
        for (Point2 p : notch) pts.push_back({p.x * scale / 400, p.y * scale / 400});
        solvedRidges(pts);
        EXPECT_EQ(solverDepth, 0);
        EXPECT_NE(lastSolveOutcome, SolveRefused);
    }
}
