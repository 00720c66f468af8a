// outline_crossing_test.cpp: the sweep that finds two edges meeting, against the plain test of
// every pair (outline_gen::isSimple) on seeded outlines that cross themselves and ones that do
// not; and the engine's entry refusing such rings with the two edges named.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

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
