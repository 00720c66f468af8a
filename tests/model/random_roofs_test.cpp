// random_roofs_test.cpp: the model's self-checks as the oracle on thousands of seeded random
// outlines of every family, equal slopes and weighted, in both orientations: every complete
// solve must give a model whose checks hold (a weighted roof has no other judge here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "model_harness.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
namespace og = outline_gen;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int runsPerFamily = 200;                     // the sanitizers make each solve slow
#else
constexpr int runsPerFamily = 2000;
#endif

enum Family { Star, Convex, Rectilinear, Collinear, Comb, Regular };
enum Weights { Equal, Weighted, MixedOnLines, WithGables };

struct FamilyRun {
    const char *name;
    Family family;
    Weights weights;
    int allowedFaults;                                 // roofs of today's solver the checks refuse, per thousand (at least one when not 0)
};

og::Pts outlineOf(Family f, std::mt19937_64 &rng)
{
    std::uniform_int_distribution<int> corners(3, 24);
    switch (f) {
    case Star: return og::randomStar(rng, corners(rng));
    case Convex: return og::randomConvex(rng, corners(rng));
    case Rectilinear: return og::randomRectilinear(rng, 1 + static_cast<int>(rng() % 6));
    case Collinear: return og::randomCollinear(rng, 3 + static_cast<int>(rng() % 10), 32.0);
    case Comb: return og::randomComb(rng, 1 + static_cast<int>(rng() % 5));
    case Regular: return static_cast<int>(rng() % 2) ? og::regularPolygon(corners(rng)) : og::starPolygon(2 * (2 + static_cast<int>(rng() % 8)));
    }
    return {};
}

// The corner at i goes straight on (exactly: the generators put such corners on a grid).
bool straightCorner(const og::Pts &p, size_t i)
{
    const Point2 &a = p[(i + p.size() - 1) % p.size()], &b = p[i], &c = p[(i + 1) % p.size()];
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) == 0.0;
}

// Slopes from a few roofers' pitches, so that equal slopes still meet, or from anywhere
// between 15 and 75 degrees. Weighted: edges that continue one line keep its slope;
// MixedOnLines gives them slopes of their own.
std::vector<double> slopesFor(const og::Pts &pts, Weights w, std::mt19937_64 &rng)
{
    if (w == Equal) return {};
    static const double pitches[] = {25, 30, 35, 40, 45, 50, 60};
    std::uniform_real_distribution<double> any(15.0, 75.0);
    bool fromPitches = rng() % 2 == 0;
    std::vector<double> s;
    for (size_t i = 0; i < pts.size(); i++) s.push_back(fromPitches ? pitches[rng() % 7] : any(rng));
    if (w == WithGables) {                             // a random share of the edges are gable ends
        double share = std::uniform_real_distribution<double>(0.1, 0.6)(rng);
        for (size_t i = 0; i < pts.size(); i++)
            if (std::uniform_real_distribution<double>(0.0, 1.0)(rng) < share) s[i] = 90.0;
    }
    if (w == Weighted || w == WithGables)
        for (size_t pass = 0; pass < 2; pass++)        // twice: a line may run on across corner 0
            for (size_t i = 0; i < pts.size(); i++)
                if (straightCorner(pts, i)) s[i] = s[(i + pts.size() - 1) % pts.size()];
    return s;
}

// An outline the generators may give with all its corners on one line, or with fewer than
// three: no roof to judge.
bool hasArea(const og::Pts &p)
{
    double a2 = 0.0;
    for (size_t i = 0; i < p.size(); i++) a2 += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return p.size() >= 3 && a2 != 0.0;
}

// The outline generators that snap corners to a grid may make an outline cross itself.
bool simpleOutline(const og::Pts &p)
{
    size_t n = p.size();
    auto side = [](Point2 a, Point2 b, Point2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 2; j < n; j++) {
            if (i == 0 && j == n - 1) continue;
            Point2 a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
            double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
            if (d1 == 0 && d2 == 0) {                  // on one line: do they overlap?
                bool apart = std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
                             std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y);
                if (!apart) return false;
                continue;
            }
            if (((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0))) return false;
        }
    return true;
}

class RandomRoofs : public ::testing::TestWithParam<FamilyRun> {};

TEST_P(RandomRoofs, SelfChecksHold)
{
    const FamilyRun &run = GetParam();
    std::mt19937_64 rng(1000 + 17 * run.family + run.weights);
    int complete = 0, failed = 0, notComplete = 0;
    double worstHeight = 0.0, worstArea = 0.0;
    for (int i = 0; i < runsPerFamily; i++) {
        og::Pts pts = outlineOf(run.family, rng);
        if (rng() % 2) pts = og::reversed(pts);
        if (!hasArea(pts) || !simpleOutline(pts)) continue;
        std::vector<double> slopes = slopesFor(pts, run.weights, rng);
        if (!solve(pts, slopes)) {
            // Refused: every edge a gable, or a part of the building walled in with no roof
            // plane to reach it. A solve that sticks is a fault like a model that fails.
            notComplete++;
            if (lastOutcome == SolveRefused) continue;
            if (++failed <= 8) std::printf("%s run %d: the solve stuck\n", run.name, i);
            continue;
        }
        complete++;
        bool ok = buildModel();
        worstHeight = std::max(worstHeight, std::max(roofModel.checks.heightGap, roofModel.checks.ridgeGap) / roofModel.size);
        worstArea = std::max(worstArea, roofModel.checks.areaGap / (roofModel.size * roofModel.size));
        if (ok) continue;
        if (++failed <= 8) {
            std::string text = "outline";
            char buf[80];
            for (size_t k = 0; k < pts.size(); k++) {
                std::snprintf(buf, sizeof buf, " %.17g %.17g %g", pts[k].x, pts[k].y, slopes.empty() ? 45.0 : slopes[k]);
                text += buf;
            }
            std::printf("%s run %d refused: %s\n%s\n", run.name, i, roofModel.message.c_str(), text.c_str());
        }
    }
    std::printf("%s: %d complete of %d (%d not complete), %d failed; worst height gap %.3g, area gap %.3g of the size\n", run.name, complete, runsPerFamily, notComplete, failed,
                worstHeight, worstArea);
    int allowed = run.allowedFaults == 0 ? 0 : std::max(1, run.allowedFaults * complete / 1000);
    EXPECT_LE(failed, allowed) << "more faulty roofs than the solver is known to make";
    EXPECT_GT(complete, runsPerFamily / 2);
}

// Every family, equal and weighted slopes: no roof the solver calls complete fails a check.
const FamilyRun runs[] = {
    {"star", Star, Equal, 0},          {"star_weighted", Star, Weighted, 0},
    {"convex", Convex, Equal, 0},      {"convex_weighted", Convex, Weighted, 0},
    {"rectilinear", Rectilinear, Equal, 0}, {"rectilinear_weighted", Rectilinear, Weighted, 0},
    {"collinear", Collinear, Equal, 0}, {"collinear_weighted", Collinear, Weighted, 0},
    {"comb", Comb, Equal, 0},          {"comb_weighted", Comb, Weighted, 0},
    {"regular", Regular, Equal, 0},    {"regular_weighted", Regular, Weighted, 0},
};

INSTANTIATE_TEST_SUITE_P(Families, RandomRoofs, ::testing::ValuesIn(runs), [](const auto &info) { return std::string(info.param.name); });

// Collinear neighbours of different slopes: the flatter plane continues over the steeper edge,
// so one face rises from both, at the flatter slope.
const FamilyRun mixedRuns[] = {{"collinear_mixed_slopes", Collinear, MixedOnLines, 0}};
INSTANTIATE_TEST_SUITE_P(MixedSlopesOnOneLine, RandomRoofs, ::testing::ValuesIn(mixedRuns), [](const auto &info) { return std::string(info.param.name); });

// A random share of the edges at 90 degrees, the rest weighted: every roof, steps beside the
// gables at reflex corners and all, solves complete (or is refused: every edge a gable, or a
// part walled in with no plane to reach it) and passes the checks.
const FamilyRun gableRuns[] = {
    {"star_gables", Star, WithGables, 0},       {"convex_gables", Convex, WithGables, 0},
    {"rectilinear_gables", Rectilinear, WithGables, 0}, {"comb_gables", Comb, WithGables, 0},
    {"collinear_gables", Collinear, WithGables, 0},
};
INSTANTIATE_TEST_SUITE_P(Gables, RandomRoofs, ::testing::ValuesIn(gableRuns), [](const auto &info) { return std::string(info.param.name); });

}  // namespace
