// records_bisector_search_test.cpp: outline and ridge records, weighted bisectors, and the
// event search, on the cases that pin their arithmetic down.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/fp_env.h"
#include "solver/event_search.h"
#include "solver/roof_records.h"
#include "solver/solve_driver.h"
#include "solver/weighted_bisector.h"
#include "solver_harness.h"

namespace {

// A free-standing edge (not in any list) with its derived fields.
OutlineEdge edgeOf(double ax, double ay, double bx, double by, double slopeTan = 1.0)
{
    // Value-initialised, so every field not set below starts at zero or null, and the edge never
    // carries a stray link or bisector reference.
    OutlineEdge e = {};
    e.line.start = {ax, ay};
    e.line.end = {bx, by};
    // The derived fields come from both end points, so this has to follow their assignment; a test
    // that moves an end point later must call it again.
    updateLineSeg(e.line);
    // The angle in radians and its tangent are kept in step: the default tangent 1 gives pi/4, a
    // 45 degree roof.
    e.slope = std::atan(slopeTan);
    e.slopeTan = slopeTan;
    return e;
}

// The tolerance is absolute and applies to each coordinate by itself. A failure is reported at the
// lines below, so callers that loop over cases need a SCOPED_TRACE to tell which one failed.
void expectPoint(const Point2 &p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// The solver's work list for pts, prepared as the driver prepares it.
void workList(ItemList &L, const std::vector<Point2> &pts)
{
    // The points go through the global outline first, so a call replaces whatever outline an
    // earlier test left there.
    setOutline(pts);
    listInit(L, outlineItemSize, workListTag);
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        updateLineSeg(e->line);
        // Both fields are set before the append, so that the item in L has them too. The loop then
        // goes on through e's own link, so the append must leave the outline's chain intact.
        e->slopeTan = tangent(e->slope);
        e->activeRidge = nullptr;
        listAppend(L, asItem(e), true);
    }
}

}  // namespace

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
TEST(RoofRecords, ChainOfNPointsGivesNEdgesAndTheLastPointsSlope)
{
    // Each point's slope belongs to the edge that starts there. Three edges follow from the four
    // points in turn; closeChain has to add the fourth, from (0, 10) back to (0, 0), with slope
    // 0.4.
    listClear(outline);
    startChain();
    addChainPoint(0, 0, 0.1);
    addChainPoint(10, 0, 0.2);
    addChainPoint(10, 10, 0.3);
    addChainPoint(0, 10, 0.4);
    closeChain();
    ASSERT_EQ(outline.count, 4);
    const OutlineEdge *e = listHeadAs<OutlineEdge>(outline);
    double slopes[] = {0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 4; i++, e = nextAs(e)) {
        EXPECT_EQ(e->slope, slopes[i]);
        // listNextAs wraps from the last edge to the head, where nextAs would give null, so the
        // closing edge is compared with the first one's start.
        EXPECT_TRUE(pointsEqual(e->line.end, listNextAs(outline, e)->line.start)); // closed
    }
}

TEST(RoofRecords, CloseChainOnEmptyOutlineAddsNothing)
{
    listClear(outline);
    startChain();
    closeChain();
    EXPECT_EQ(outline.count, 0);
}

TEST(RoofRecords, CrossingQueryExcludesOnlyTheGivenEdgesAndCountsTouching)
{
    setOutline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    OutlineEdge *top = listHeadAs<OutlineEdge>(outline), *right = nextAs(top);
    LineSeg s = {};
    // The segment runs from the corner to the square's centre, so it comes near neither the bottom
    // nor the left edge. Leaving out top alone still finds the touch on right; leaving out both
    // finds nothing.
    s.start = {100, 0};                                // touches top and right at their corner
    s.end = {50, 50};
    EXPECT_TRUE(crossesOutlineExcept(s, top, nullptr, nullptr));
    EXPECT_FALSE(crossesOutlineExcept(s, top, right, nullptr));
}

TEST(RoofRecords, RoofHeightIgnoresTheSideAndScalesWithTheSlope)
{
    // The height is the distance to the edge's line times the tangent: 7 with equal slopes, where
    // the tangent 2 is not read, and 7 * 2 = 14 otherwise. The point (130, 0) lies past the edge's
    // end but on its line, so its height is 0, not 30.
    OutlineEdge e = edgeOf(0, 0, 100, 0, 2.0);
    allSlopesEqual = true;
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, 7}, e), 7.0);
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, -7}, e), 7.0);
    EXPECT_DOUBLE_EQ(edgeRoofHeight({130, 0}, e), 0.0);
    allSlopesEqual = false;
    EXPECT_DOUBLE_EQ(edgeRoofHeight({30, 7}, e), 14.0);
}

//----------------------------------------------------------------------------------
// Weighted bisectors
//----------------------------------------------------------------------------------
struct BisectorCase {
    const char *name;
    // Each array holds start x, start y, end x, end y.
    double a[4], b[4];                                 // first and second edge
    double tanA, tanB;
    bool equalSlopes, clockwise, directed;
    bool valid;
    // Compared even where valid is false: the row with two edges running the same way returns
    // false, yet still expects the midline at y = 25.
    double sx, sy, ex, ey;                             // expected start and end
};

TEST(WeightedBisector, Table)
{
    // In the 2 : 1 row the end (-100, 100) is 100 from the first edge's line and 200 from the
    // second's, and 100 * 2 = 200 * 1. The counter-clockwise row has the same line as the first
    // row, run the other way.
    const BisectorCase cases[] = {
        {"clockwise corner", {0, 0, 100, 0}, {100, 0, 100, 100}, 1, 1, true, true, true, true, 100, 0, 0, 100},
        {"weights 2 : 1", {0, 0, 100, 0}, {100, 0, 100, 100}, 2, 1, false, true, true, true, 100, 0, -100, 100},
        {"counter-clockwise outline", {0, 0, 100, 0}, {100, 0, 100, 100}, 1, 1, true, false, true, true, 100, 0, 200, -100},
        {"opposite parallel: midline", {0, 0, 100, 0}, {100, 50, 0, 50}, 1, 1, true, true, false, true, 50, 25, -50, 25},
        {"same direction, equal weights", {0, 0, 100, 0}, {0, 50, 100, 50}, 1, 1, true, true, false, false, 0, 25, 100, 25},
        {"collinear, unequal weights", {0, 0, 100, 0}, {100, 0, 200, 0}, 2, 1, false, true, false, true, 0, 0, 100 + 200, 0},
        {"equal slopes read no slope", {0, 0, 100, 0}, {100, 0, 100, 100}, 7, 3, true, true, true, true, 100, 0, 0, 100},
    };
    for (const BisectorCase &c : cases) {
        SCOPED_TRACE(c.name);
        OutlineEdge first = edgeOf(c.a[0], c.a[1], c.a[2], c.a[3], c.tanA);
        OutlineEdge second = edgeOf(c.b[0], c.b[1], c.b[2], c.b[3], c.tanB);
        // weightedBisector takes these two from globals, not arguments, so each row sets both
        // before the call and nothing carries over from the row before.
        allSlopesEqual = c.equalSlopes;
        outlineClockwise = c.clockwise;
        LineSeg out = {};
        EXPECT_EQ(weightedBisector(first, second, out, c.directed), c.valid);
        expectPoint(out.start, c.sx, c.sy);
        expectPoint(out.end, c.ex, c.ey);
    }
}

TEST(WeightedBisector, PointsOfTheWeightedLineHaveEqualRoofHeights)
{
    OutlineEdge first = edgeOf(0, 0, 100, 0, 2.0), second = edgeOf(100, 0, 100, 100, 1.0);
    allSlopesEqual = false;
    outlineClockwise = true;
    LineSeg out = {};
    ASSERT_TRUE(weightedBisector(first, second, out, true));
    // At t = 0.5 the point is (0, 50), with heights 50 * 2 and 100 * 1. At t = 2 it lies beyond
    // the segment's end, at (-300, 200), and both heights are 400: the property belongs to the
    // whole line.
    for (double t : {0.1, 0.5, 2.0}) {
        Point2 p = {out.start.x + t * (out.end.x - out.start.x), out.start.y + t * (out.end.y - out.start.y)};
        EXPECT_NEAR(edgeRoofHeight(p, first), edgeRoofHeight(p, second), 1e-9);
    }
}

TEST(WeightedBisector, CoefficientFormMatchesTheKernelBitForBit)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-500, 500);
    for (int i = 0; i < 2000; i++) {
        LineSeg s = {}, t = {};
        s.start = {u(rng), u(rng)};
        s.end = {u(rng), u(rng)};
        t.start = {u(rng), u(rng)};
        // Every seventh pair gets the same direction, up to the rounding of the sums, so that both
        // forms must also agree on which lines count as parallel.
        t.end = i % 7 == 0 ? Point2{t.start.x + (s.end.x - s.start.x), t.start.y + (s.end.y - s.start.y)} : Point2{u(rng), u(rng)};
        bool r1 = intersectSegments(s, t, false);
        Point2 p;
        bool parallel;
        bool r2 = intersectCoef(s, coefOf(s), coefOf(t), p, parallel);
        // intersectSegments leaves its flag and point in the globals linesParallel and
        // intersectionPoint, while intersectCoef hands them back through its arguments.
        ASSERT_EQ(r1, r2);
        ASSERT_EQ(linesParallel, parallel);
        ASSERT_TRUE(pointsEqual(intersectionPoint, p));
    }
}

//----------------------------------------------------------------------------------
// Event search
//----------------------------------------------------------------------------------
TEST(EventSearch, SquareAndRectangleMeetAtFifty)
{
    struct {
        std::vector<Point2> pts;
        bool equalSlopes;
    } cases[] = {
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true},
        {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true},
        {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, false}, // every tan 1: the same heights
    };
    for (auto &c : cases) {
        ItemList L;
        workList(L, c.pts);
        allSlopesEqual = c.equalSlopes;
        outlineClockwise = true;
        fpTrapsArm();
        double best = findNextEvent(L);
        fpTrapsDisarm();
        // The bisectors at the two ends of a side 100 long meet 50 in from it, so the rectangle's
        // length of 200 makes no difference.
        EXPECT_NEAR(best, 50.0, 1e-9);
        listClear(L);
    }
}

TEST(EventSearch, CornerOfTheSquareReachesTheCentre)
{
    ItemList L;
    workList(L, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    outlineClockwise = true;
    findNextEvent(L);                                  // leaves the bisector references set...
    OutlineEdge *top = listHeadAs<OutlineEdge>(L), *right = nextAs(top), *bottom = nextAs(right), *left = nextAs(bottom);
    ItemList bis;                                      // ...but stale: build them again here
    listInit(bis, ridgeItemSize, bisectorListTag);
    // One bisector for each corner; the wrapping successor pairs left with top, which closes the
    // ring.
    for (OutlineEdge *e = top; e != nullptr; e = nextAs(e)) listAppend(bis, asItem(makeCornerBisector(*e, *listNextAs(L, e))), false);
    // Forgets the pair cached by the search above, so that eventHeight works from the bisectors
    // just built.
    cachedNext = cachedTarget = nullptr;
    // The event is at the centre (50, 50), which is 50 from each of the three edges.
    EXPECT_NEAR(eventHeight(bottom, top, right), 50.0, 1e-9);
    EXPECT_NEAR(eventHeight(left, top, right), 50.0, 1e-9); // on the bisectors: the tolerance lets it pass
    EXPECT_TRUE(insideWedge({50, 50}, *top, BothSides));
    EXPECT_FALSE(insideWedge({50, -1}, *top, BothSides));   // outside, above the top edge
    listClear(bis);
    listClear(L);
}

TEST(EventSearch, TargetAsEdgeOrNextGivesNoEventAndKeepsTheCache)
{
    ItemList L;
    workList(L, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    outlineClockwise = true;
    OutlineEdge *top = listHeadAs<OutlineEdge>(L), *right = nextAs(top);
    // A stand-alone edge that is not in L, so any write to the cache shows, a reset to null
    // included. No bisectors are built in this test either: eventHeight has to answer before it
    // needs them.
    OutlineEdge sentinel = {};
    cachedNext = &sentinel;
    cachedTarget = &sentinel;
    EXPECT_EQ(eventHeight(top, top, right), noEvent);
    EXPECT_EQ(eventHeight(right, top, right), noEvent);
    EXPECT_EQ(cachedNext, &sentinel);
    EXPECT_EQ(cachedTarget, &sentinel);
    listClear(L);
}

TEST(EventSearch, ParallelSameDirectionGivesNoCandidateEvenFromTheCache)
{
    // Three edges running the same way: no pair has a bisector, so nothing qualifies.
    ItemList L;
    listInit(L, outlineItemSize, workListTag);
    for (double y : {0.0, 10.0, 20.0}) {
        OutlineEdge e = edgeOf(0, y, 100, y);
        listAppend(L, asItem(&e), true);
    }
    // Equal slopes matter here: two parallel edges running the same way with unequal slopes can
    // still have a bisector, as the collinear row of the table shows.
    allSlopesEqual = true;
    outlineClockwise = true;
    EXPECT_EQ(findNextEvent(L), static_cast<double>(noCandidate));
    listClear(L);
}

TEST(EventSearch, NearlyParallelBisectorsGiveNoEvent)
{
    LineSeg a = {}, b = {};
    a.start = {0, 0};
    a.end = {1e-5, 0};                                 // tiny directions, 1e-3 radians apart
    b.start = {0, 5};
    b.end = {1e-5, 5 + 1e-8};
    Point2 r;
    ASSERT_TRUE(bisectorCrossing(a, b, r));            // crossing lines: found, though the raw det is 1e-13
    // The second line is y = 5 + x / 1000, which reaches y = 0 at x = -5000. Rounding 5 + 1e-8 to
    // double alone can shift that x by about 2e-4, hence the wider tolerance for x.
    EXPECT_NEAR(r.x, -5000.0, 1e-3);
    EXPECT_NEAR(r.y, 0.0, 1e-9);
    b.end = {1e-5, 5};                                 // parallel: no event, no point on a's line
    EXPECT_FALSE(bisectorCrossing(a, b, r));
    b.end = b.start;                                   // no direction at all
    EXPECT_FALSE(bisectorCrossing(a, b, r));
}
