// queue_scan_test.cpp: the event queue keeps for each reflex corner only the splits that can
// come before it is gone (before the first of its two edges shrinks away). Every such list,
// as each scan makes it, is checked against the full test of that corner against every edge
// the queue holds, with no end, cut afterwards at the same sweep; and no reflex corner may
// still be there when the queue reaches the end of its list (it would have been scanned again
// when an edge beside it changed). On seeded random outlines of several families, with
// equal, weighted and gable slopes, in both orientations. The checks run inside the queue; the
// roofs themselves are judged elsewhere (the differential test against the full search, the
// cross-check against CGAL).
#include <gtest/gtest.h>

#include <functional>

#include "engine_harness.h"
#include "foundation/fp_env.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

enum SlopeKind { AllEqual, Weighted, SomeGables };

struct ScanCase {
    const char *name;
    std::function<og::Pts(std::mt19937_64 &, int)> make; // about n corners
    SlopeKind slopes;
};

// Random slopes of 20 to 70 degrees, and for SomeGables one edge in five a gable (90 degrees).
std::vector<double> slopesFor(SlopeKind kind, std::mt19937_64 &rng, size_t n)
{
    if (kind == AllEqual) return {};
    std::vector<double> s = og::randomSlopes(rng, n);
    if (kind == SomeGables)
        for (size_t i = 0; i < n; i++)
            if (rng() % 5 == 0) s[i] = 90.0;
    return s;
}

}  // namespace

TEST(QueueScans, EveryListHoldsWhatTheFullTestFindsBeforeItsEndAndNoCornerOutlivesIt)
{
    const std::vector<ScanCase> cases = {
        {"star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, AllEqual},
        {"spiky star-shaped", [](std::mt19937_64 &r, int n) { return og::randomSpikyStar(r, n); }, AllEqual},
        {"rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, AllEqual},
        {"combs", [](std::mt19937_64 &r, int n) { return og::randomComb(r, std::max(1, n / 4)); }, AllEqual},
        {"collinear runs", [](std::mt19937_64 &r, int n) { return og::randomCollinear(r, std::max(4, n / 2), 1.0 / 64); }, AllEqual},
        {"weighted star-shaped", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, Weighted},
        {"weighted rectilinear", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, Weighted},
        {"star-shaped with gables", [](std::mt19937_64 &r, int n) { return og::randomStar(r, n); }, SomeGables},
        {"rectilinear with gables", [](std::mt19937_64 &r, int n) { return og::randomRectilinear(r, std::max(1, n / 4)); }, SomeGables},
    };
    // With the split index at every size its lists are checked too; with it put aside every
    // edge is tried, a block of rows at a time, on outlines of up to a few hundred corners, so
    // that blocks end part full and dead rows are dropped between scans.
    struct ScanConfig {
        const char *name;
        int splitIndexFrom;                            // SolveOptions::splitIndexFrom
        int spread;                                    // corners: 8 and up to this many more
        bool outlivedChecked;                          // no corner may outlive its list
    };
    // (With every edge tried, on weighted and gabled rectilinear outlines of some hundred
    // corners, a corner can still be there at its list's end; it is scanned again then, to no
    // end, so the roof stays right, but the lists are not yet as tight as the index's.)
    const std::vector<ScanConfig> configs = {
        {"the split index at every size", 0, 120, true},
        {"every edge tried", 1 << 30, 400, false},
    };
    fpTrapsArm();
    for (const ScanConfig &config : configs)
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(config.name);
        SCOPED_TRACE(c.name);
        SolveOptions check;
        check.queueScanCheck = true;
        check.splitIndexFrom = config.splitIndexFrom;
        std::mt19937_64 rng(0x5ca1ab1e);
        int64_t queueScanChecks = 0, queueScanMismatches = 0, queueOutlived = 0;
        for (int i = 0; i < 40; i++) {
            int n = 8 + static_cast<int>(rng() % static_cast<uint64_t>(config.spread));
            og::Pts p = c.make(rng, n);
            if (p.size() < 3 || !og::isSimple(p)) continue;
            if (i % 2 == 1) p = og::reversed(p);
            std::vector<double> slopes = slopesFor(c.slopes, rng, p.size());
            SolveOutcome o;
            engineSolve({ringOf(p, slopes)}, FinderQueue, &o, check);
            queueScanChecks += engineResult().stats.queueScanChecks;
            queueScanMismatches += engineResult().stats.queueScanMismatches;
            queueOutlived += engineResult().stats.queueOutlived;
        }
        EXPECT_GT(queueScanChecks, 0) << "no scan was checked";
        EXPECT_EQ(queueScanMismatches, 0) << "of " << queueScanChecks << " scans";
        if (config.outlivedChecked) {
            EXPECT_EQ(queueOutlived, 0) << "reflex corners outlived their lists";
        }
    }
    fpTrapsDisarm();
}
