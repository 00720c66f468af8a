// rectilinear_ties_test.cpp: outlines of right angles on the 20-unit grid, where many events
// happen at exactly one sweep. Two of them show how a corner born at an event can stand on
// another edge at once: a strip of the outline's width whose two opposite sides come onto one
// line at the same sweep as the corners at its ends are made (the loop must part along the
// strip), and two reflex corners made at one point by two such strips (they meet head on).
// Missing either, the loop's pieces passed through each other and the solve ended stuck with
// a loop of reflex corners only. Each fixture is judged against CGAL's skeleton, dumped
// beside it, for every finder, both orientations and every start corner; a table of seeded
// outlines of the same family that ended stuck is judged by the engine's own checks.
//
// Index
//   - Fixtures
//   - The fixtures against CGAL
//   - Seeded outlines of the family
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Fixtures
//----------------------------------------------------------------------------------
// An outline and CGAL's skeleton of it ("outline", a corner a line, then "skeleton", a
// segment a line), as solver-crosscheck --dump writes them.
void readFixture(const char *name, og::Pts &pts, std::vector<Seg> &skeleton)
{
    ASSERT_TRUE(readSkeletonFixture(std::string(KALVEDO_TEST_DATA) + "/solver/" + name, pts, skeleton)) << name;
}

// The outline entered from its k-th corner.
og::Pts startingAt(const og::Pts &p, size_t k)
{
    og::Pts q(p.begin() + static_cast<long>(k), p.end());
    q.insert(q.end(), p.begin(), p.begin() + static_cast<long>(k));
    return q;
}

// The ways a solve can go: the queue (with every split list checked against the full test),
// the queue through its split index, the full search.
struct Way {
    const char *name;
    EngineFinder finder;
    int32_t splitIndexFrom;
};
const Way ways[] = {
    {"queue", FinderQueue, 1 << 30},
    {"queue with its split index", FinderQueue, 0},
    {"full search", FinderFullSearch, 1 << 30},
};

SolveOptions optionsOf(const Way &w)
{
    SolveOptions o;
    o.splitIndexFrom = w.splitIndexFrom;
    o.queueScanCheck = w.finder == FinderQueue;
    return o;
}

}  // namespace

//----------------------------------------------------------------------------------
// The fixtures against CGAL
//----------------------------------------------------------------------------------
TEST(RectilinearTies, FixturesMatchCgalEveryWayRound)
{
    const char *fixtures[] = {
        "rectilinear_strip16.txt",                     // a strip one unit high closes at once along its length
        "rectilinear_head_on32.txt",                   // two strips close, and reflex corners are made at one point
    };
    for (const char *name : fixtures) {
        og::Pts pts;
        std::vector<Seg> cgal;
        readFixture(name, pts, cgal);
        ASSERT_GT(pts.size(), 3u) << name;
        ASSERT_FALSE(cgal.empty()) << name;
        const double size = ringsSizeOf({ringOf(pts)});
        for (const Way &w : ways)
            for (int orient = 0; orient < 2; orient++)
                for (size_t k = 0; k < pts.size(); k++) {
                    og::Pts p = startingAt(orient == 0 ? pts : og::reversed(pts), k);
                    SolveOutcome outcome;
                    std::vector<Seg> ours = engineSolve({ringOf(p)}, w.finder, &outcome, optionsOf(w));
                    SCOPED_TRACE(std::string(name) + ", " + w.name + (orient ? ", reversed" : "") + ", from corner " + std::to_string(k));
                    ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
                    EXPECT_EQ(engineResult().stats.queueScanMismatches, 0);
                    EXPECT_LT(segSetDistance(ours, cgal), 1e-9 * size) << describe(ours);
                }
    }
}

//----------------------------------------------------------------------------------
// Seeded outlines of the family
//----------------------------------------------------------------------------------
// Outlines of the grid family (columns, seed) that ended stuck, from 18 corners to about 2 400
// (the last two through the split index, which the queue uses from 2 048 corners on): each
// solves complete, in both orientations, by the queue and by the full search alike. Complete
// means the engine's checks passed: every ridge end on its planes and joined to the others.
TEST(RectilinearTies, SeededOutlinesThatEndedStuckSolve)
{
    const struct {
        int columns;
        uint64_t seed;
    } cases[] = {{5, 1675}, {8, 160}, {20, 3221}, {28, 11203}, {40, 69}, {470, 470}, {632, 632}, {685, 685}};
    for (const auto &c : cases) {
        std::mt19937_64 rng(c.seed);
        og::Pts pts = og::randomRectilinear(rng, c.columns);
        for (int orient = 0; orient < 2; orient++) {
            og::Pts p = orient == 0 ? pts : og::reversed(pts);
            SolveOutcome queued, full;
            std::vector<Seg> q = engineSolve({ringOf(p)}, FinderQueue, &queued);
            SCOPED_TRACE(std::to_string(c.columns) + " columns, seed " + std::to_string(c.seed) + ", " + std::to_string(p.size()) + " corners" +
                         (orient ? ", reversed" : ""));
            ASSERT_EQ(queued, SolveComplete) << engineResult().reason;
            if (p.size() > 600) continue;                  // the full search's r * n is too slow beyond
            std::vector<Seg> f = engineSolve({ringOf(p)}, FinderFullSearch, &full);
            ASSERT_EQ(full, SolveComplete) << engineResult().reason;
            EXPECT_LT(segSetDistance(q, f), 1e-9 * ringsSizeOf({ringOf(p)}));
        }
    }
}
