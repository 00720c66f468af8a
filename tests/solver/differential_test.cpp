// differential_test.cpp: the event queue against the full search on thousands of seeded random
// outlines of every family, in both orientations: the same outcome and the same ridges (the
// symmetric distance of the two sets of segments below 1e-9 of the outline's size). Both work
// on the same planes; only the way to the next event differs. Under the sanitizers a tenth of
// the outlines are solved.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/fp_env.h"
#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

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
};

// Runs `count` outlines of 4 to 64 corners or `countLarge` of 65 to 400, alternating the
// orientation; reports the first few disagreements.
void differ(const Family &f, int count, int lo, int hi, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    int disagreements = 0, solved = 0;
    fpTrapsArm();
    for (int i = 0; i < count / shareOf; i++) {
        int n = lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
        og::Pts p = f.make(rng, n);
        if (p.size() < 3 || !og::isSimple(p)) continue; // a crossing outline has no roof to agree on
        if (i % 2 == 1) p = og::reversed(p);
        std::vector<double> slopes;
        if (f.weighted) slopes = og::randomSlopes(rng, p.size());
        std::vector<Ring> rings = {ringOf(p, slopes)};
        EngineOutcome oq, of;
        auto queued = engineSolve(rings, FinderQueue, &oq);
        auto full = engineSolve(rings, FinderFullSearch, &of);
        double d = segSetDistance(queued, full) / ringsSizeOf(rings);
        solved++;
        if (oq == of && d < 1e-9) continue;
        if (++disagreements <= 3)
            ADD_FAILURE() << f.name << " #" << i << ", " << p.size() << " corners: outcomes " << oq << " and " << of
                          << ", distance " << d << " of the size";
    }
    fpTrapsDisarm();
    EXPECT_EQ(disagreements, 0) << "of " << solved;
}

const Family families[] = {
    {"star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, false},
    {"convex", [](std::mt19937_64 &r, int n) { return og::randomConvex(r, n); }, false},
    {"regular polygons and stars", [](std::mt19937_64 &r, int n) { return r() % 2 ? og::regularPolygon(n) : og::starPolygon(n + n % 2); }, false},
    {"rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, false},
    {"collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, false},
    {"combs", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, false},
    {"spiky star-shaped", [](std::mt19937_64 &r, int n) { return og::randomSpikyStar(r, n); }, false},
    {"nearly collinear short edges", [](std::mt19937_64 &r, int n) { return og::randomNearlyCollinear(r, n, 1e-7); }, false},
    {"weighted star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, true},
    {"weighted rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, true},
    {"weighted collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, true},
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
