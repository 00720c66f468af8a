// gable_limit_test.cpp: a gable end is the limit of the roof as its edge's slope goes to 90
// degrees. On each outline the roof with 89.999 degrees in place of 90 (solved as an ordinary
// steep slope) has our volume within 1e-4 of it, and its ridges farther than d = h cot(89.999) /
// sin(alpha) from every gable edge lie within d of ours, h the roof's height and alpha the
// smallest angle between a gable edge and its neighbours. Three allowances on top, each needed:
// where two gables meet, the steep planes' own short line from their corner reaches up to 2 d
// from both (h cot / sin(beta / 2) at a corner of angle beta); the lines of the roof on a step's
// outer side run on past it by up to h cot / sin(theta), theta the angle they meet it at, which
// no d of the outline bounds; and on random outlines whose walls
// are large beside their roof (thin sheds, triangles with two gables) the steep planes cut a
// wedge off each wall, of volume up to h cot / 2 times its area, which exceeds 1e-4 of the
// roof's: there the volumes may differ by h cot times the walls' area more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "model_harness.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
namespace og = outline_gen;

namespace {

struct Seg2 {
    Point2 a, b;                                       // ends
    bool step;                                         // a step: the gable's wall inside the building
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
    for (const RoofRidge &r : roofRidges) out.push_back({r.start, r.end, r.wallEdge >= 0});
    return out;
}

struct Solved {
    bool complete;                                     // solved and modelled with every check held
    bool refused;                                      // the solve refused the outline (walls all round a part)
    double volume, height, wallArea;
    std::vector<Seg2> ridges;
};

// The ridges of the roof now in the lists, and its model's figures when every check holds.
Solved modelled(Solved s)
{
    s.ridges = ridgeList();
    if (!buildModel()) return s;
    s.complete = true;
    s.volume = roofModel.figures.volume;
    s.height = roofModel.figures.height;
    s.wallArea = roofModel.figures.wallArea;
    return s;
}

Solved solveAndModel(const og::Pts &pts, const std::vector<double> &slopes)
{
    Solved s = {};
    if (!solve(pts, slopes)) {
        s.refused = lastOutcome == SolveRefused;
        return s;
    }
    return modelled(s);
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

// Our roof from ridges drawn by hand: the model's figures, the hand's lines.
Solved modelByHand(const og::Pts &pts, const std::vector<double> &slopes, const std::vector<HandRidge> &lines)
{
    setRoofByHand(pts, slopes, lines);
    return modelled({});
}

// The smallest sine of the angle between one of our steps and a line of ours that ends on it.
double smallestStepSine(const std::vector<Seg2> &lines, double size)
{
    double worst = 1.0;
    for (const Seg2 &s : lines) {
        if (!s.step) continue;
        for (const Seg2 &r : lines) {
            if (&r == &s) continue;
            if (pointSegDistance(r.a, s) > 1e-9 * size && pointSegDistance(r.b, s) > 1e-9 * size) continue;
            double ux = s.b.x - s.a.x, uy = s.b.y - s.a.y, vx = r.b.x - r.a.x, vy = r.b.y - r.a.y;
            double sine = std::fabs(ux * vy - uy * vx) / (std::hypot(ux, uy) * std::hypot(vx, vy));
            if (sine > 1e-9) worst = std::min(worst, sine); // a step running on in another piece
        }
    }
    return worst;
}

int refusedInLimit = 0;                                // refused outlines whose steep roof rose without end

// Compares the limit: returns false (with a message) when the steep roof strays from ours.
// wedges: the volumes may differ by the wedges the steep planes cut off the walls too. compared
// stays false when ours is refused or the steep roof's solve fails.
::testing::AssertionResult steepRoofNear(const Solved &ours, const og::Pts &pts, const std::vector<double> &slopes, bool wedges, bool &compared)
{
    compared = false;
    std::vector<double> steep = slopes;
    for (double &s : steep)
        if (s == 90.0) s = 89.999;
    Solved near = solveAndModel(pts, steep);
    // A part walled in with no roof plane to reach it rises without end in the limit: the solve
    // refuses it, and the steep roof there stands far above any roof of the outline's size.
    if (ours.refused) {
        if (near.complete && near.height > 100.0 * roofModel.size) {
            refusedInLimit++;
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "refused, but the steep roof rises only to " << near.height;
    }
    if (!ours.complete) return ::testing::AssertionFailure() << "our roof is not complete: " << roofModel.message;
    if (!near.complete) return ::testing::AssertionSuccess(); // not compared: the steep roof's solve failed
    compared = true;
    double cot = 1.0 / std::tan(89.999 * M_PI / 180.0);
    // The steep planes' thin faces beside the walls hold at most h cot times the walls' area.
    double sliver = wedges ? ours.height * cot * ours.wallArea : 0.0;
    if (std::fabs(near.volume - ours.volume) > 1e-4 * std::max(ours.volume, 1.0) + sliver)
        return ::testing::AssertionFailure() << "volume " << near.volume << " at 89.999 against " << ours.volume << " (slivers " << sliver << ")";
    double d = ours.height * cot / smallestGableSine(pts, slopes);
    // Rounding aside: the steep roof's ridge where its plane meets a level top of the wall lies
    // exactly d from it (the T's bar at (195, 100 - d)).
    double slack = d + 1e-9 * roofModel.size;
    // The steep planes of the outer side run on past a step, onto its inner side, by up to
    // h cot / sin(theta), theta the angle a line meets the step at: nearer our steps than that
    // the steep roof's lines are the walls' own.
    double atSteps = ours.height * cot / smallestStepSine(ours.ridges, roofModel.size);
    std::vector<Seg2> gables;
    std::vector<Point2> gableCorners;                  // corners where two gables meet
    for (size_t i = 0; i < pts.size(); i++) {
        if (slopes[i] == 90.0) gables.push_back({pts[i], pts[(i + 1) % pts.size()], false});
        if (slopes[i] == 90.0 && slopes[(i + 1) % pts.size()] == 90.0) gableCorners.push_back(pts[(i + 1) % pts.size()]);
    }
    for (const Seg2 &r : near.ridges)
        for (int k = 0; k <= 20; k++) {
            Point2 p = {r.a.x + (r.b.x - r.a.x) * k / 20.0, r.a.y + (r.b.y - r.a.y) * k / 20.0};
            double toGable = 1e300;
            for (const Seg2 &g : gables) toGable = std::min(toGable, pointSegDistance(p, g));
            if (toGable <= d) continue;
            double toCorner = 1e300;
            for (const Point2 &c : gableCorners) toCorner = std::min(toCorner, std::hypot(p.x - c.x, p.y - c.y));
            if (toCorner <= 2.0 * d) continue;
            double toStep = 1e300;
            for (const Seg2 &o : ours.ridges)
                if (o.step) toStep = std::min(toStep, pointSegDistance(p, o));
            if (toStep <= atSteps) continue;
            double toOurs = 1e300;
            for (const Seg2 &o : ours.ridges) toOurs = std::min(toOurs, pointSegDistance(p, o));
            if (toOurs > slack) return ::testing::AssertionFailure() << "the steep roof's ridge at (" << p.x << ", " << p.y << ") lies " << toOurs << " from ours (d " << d << ")";
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult limitHolds(const og::Pts &pts, const std::vector<double> &slopes, bool wedges, bool &compared)
{
    Solved ours = solveAndModel(pts, slopes);
    return steepRoofNear(ours, pts, slopes, wedges, compared);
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
        EXPECT_TRUE(limitHolds(c.first, c.second, false, compared));
        EXPECT_TRUE(compared);
    }
}

// The roofs with steps worked by hand: the steep roof's volume and ridges against the hand's.
TEST(GableLimit, HandStepsAreTheLimitOfSteepSlopes)
{
    const og::Pts tee = {{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}, {0, 100}};
    const std::vector<HandRidge> teeSteps = {
        {{0, 0}, {100, 100}, 0, 7, -1},    {{300, 0}, {200, 100}, 1, 0, -1},   {{100, 100}, {150, 100}, 0, 5, 6}, {{200, 100}, {150, 100}, 3, 0, 2},
        {{150, 100}, {150, 150}, 3, 5, -1}, {{100, 200}, {150, 150}, 5, 4, -1}, {{200, 200}, {150, 150}, 4, 3, -1},
    };
    const std::vector<std::tuple<og::Pts, std::vector<double>, std::vector<HandRidge>>> cases = {
        {stepEll, {45, 45, 90, 45, 45, 45}, stepEllRidges},
        {tee, {45, 45, 90, 45, 45, 45, 90, 45}, teeSteps},
    };
    for (const auto &[pts, slopes, lines] : cases) {
        Solved ours = modelByHand(pts, slopes, lines);
        ASSERT_TRUE(ours.complete) << roofModel.message;
        bool compared = false;
        EXPECT_TRUE(steepRoofNear(ours, pts, slopes, false, compared));
        EXPECT_TRUE(compared);
    }
}

// Every outline solves complete, or is refused where the steep roof rises without end. The
// ordinary solve of the steep roof itself fails on one outline in these (slopes of 89.999
// beside sharp corners): it is counted, and allowed at that rate.
TEST(GableLimit, RandomOutlinesWithGablesAreTheLimitOfSteepSlopes)
{
    std::mt19937_64 rng(90);
#if defined(__SANITIZE_ADDRESS__)
    const int runs = 100;
#else
    const int runs = 600;
#endif
    int compared = 0;
    refusedInLimit = 0;
    for (int i = 0; i < runs; i++) {
        og::Pts pts = i % 2 ? og::randomConvex(rng, 3 + static_cast<int>(rng() % 10)) : og::randomRectilinear(rng, 1 + static_cast<int>(rng() % 4));
        std::vector<double> slopes;
        std::uniform_real_distribution<double> any(20.0, 60.0);
        for (size_t k = 0; k < pts.size(); k++) slopes.push_back(rng() % 3 == 0 ? 90.0 : any(rng));
        bool done = false;
        EXPECT_TRUE(limitHolds(pts, slopes, true, done)) << "run " << i;
        compared += done;
    }
    int steepFailed = runs - compared - refusedInLimit;
    std::printf("%d of %d outlines compared, %d refused, %d steep roofs not solved\n", compared, runs, refusedInLimit, steepFailed);
    EXPECT_LE(steepFailed, std::max(1, runs * 5 / 1000));
}
