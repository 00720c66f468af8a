// gable_limit_test.cpp: a gable end is the limit of the roof as its edge's slope goes to 90
// degrees. On each outline the roof with 89.999 degrees in place of 90 (solved as an ordinary
// steep slope) has our volume within 1e-4 of it, and its ridges away from the gables lie near
// ours: within d = h cot(89.999) / sin(alpha) of them, h the roof's height and alpha the
// smallest angle between a gable edge and its neighbours; nearer the gables than d they may
// differ (the steep planes' thin faces: twice d is left to them at the walls' corners). The
// volumes differ by at most those faces' volume, h cot(89.999) times the walls' area, on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model_harness.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
namespace og = outline_gen;

namespace {

struct Seg2 {
    Point2 a, b;                                       // ends
};

double pointSegDistance(const Point2 &p, const Seg2 &s)
{
    double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

std::vector<Seg2> ridgeList()
{
    std::vector<Seg2> out;
    for (const RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) out.push_back({r->line.start, r->line.end});
    return out;
}

struct Solved {
    bool complete;                                     // solved and modelled with every check held
    double volume, height, wallArea;
    std::vector<Seg2> ridges;
};

Solved solveAndModel(const og::Pts &pts, const std::vector<double> &slopes)
{
    Solved s = {};
    if (!solve(pts, slopes)) return s;
    s.ridges = ridgeList();
    if (!buildRoofModel()) return s;
    s.complete = true;
    s.volume = roofModel.figures.volume;
    s.height = roofModel.figures.height;
    s.wallArea = roofModel.figures.wallArea;
    return s;
}

// The smallest sine of the angle a gable edge makes with a neighbour.
double smallestGableSine(const og::Pts &p, const std::vector<double> &slopes)
{
    size_t n = p.size();
    double worst = 1.0;
    for (size_t i = 0; i < n; i++) {
        if (slopes[i] != 90.0) continue;
        for (size_t k : {(i + n - 1) % n, (i + 1) % n}) {
            size_t j = k == (i + 1) % n ? i : k;       // the corner between edges j and j + 1
            const Point2 &a = p[j], &b = p[(j + 1) % n], &c = p[(j + 2) % n];
            double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
            double sine = std::fabs(ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy));
            if (sine > 1e-9) worst = std::min(worst, sine); // a straight corner carries no wall beside it
        }
    }
    return worst;
}

// Compares the limit: returns false (with a message) when the steep roof strays from ours.
::testing::AssertionResult limitHolds(const og::Pts &pts, const std::vector<double> &slopes, bool &compared)
{
    compared = false;
    Solved ours = solveAndModel(pts, slopes);
    std::vector<double> steep = slopes;
    for (double &s : steep)
        if (s == 90.0) s = 89.999;
    Solved near = solveAndModel(pts, steep);
    if (!ours.complete || !near.complete) return ::testing::AssertionSuccess();
    compared = true;
    double size = roofModel.size;
    double cot = 1.0 / std::tan(89.999 * M_PI / 180.0);
    // The steep planes' thin faces beside the walls hold at most h cot times the walls' area.
    double sliver = ours.height * cot * ours.wallArea;
    if (std::fabs(near.volume - ours.volume) > 1e-4 * std::max(ours.volume, 1.0) + sliver)
        return ::testing::AssertionFailure() << "volume " << near.volume << " at 89.999 against " << ours.volume << " (slivers " << sliver << ")";
    double d = ours.height * cot / smallestGableSine(pts, slopes);
    double slack = d + 1e-9 * size;
    double beside = 2.0 * d;                           // the steep roof's own hips at the walls' corners lie within this
    std::vector<Seg2> gables;
    for (size_t i = 0; i < pts.size(); i++)
        if (slopes[i] == 90.0) gables.push_back({pts[i], pts[(i + 1) % pts.size()]});
    for (const Seg2 &r : near.ridges)
        for (int k = 0; k <= 20; k++) {
            Point2 p = {r.a.x + (r.b.x - r.a.x) * k / 20.0, r.a.y + (r.b.y - r.a.y) * k / 20.0};
            double toGable = 1e300;
            for (const Seg2 &g : gables) toGable = std::min(toGable, pointSegDistance(p, g));
            if (toGable <= beside) continue;
            double toOurs = 1e300;
            for (const Seg2 &o : ours.ridges) toOurs = std::min(toOurs, pointSegDistance(p, o));
            if (toOurs > slack) return ::testing::AssertionFailure() << "the steep roof's ridge at (" << p.x << ", " << p.y << ") lies " << toOurs << " from ours (d " << d << ")";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(GableLimit, HandFixturesAreTheLimitOfSteepSlopes)
{
    const og::Pts rect = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    const og::Pts ell = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
    const std::vector<std::pair<og::Pts, std::vector<double>>> cases = {
        {rect, {45, 90, 45, 90}}, {rect, {90, 45, 90, 45}}, {rect, {45, 90, 90, 90}},
        {ell, {45, 90, 45, 45, 90, 45}}, {rect, {45, 90, 60, 45}}, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {45, 90, 45, 45}},
    };
    for (const auto &c : cases) {
        bool compared = false;
        EXPECT_TRUE(limitHolds(c.first, c.second, compared));
        EXPECT_TRUE(compared);
    }
}

TEST(GableLimit, RandomOutlinesWithGablesAreTheLimitOfSteepSlopes)
{
    std::mt19937_64 rng(90);
#if defined(__SANITIZE_ADDRESS__)
    const int runs = 100;
#else
    const int runs = 600;
#endif
    int compared = 0;
    for (int i = 0; i < runs; i++) {
        og::Pts pts = i % 2 ? og::randomConvex(rng, 3 + static_cast<int>(rng() % 10)) : og::randomRectilinear(rng, 1 + static_cast<int>(rng() % 4));
        std::vector<double> slopes;
        std::uniform_real_distribution<double> any(20.0, 60.0);
        for (size_t k = 0; k < pts.size(); k++) slopes.push_back(rng() % 3 == 0 ? 90.0 : any(rng));
        bool done = false;
        EXPECT_TRUE(limitHolds(pts, slopes, done)) << "run " << i;
        compared += done;
    }
    std::printf("%d of %d outlines compared\n", compared, runs);
    EXPECT_GT(compared, runs / 4);
}
