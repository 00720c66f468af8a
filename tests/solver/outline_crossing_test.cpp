// outline_crossing_test.cpp: the sweep that finds two edges meeting, against the plain test of
// every pair (outline_gen::isSimple) on seeded outlines that cross themselves and ones that do
// not; the check after a drag (a few edges moved since the last clean check) against a fresh
// sweep and the pair test; and the engine's entry refusing such rings with the two edges named.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "solver/outline_crossing.h"
#include "solver/roof_solve.h"
#include "tests/solver/engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

std::vector<OutlineRecord> recordsOf(const og::Pts &p)
{
    std::vector<OutlineRecord> r;
    for (const Point2 &v : p) r.push_back({v.x, v.y, 45});
    return r;
}

// Whether edges i and j of the closed outline (not neighbours) have a point in common, by the
// signs of the orientations as isSimple takes them (a corner put on an edge's rounded
// midpoint lies on it in double, not always exactly).
bool pairMeets(const og::Pts &p, size_t i, size_t j)
{
    auto at = [&](size_t k) { return p[k % p.size()]; };
    Point2 a = at(i), b = at(i + 1), c = at(j), d = at(j + 1);
    auto orient = [](const Point2 &u, const Point2 &v, const Point2 &w) {
        double x = (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        return (x > 0) - (x < 0);
    };
    auto inBox = [](const Point2 &u, const Point2 &v, const Point2 &w) {
        return std::min(u.x, v.x) <= w.x && w.x <= std::max(u.x, v.x) && std::min(u.y, v.y) <= w.y && w.y <= std::max(u.y, v.y);
    };
    int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && inBox(a, b, c)) || (o2 == 0 && inBox(a, b, d)) || (o3 == 0 && inBox(c, d, a)) || (o4 == 0 && inBox(c, d, b));
}

// The closed outline's edges, as the engine hands them to the check.
std::vector<CrossEdge> edgesOf(const og::Pts &p)
{
    int32_t n = static_cast<int32_t>(p.size());
    std::vector<CrossEdge> e;
    for (int32_t i = 0; i < n; i++) e.push_back({p[static_cast<size_t>(i)], p[static_cast<size_t>((i + 1) % n)], (i + n - 1) % n, (i + 1) % n});
    return e;
}

}  // namespace

// Random outlines of every kind: corners anywhere in a box (mostly crossing), on a coarse grid
// (corners on other edges, overlaps along a line), star-shaped ones (simple) with one corner
// pulled far out (crossing long edges), and simple ones with a corner moved onto a far edge.
TEST(OutlineCrossing, AgreesWithThePairTestOnSeededOutlines)
{
    std::mt19937_64 rng(21);
    int crossing = 0, simple = 0;
    for (int k = 0; k < 3000; k++) {
        og::Pts p;
        int n = 3 + static_cast<int>(rng() % 40);
        switch (k % 4) {
        case 0: {
            std::uniform_real_distribution<double> u(0.0, 100.0);
            for (int i = 0; i < n; i++) p.push_back({u(rng), u(rng)});
            break;
        }
        case 1:
            for (int i = 0; i < n; i++) p.push_back({static_cast<double>(rng() % 6), static_cast<double>(rng() % 6)});
            break;
        case 2:
            p = og::randomStar(rng, n + 3);
            if (rng() % 2 == 0) p[rng() % p.size()] = {300.0 + 900.0 * (static_cast<double>(rng() % 3) - 1.0), 240.0 + 700.0};
            break;
        default: {
            p = og::randomStar(rng, n + 3);
            size_t i = rng() % p.size(), j = (i + 2 + rng() % (p.size() - 3)) % p.size();
            const Point2 &a = p[j], &b = p[(j + 1) % p.size()];
            if (rng() % 2 == 0) p[i] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}; // a corner on a far edge (a midpoint: exact enough)
            break;
        }
        }
        og::Pts q;                                     // repeats dropped, as both tests count them once
        for (const Point2 &v : p)
            if (q.empty() || v.x != q.back().x || v.y != q.back().y) q.push_back(v);
        while (q.size() > 1 && q.front().x == q.back().x && q.front().y == q.back().y) q.pop_back();
        if (q.size() < 3) continue;
        size_t a = 0, b = 0;
        bool crosses = outlineRecordsCross(recordsOf(q), true, a, b);
        ASSERT_EQ(crosses, !og::isSimple(q)) << "outline " << k << " of " << q.size() << " corners";
        if (!crosses) {
            simple++;
            continue;
        }
        crossing++;
        ASSERT_LT(a, b);
        bool neighbours = b == a + 1 || (a == 0 && b == q.size() - 1);
        if (!neighbours) {
            EXPECT_TRUE(pairMeets(q, a, b)) << "outline " << k << ": edges " << a << " and " << b << " named, but they do not meet";
        }
    }
    EXPECT_GT(crossing, 1000);                         // both kinds in numbers
    EXPECT_GT(simple, 500);
}

// A corner dragged about a star, step after step, into every kind of place: a little way (the
// outline stays simple), far out across other edges, onto a far edge, onto the corner after
// next, straight back along its neighbour's line; now and then a second corner with it, or the
// star restored whole. The crossings made by one step stay while the next steps move other
// corners, so a check that trusted edges it had not found clean would miss them. Each step's
// check on the kept scratch must give what a fresh sweep gives (the same pair) and what the
// pair test says.
TEST(OutlineCrossing, TheCheckAfterADragAgreesWithAFreshSweep)
{
    std::mt19937_64 rng(22);
    CrossingScratch kept;
    int crossing = 0, simple = 0;
    for (int outline = 0; outline < 40; outline++) {
        const og::Pts star = og::randomStar(rng, 8 + static_cast<int>(rng() % 60));
        og::Pts p = star;
        size_t n = p.size();
        for (int step = 0; step < 60; step++) {
            int moves = rng() % 4 == 0 ? 2 : 1;
            for (int m = 0; m < moves; m++) {
                size_t i = rng() % n;
                const Point2 &next = p[(i + 1) % n], &far = p[(i + 2 + rng() % (n - 3)) % n], &farNext = p[(i + 3 + rng() % (n - 4)) % n];
                switch (rng() % 6) {
                case 0: p[i] = {p[i].x + static_cast<double>(rng() % 5) - 2.0, p[i].y + static_cast<double>(rng() % 5) - 2.0}; break;
                case 1: p[i] = {300.0 + 800.0 * (static_cast<double>(rng() % 3) - 1.0), 240.0 + 600.0 * (static_cast<double>(rng() % 3) - 1.0)}; break;
                case 2: p[i] = {0.5 * (far.x + farNext.x), 0.5 * (far.y + farNext.y)}; break;
                case 3: p[i] = p[(i + 2) % n]; break;
                case 4: p[i] = {next.x + 0.5 * (next.x - p[(i + 2) % n].x), next.y + 0.5 * (next.y - p[(i + 2) % n].y)}; break; // folds back along the next edge's line
                default: p = star; break;
                }
            }
            std::vector<CrossEdge> edges = edgesOf(p);
            bool repeats = false;                      // both checks take distinct corners only
            for (const CrossEdge &e : edges) repeats = repeats || (e.a.x == e.b.x && e.a.y == e.b.y);
            if (repeats) {
                p = star;
                edges = edgesOf(p);
            }
            int32_t a = -1, b = -1, freshA = -1, freshB = -1;
            CrossingScratch fresh;
            bool crosses = edgesCrossSince(kept, edges, a, b);
            ASSERT_EQ(crosses, edgesCross(fresh, edges, freshA, freshB)) << "outline " << outline << ", step " << step;
            ASSERT_EQ(crosses, !og::isSimple(p)) << "outline " << outline << ", step " << step;
            if (crosses) {
                crossing++;
                EXPECT_EQ(a, freshA);
                EXPECT_EQ(b, freshB);
            } else {
                simple++;
                EXPECT_EQ(kept.lastClean.size(), edges.size()); // kept for the next step
            }
        }
    }
    EXPECT_GT(crossing, 400);                          // both kinds in numbers
    EXPECT_GT(simple, 400);
}

// Drags on a hand-made outline (a 300 by 300 square with a notch down to its corner 4 at
// (150, 150)), each from the clean notch: corner 4 moved, so edges 3 and 4 with it, and the
// pairs of edges that meet there by hand; the pair named must be one of them.
TEST(OutlineCrossing, ADraggedCornerMeetsTheEdgesItReaches)
{
    const og::Pts notch = {{0, 0}, {300, 0}, {300, 300}, {200, 300}, {150, 150}, {100, 300}, {0, 300}};
    using Pair = std::pair<int32_t, int32_t>;
    struct Case {
        const char *name;
        Point2 to;                                     // where corner 4 goes
        std::vector<Pair> meet;                        // every pair that meets; empty: the outline stays simple
    } cases[] = {
        {"a little deeper", {150, 100}, {}},
        {"a spike out above the top", {150, 400}, {}},
        {"onto the bottom edge", {150, 0}, {{0, 3}, {0, 4}}},
        {"through the bottom edge", {150, -50}, {{0, 3}, {0, 4}}},
        {"onto corner 1", {300, 0}, {{0, 3}, {1, 3}, {0, 4}, {1, 4}}},
        {"onto the top, back along edge 5", {50, 300}, {{3, 4}, {4, 5}, {3, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CrossingScratch kept;
        int32_t a = -1, b = -1;
        ASSERT_FALSE(edgesCrossSince(kept, edgesOf(notch), a, b));
        og::Pts p = notch;
        p[4] = c.to;
        bool crosses = edgesCrossSince(kept, edgesOf(p), a, b);
        ASSERT_EQ(crosses, !c.meet.empty());
        if (crosses) {
            EXPECT_NE(std::find(c.meet.begin(), c.meet.end(), Pair(a, b)), c.meet.end()) << "edges " << a << " and " << b << " named";
        }
        CrossingScratch fresh;
        int32_t fa = -1, fb = -1;
        EXPECT_EQ(crosses, edgesCross(fresh, edgesOf(p), fa, fb));
        EXPECT_EQ(Pair(a, b), crosses ? Pair(fa, fb) : Pair(-1, -1));
        if (!crosses) {                                // and back to the notch, from the kept edges
            EXPECT_FALSE(edgesCrossSince(kept, edgesOf(notch), a, b));
        }
    }
}

// The engine's entry refuses rings that meet, a courtyard crossing the outline among them,
// naming two edges that meet (numbered through the rings); touching courtyards are refused as
// well, one inside the other's roof plane is not.
TEST(OutlineCrossing, TheEntryRefusesRingsThatMeet)
{
    const og::Pts square = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    struct Case {
        const char *name;
        std::vector<og::Pts> rings;
        int edgeA, edgeB;                              // -1: not refused
    } cases[] = {
        {"bow tie", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, 0, 2},
        {"courtyard through the outline", {square, {{250, 100}, {350, 100}, {350, 200}, {250, 200}}}, 1, 4},
        {"two courtyards overlapping", {square, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}}, 6, 11},
        {"courtyard touching the outline at a corner", {square, {{300, 300}, {200, 250}, {250, 200}}}, 1, 4},
        {"courtyard well inside", {square, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}}, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RoofRing> rings;
        int first = 0;
        for (const og::Pts &r : c.rings) {
            rings.push_back(ringOf(r, {}, first));
            first += static_cast<int>(r.size());
        }
        RoofSolver solver;
        const SolveResult &r = solveRings(solver, rings);
        if (c.edgeA < 0) {
            EXPECT_EQ(r.outcome, SolveComplete) << r.reason;
            continue;
        }
        EXPECT_EQ(r.outcome, SolveRefused);
        EXPECT_EQ(r.refusal, RefusedCrossing);
        EXPECT_TRUE(r.ridges.empty());
        EXPECT_EQ(r.refusedEdge, c.edgeA) << r.reason;
        EXPECT_EQ(r.refusedOther, c.edgeB) << r.reason;
        std::string named = "edges " + std::to_string(c.edgeA) + " and " + std::to_string(c.edgeB) + " meet";
        EXPECT_NE(r.reason.find(named), std::string::npos) << r.reason;
    }
}
