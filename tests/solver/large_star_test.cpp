// large_star_test.cpp: random star-shaped outlines of tens of thousands of corners, all slopes
// 45 degrees, solve complete. Among so many corners some meet their neighbours' edges at a
// grazing angle and run along their ridges over a thousand times faster than the planes move,
// and thousands of events share each height; where an event is taken a little above its own
// sweep (a tie of one height taken in the order of its geometry), such a corner's ridge end
// and the corners born at a split must still lie on their planes. Each ridge end is judged
// against the outline itself: at its sweep it lies as far inside both its edges' lines as the
// sweep (every plane at 45 degrees moves in by one per unit of sweep).
//
// Index
//   - Large stars
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "solver/engine_state.h"
#include "solver/tolerance.h"
#include "tests/solver/engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

// Signed distance of p inside the line of outline edge i (interior on the left of a to b),
// less the sweep: 0 where p lies on that edge's 45-degree plane at the sweep.
double offOutlinePlane(const og::Pts &pts, int32_t i, const Point2 &p, double sweep)
{
    const Point2 &a = pts[static_cast<size_t>(i)], &b = pts[(static_cast<size_t>(i) + 1) % pts.size()];
    double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    return (-dy * (p.x - a.x) + dx * (p.y - a.y)) / l - sweep;
}

}  // namespace

//----------------------------------------------------------------------------------
// Large stars
//----------------------------------------------------------------------------------
TEST(LargeStar, CompleteWithEveryRidgeEndOnItsPlanes)
{
    // 30 000 corners failed so once (a fast corner's ridge end 8e-10 off its other plane,
    // with a tolerance of 4.4e-10; it takes about a second), and 5 906 with a ridge end that
    // joined nothing (a split's new corners born where the reflex corner stood past the edge).
    for (int n : {5906, 30000}) {
        SCOPED_TRACE(n);
        std::mt19937_64 rng(static_cast<uint64_t>(n));
        og::Pts pts = og::randomStar(rng, n);
        RoofSolver solver;
        const SolveResult &r = solveRings(solver, {ringOf(pts)}, SolveOptions{});
        ASSERT_EQ(static_cast<int>(r.outcome), static_cast<int>(SolveComplete)) << r.reason;
        ASSERT_EQ(r.records.size(), r.ridges.size());
        ASSERT_GE(r.ridges.size(), static_cast<size_t>(n)); // at least one line from each corner
        const EngineState &eng = *solver.state;
        double tol = lengthTolerance(eng.wave.size);
        double worst = 0.0;
        for (const RidgeRecord &rec : r.records) {
            if (rec.ridge < 0) continue;
            const RoofRidge &g = r.ridges[static_cast<size_t>(rec.ridge)];
            int32_t a = planeOf(eng, rec.leftPlane).edge, b = planeOf(eng, rec.rightPlane).edge;
            for (auto [p, sweep] : {std::pair{g.start, rec.startSweep}, std::pair{g.end, rec.endSweep}})
                worst = std::max({worst, std::fabs(offOutlinePlane(pts, a, p, sweep)), std::fabs(offOutlinePlane(pts, b, p, sweep))});
        }
        EXPECT_LE(worst, tol);
    }
}
