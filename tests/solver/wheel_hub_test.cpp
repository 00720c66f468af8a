// wheel_hub_test.cpp: reflex corners converging on one point from all round, a hair apart.
//
// A wheel of 64 thin spokes (1 wide, 200 long) round a hub, every corner moved by up to 1e-9:
// the 64 reflex corners between the spokes reach the hub's centre within a few 1e-9 of each
// other, more than the length tolerance. Taken one by one, each split a sliver of an edge the
// next split again at once, and the solve went round its events until its bound. Judged by
// CGAL's skeleton with exact constructions dumped beside the outline, for both orientations
// and several start corners.
//
// Index
//   - The jittered wheel
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

//----------------------------------------------------------------------------------
// The jittered wheel
//----------------------------------------------------------------------------------
TEST(WheelHub, JitteredWheelSolvesToCgalsRoofEveryWayRound)
{
    og::Pts pts;
    std::vector<Seg> cgal;
    ASSERT_TRUE(readSkeletonFixture(std::string(KALVEDO_TEST_DATA) + "/solver/jittered_wheel192.txt", pts, cgal));
    ASSERT_EQ(pts.size(), 192u);
    ASSERT_FALSE(cgal.empty());
    og::Box b = og::boundingBox(pts);
    const double size = std::hypot(b.maxX - b.minX, b.maxY - b.minY);
    for (int orient = 0; orient < 2; orient++)
        for (size_t k = 0; k < pts.size(); k += 29) {
            og::Pts p = orient == 0 ? pts : og::reversed(pts);
            std::rotate(p.begin(), p.begin() + static_cast<long>(k), p.end());
            SCOPED_TRACE(std::string(orient ? "reversed, " : "") + "from corner " + std::to_string(k));
            SolveOutcome outcome;
            engineSolve({ringOf(p)}, FinderQueue, &outcome);
            ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
            std::vector<Seg> ours;
            for (const RoofRidge &r : engineResult().ridges) ours.push_back({r.start, r.end});
            EXPECT_LT(segSetDistance(ours, cgal), 1e-6 * size);
        }
}
