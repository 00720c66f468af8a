// differential_test.cpp: the event queue (with its split index, and as it solves outlines of
// these sizes, without) against the full search on thousands of seeded random
// outlines of every family, in both orientations: the same outcome and the same ridges (the
// symmetric distance of the two sets of segments below 1e-9 of the outline's size). Both work
// on the same planes; only the way to the next event differs. Under the sanitizers a tenth of
// the outlines are solved. The families with gable ends must also be complete, or walled in
// where the roof truly has no limit: there the roof with the walls at 89.99 and 89.999 degrees
// rises about ten times higher from the one to the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "foundation/fp_env.h"
#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

// The highest point of the last engine solve.
double engineHeight()
{
    double top = 0.0;
    for (const RidgeRecord &r : engineResult().records) top = std::max({top, r.startSweep, r.endSweep});
    return top * engineResult().stats.heightPerSweep;
}

// The roof of the outline with its walls at a slope a little under 90 degrees.
double heightWithWallsAt(const og::Pts &p, std::vector<double> slopes, double degrees)
{
    for (double &s : slopes)
        if (s == 90.0) s = degrees;
    SolveOutcome o;
    engineSolve({ringOf(p, slopes)}, FinderQueue, &o);
    return o == SolveComplete ? engineHeight() : NAN;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int shareOf = 10;                            // a tenth under the sanitizers
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int shareOf = 10;
#else
constexpr int shareOf = 1;
#endif
#else
constexpr int shareOf = 1;
#endif

struct Family {
    const char *name;
    std::function<og::Pts(std::mt19937_64 &, int)> make; // about n corners
    bool weighted;                                     // random slopes of 20 to 70 degrees
    bool gables;                                       // and about a third of the edges at 90 degrees
};

// Runs `count` outlines of 4 to 64 corners or `countLarge` of 65 to 400, alternating the
// orientation; reports the first few disagreements.
void differ(const Family &f, int count, int lo, int hi, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    int disagreements = 0, solved = 0, walledIn = 0;
    fpTrapsArm();
    for (int i = 0; i < count / shareOf; i++) {
        int n = lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
        og::Pts p = f.make(rng, n);
        if (p.size() < 3 || !og::isSimple(p)) continue; // a crossing outline has no roof to agree on
        if (i % 2 == 1) p = og::reversed(p);
        std::vector<double> slopes;
        if (f.weighted) slopes = og::randomSlopes(rng, p.size());
        bool allWalls = f.gables;
        if (f.gables)
            for (double &s : slopes) {
                if (rng() % 3 == 0) s = 90.0;
                allWalls = allWalls && s == 90.0;
            }
        std::vector<RoofRing> rings = {ringOf(p, slopes)};
        SolveOutcome oq, of;
        SolveOptions indexed;                          // the queue with its split index at every size
        indexed.splitIndexFrom = 0;
        SolveOutcome oi;
        auto viaIndex = engineSolve(rings, FinderQueue, &oi, indexed);
        auto queued = engineSolve(rings, FinderQueue, &oq);
        bool queueWalledIn = oq == SolveRefused && engineResult().refusal == RefusedWalledIn;
        auto full = engineSolve(rings, FinderFullSearch, &of);
        double d = std::max(segSetDistance(queued, full), segSetDistance(viaIndex, full)) / ringsSizeOf(rings);
        solved++;
        bool complete = !f.gables || allWalls || oq == SolveComplete;
        if (f.gables && queueWalledIn) {
            walledIn++;
            complete = heightWithWallsAt(p, slopes, 89.999) > 5.0 * heightWithWallsAt(p, slopes, 89.99);
        }
        if (oq == of && oi == of && d < 1e-9 && complete) continue;
        if (++disagreements <= 3)
            ADD_FAILURE() << f.name << " #" << i << ", " << p.size() << " corners: outcomes " << oq << " (" << oi << " through the split index) and " << of
                          << ", distance " << d << " of the size";
    }
    fpTrapsDisarm();
    EXPECT_EQ(disagreements, 0) << "of " << solved;
    if (walledIn > 0) std::printf("%s: %d of %d walled in\n", f.name, walledIn, solved);
}

const Family families[] = {
    {"star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, false, false},
    {"convex", [](std::mt19937_64 &r, int n) { return og::randomConvex(r, n); }, false, false},
    {"regular polygons and stars", [](std::mt19937_64 &r, int n) { return r() % 2 ? og::regularPolygon(n) : og::starPolygon(n + n % 2); }, false, false},
    {"rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, false, false},
    {"collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, false, false},
    {"combs", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, false, false},
    {"spiky star-shaped", [](std::mt19937_64 &r, int n) { return og::randomSpikyStar(r, n); }, false, false},
    {"nearly collinear short edges", [](std::mt19937_64 &r, int n) { return og::randomNearlyCollinear(r, n, 1e-7); }, false, false},
    {"weighted star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, true, false},
    {"weighted rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, true, false},
    {"weighted collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, true, false},
    {"star-shaped with gables", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, true, true},
    {"rectilinear with gables", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, true, true},
    {"combs with gables", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, true, true},
    {"collinear runs with gables", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, true, true},
};
constexpr int familyCount = sizeof families / sizeof families[0];

}  // namespace

// 2000 small outlines and 200 large ones in all, shared between the families.
class Differential : public ::testing::TestWithParam<int> {};

TEST_P(Differential, SmallOutlinesAgree)
{
    const Family &f = families[GetParam()];
    differ(f, 2000 / familyCount, 4, 64, 1000 + static_cast<uint64_t>(GetParam()));
}

TEST_P(Differential, LargeOutlinesAgree)
{
    const Family &f = families[GetParam()];
    differ(f, 200 / familyCount, 65, 400, 2000 + static_cast<uint64_t>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Families, Differential, ::testing::Range(0, familyCount));
