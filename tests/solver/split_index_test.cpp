// split_index_test.cpp: the grid that finds split candidates. Its own answers first: a question
// must meet every region that its path truly meets (judged by a separating-axis test on the
// exact hulls), on random regions and on a table of small cases at the grid's cell borders,
// its edges and beyond it; regions entered after the packing are met too, regions that ended
// before the question are passed over, a question that goes on meets nothing twice, and the
// packed build lists in each cell what entering the regions one by one lists. Then
// the engine with it: outlines where a reflex corner's split lies far along its path, many
// windows later, or on an edge an earlier event made, each solved by the queue with every
// split list checked against the full test of every edge, and its roof against the full
// search's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "engine_harness.h"
#include "foundation/fp_env.h"
#include "solver/split_index.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

// The convex hulls of a and b overlap (touching counts): no direction between two of their
// points, nor its normal, separates them.
bool hullsMeet(const std::vector<Point2> &a, const std::vector<Point2> &b)
{
    std::vector<Point2> axes;
    for (const std::vector<Point2> *s : {&a, &b})
        for (size_t i = 0; i < s->size(); i++)
            for (size_t j = i + 1; j < s->size(); j++) {
                Point2 d = {(*s)[j].x - (*s)[i].x, (*s)[j].y - (*s)[i].y};
                axes.push_back(d);
                axes.push_back({-d.y, d.x});
            }
    axes.push_back({1, 0});
    axes.push_back({0, 1});
    for (const Point2 &ax : axes) {
        double alo = 1e300, ahi = -1e300, blo = 1e300, bhi = -1e300;
        for (const Point2 &p : a) {
            alo = std::min(alo, p.x * ax.x + p.y * ax.y);
            ahi = std::max(ahi, p.x * ax.x + p.y * ax.y);
        }
        for (const Point2 &p : b) {
            blo = std::min(blo, p.x * ax.x + p.y * ax.y);
            bhi = std::max(bhi, p.x * ax.x + p.y * ax.y);
        }
        if (ahi < blo || bhi < alo) return false;
    }
    return true;
}

bool foundOf(const SplitIndex &ix, int32_t id) { return std::find(ix.found.begin(), ix.found.end(), id) != ix.found.end(); }

}  // namespace

TEST(SplitIndex, AQuestionMeetsEveryRegionItsPathMeets)
{
    std::mt19937_64 rng(22);
    std::uniform_real_distribution<double> u(-20.0, 120.0), d(-15.0, 15.0);
    for (int round = 0; round < 40; round++) {
        SplitIndex ix;
        size_t items = 1 + rng() % 400;
        splitIndexLayout(ix, 0.0, 0.0, 100.0, 60.0 + static_cast<double>(rng() % 40), items);
        std::vector<std::vector<Point2>> regions;
        ix.bulk.clear();
        for (int32_t id = 0; id < 60; id++) {          // quadrilaterals, segments and points, some outside the grid
            Point2 a = {u(rng), u(rng)};
            int count = 1 + static_cast<int>(rng() % 4);
            std::vector<Point2> pts = {a};
            for (int k = 1; k < count; k++) pts.push_back({a.x + d(rng), a.y + d(rng)});
            SplitRegion r = {};
            for (int k = 0; k < count; k++) r.pts[k] = pts[static_cast<size_t>(k)];
            r.count = count;
            r.id = id;
            r.end = 1.0;
            ix.bulk.push_back(r);
            regions.push_back(pts);
        }
        splitIndexBuild(ix, ix.edges, 0.0);
        for (int q = 0; q < 40; q++) {
            Point2 a = {u(rng), u(rng)};
            std::vector<Point2> path = {a, {a.x + 3.0 * d(rng), a.y + 3.0 * d(rng)}};
            splitIndexQuery(ix, ix.edges, path.data(), 2, 0.0, 0.0, 60);
            for (int32_t id = 0; id < 60; id++) {
                if (hullsMeet(path, regions[static_cast<size_t>(id)])) {
                    EXPECT_TRUE(foundOf(ix, id)) << "round " << round << ", question " << q << ": region " << id << " missed";
                }
            }
            std::vector<int32_t> sorted = ix.found;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a region met twice";
        }
    }
}

TEST(SplitIndex, SmallCasesAtCellBordersAndBeyondTheGrid)
{
    struct Case {
        const char *name;
        std::vector<Point2> region;                    // an edge's region (1 to 4 corners)
        std::vector<Point2> path;                      // a corner's path
        double margin;
        bool met;                                      // the question must meet it (true) or must not (false)
    };
    // A 10 x 10 grid of cells of 10 units over (0, 0)-(100, 100), about 100 items.
    const std::vector<Case> cases = {
        {"a path along a cell's border meets a region on the far side", {{20, 21}, {29, 21}, {29, 29}}, {{10, 20}, {30, 20}}, 1.5, true},
        {"a region touching a path at one corner", {{50, 50}, {60, 40}, {70, 50}}, {{50, 50}, {40, 60}}, 0.0, true},
        {"a thin diagonal edge met in the middle of its length", {{0, 0}, {100, 100}}, {{55, 40}, {45, 60}}, 0.0, true},
        {"a thin diagonal edge is not met in the far corner cell", {{0, 0}, {100, 100}}, {{90, 10}, {92, 8}}, 0.0, false},
        {"within the margin of a region, in the next cell", {{30, 30}, {39.9, 30}}, {{40.05, 30}, {45, 30}}, 0.2, true},
        {"beyond the margin of a region, two cells on", {{30, 30}, {39.9, 30}}, {{55, 30}, {58, 30}}, 0.2, false},
        {"a region beyond the grid meets a path beyond it", {{150, 50}, {160, 55}}, {{155, 40}, {155, 60}}, 0.0, true},
        {"a region far below the grid meets a path crossing the whole grid", {{50, -1e6}, {51, -1e6}}, {{50.5, -2e6}, {50.5, 50}}, 0.0, true},
        {"a corner that runs a huge way still meets a region on its way", {{40, 40}, {60, 40}, {60, 45}}, {{50, 0}, {50, 1e300}}, 0.0, true},
        {"a point region on a cell's corner", {{30, 30}}, {{29, 31}, {31, 29}}, 0.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SplitIndex ix;
        splitIndexLayout(ix, 0.0, 0.0, 100.0, 100.0, 100);
        ASSERT_NEAR(ix.cell, 10.0, 1e-9);
        splitIndexInsert(ix, ix.edges, 7, c.region.data(), static_cast<int>(c.region.size()), c.margin, 1.0);
        splitIndexQuery(ix, ix.edges, c.path.data(), 2, c.margin, 0.0, 8);
        EXPECT_EQ(foundOf(ix, 7), c.met);
    }
}

TEST(SplitIndex, EntriesAfterThePackingAndEndsAndQuestionsThatGoOn)
{
    SplitIndex ix;
    splitIndexLayout(ix, 0.0, 0.0, 100.0, 100.0, 100);
    ix.bulk.clear();
    ix.bulk.push_back({{{10, 10}, {20, 10}, {20, 12}, {10, 12}}, 4, 1, 5.0});
    ix.bulk.push_back({{{10, 15}, {20, 15}}, 2, 2, 0.5});  // a region that ended early
    splitIndexBuild(ix, ix.edges, 0.0);
    const Point2 later[2] = {{12, 14}, {18, 14}};
    splitIndexInsert(ix, ix.edges, 3, later, 2, 0.0, 5.0); // an edge changed after the window began
    const Point2 path[2] = {{15, 5}, {15, 20}};
    splitIndexQuery(ix, ix.edges, path, 2, 0.0, 0.0, 4);
    EXPECT_TRUE(foundOf(ix, 1) && foundOf(ix, 2) && foundOf(ix, 3)) << "all three from the start of the sweep";
    splitIndexQuery(ix, ix.edges, path, 2, 0.0, 1.0, 4);
    EXPECT_TRUE(foundOf(ix, 1) && foundOf(ix, 3)) << "the packed and the later entry from sweep 1";
    EXPECT_FALSE(foundOf(ix, 2)) << "the region that ended at 0.5 is passed over at sweep 1";
    const Point2 on[2] = {{15, 20}, {15, 30}};
    splitIndexQuery(ix, ix.edges, on, 2, 0.0, 1.0, 4, true);
    EXPECT_TRUE(ix.found.empty()) << "going on along the path meets nothing it met already";
    splitIndexLayout(ix, 0.0, 0.0, 100.0, 100.0, 100);
    splitIndexQuery(ix, ix.edges, path, 2, 0.0, 0.0, 4);
    EXPECT_TRUE(ix.found.empty()) << "a new layout holds nothing";
}

// The packed build against entering the same regions one by one: each cell must list the same
// items with the same ends, in the order the regions came, and a second build into the same
// index with fewer and other regions must leave nothing of the first.
TEST(SplitIndex, ThePackedBuildListsWhatEnteringOneByOneLists)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-10.0, 110.0), d(-30.0, 30.0), e(0.0, 4.0);
    SplitIndex ix;
    for (int round = 0; round < 6; round++) {
        splitIndexLayout(ix, 0.0, 0.0, 100.0, 100.0, 64 + rng() % 200);
        ix.bulk.clear();
        int regions = round % 2 == 0 ? 300 : 40;       // the scratch of a large build, then a small one
        for (int32_t id = 0; id < regions; id++) {
            SplitRegion r = {};
            r.count = 1 + static_cast<int>(rng() % 4);
            r.pts[0] = {u(rng), u(rng)};
            for (int k = 1; k < r.count; k++) r.pts[k] = {r.pts[0].x + d(rng), r.pts[0].y + d(rng)};
            r.id = id * 3 + 1;
            r.end = e(rng);
            ix.bulk.push_back(r);
        }
        const double margin = 0.25;
        splitIndexBuild(ix, ix.edges, margin);
        for (const SplitRegion &r : ix.bulk) splitIndexInsert(ix, ix.reflex, r.id, r.pts, r.count, margin, r.end);
        size_t cells = static_cast<size_t>(ix.nx) * static_cast<size_t>(ix.ny);
        ASSERT_EQ(ix.edges.packedStart.size(), cells + 1);
        for (size_t c = 0; c < cells; c++) {
            std::vector<std::pair<int32_t, float>> one;  // the linked list runs newest first
            for (int32_t k = ix.reflex.head[c]; k >= 0; k = ix.reflex.entries[static_cast<size_t>(k)].next)
                one.push_back({ix.reflex.entries[static_cast<size_t>(k)].id, ix.reflex.entries[static_cast<size_t>(k)].end});
            std::reverse(one.begin(), one.end());
            std::vector<std::pair<int32_t, float>> packed;
            for (int32_t k = ix.edges.packedStart[c]; k < ix.edges.packedStart[c + 1]; k++)
                packed.push_back({ix.edges.packed[static_cast<size_t>(k)], ix.edges.packedEnd[static_cast<size_t>(k)]});
            ASSERT_EQ(packed, one) << "round " << round << ", cell " << c;
        }
        splitIndexClear(ix, ix.reflex);
    }
}

// Outlines where the index has to carry a split a long way: the queue with every split list
// checked against the full test of every edge must find the full search's roof.
TEST(SplitIndex, TheEngineFindsTheFullSearchesRoofWhereSplitsLieFar)
{
    struct Case {
        const char *name;
        og::Pts pts;
        std::vector<double> slopes;
    };
    // A long side of many short teeth (small cells, short windows) opposite a deep V notch
    // whose reflex corner reaches the far side only after many windows.
    og::Pts teethAndNotch;
    for (int i = 0; i < 100; i++) {
        teethAndNotch.push_back({i * 10.0, 0.0});
        teethAndNotch.push_back({i * 10.0 + 5.0, 3.0});
    }
    teethAndNotch.push_back({1000.0, 0.0});
    teethAndNotch.push_back({1000.0, 400.0});
    teethAndNotch.push_back({510.0, 400.0});
    teethAndNotch.push_back({500.0, 300.0});
    teethAndNotch.push_back({490.0, 400.0});
    teethAndNotch.push_back({0.0, 400.0});
    // A plus sign whose four reflex corners meet at its centre, drawn with fine steps on its arms.
    og::Pts plus;
    auto arm = [&](Point2 a, Point2 b) {
        for (int k = 0; k < 25; k++) plus.push_back({a.x + (b.x - a.x) * k / 25, a.y + (b.y - a.y) * k / 25});
    };
    const Point2 cross[12] = {{100, 0}, {200, 0}, {200, 100}, {300, 100}, {300, 200}, {200, 200},
                              {200, 300}, {100, 300}, {100, 200}, {0, 200}, {0, 100}, {100, 100}};
    for (int i = 0; i < 12; i++) arm(cross[i], cross[(i + 1) % 12]);
    std::mt19937_64 rng(9);
    std::vector<Case> cases = {
        {"a deep notch opposite many teeth", teethAndNotch, {}},
        {"a deep notch opposite many teeth, weighted", teethAndNotch, og::randomSlopes(rng, teethAndNotch.size())},
        {"a plus sign of fine steps", og::dropStraightCorners(plus), {}},
        {"a spiky star of 300 corners", og::randomSpikyStar(rng, 300), {}},
        {"a random star of 600 corners", og::randomStar(rng, 600), {}},
        {"a comb of 100 teeth", og::randomComb(rng, 100), {}},
    };
    fpTrapsArm();
    SolveOptions check;
    check.queueScanCheck = true;
    check.splitIndexFrom = 0;                          // the index at every size
    for (const Case &c : cases)
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", reversed" : ""));
            og::Pts p = reversed ? og::reversed(c.pts) : c.pts;
            std::vector<double> s = c.slopes;
            if (reversed) std::reverse(s.begin(), s.end());
            if (reversed && !s.empty()) std::rotate(s.begin(), s.begin() + 1, s.end()); // each slope stays with its edge
            std::vector<RoofRing> rings = {ringOf(p, s)};
            SolveOutcome oq, of;
            std::vector<Seg> queued = engineSolve(rings, FinderQueue, &oq, check);
            EXPECT_GT(engineResult().stats.queueScanChecks, 0);
            EXPECT_EQ(engineResult().stats.queueScanMismatches, 0) << "of " << engineResult().stats.queueScanChecks << " scans";
            std::vector<Seg> full = engineSolve(rings, FinderFullSearch, &of);
            EXPECT_EQ(oq, SolveComplete);
            EXPECT_EQ(oq, of);
            EXPECT_LT(segSetDistance(queued, full) / ringsSizeOf(rings), 1e-9);
        }
    fpTrapsDisarm();
}
