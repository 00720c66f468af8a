// line_overlay_test.cpp: three planes that come onto one line at one sweep. Edge 0 (y = 140,
// 30 degrees) and edge 2 (y = 160, 60 degrees) become collinear on y = 170 at the sweep where
// the short edge 1 between them vanishes, just as edge 6 (y = 180, 60 degrees) folds onto them
// from below: 30 tan 30 = 10 tan 60, so all three reach y = 170 at one height. Worked by hand:
// above the line the roof is edge 2's plane wherever edge 2's wavefront lies on the line; below
// it, edge 6's over the stretch it folds onto, edge 0's (the flatter plane, going on) elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/fp_env.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "tests/solver/solver_harness.h"

namespace {

const std::vector<Point2> pts = {{4500, 140}, {4580, 140}, {4580, 160}, {4620, 160}, {4720, 140},
                                 {4640, 260}, {4640, 180}, {4620, 180}, {4540, 300}};
const std::vector<double> slopes = {30, 45, 60, 30, 45, 60, 60, 30, 45};

struct OnTheLine {
    double lo, hi;                                     // along x
    int above, below;                                  // the planes on either side, by outline edge
};

}  // namespace

TEST(LineOverlay, ThreePlanesOnOneLineNameTheirOwnSides)
{
    fpTrapsArm();
    setOutline(pts, slopes);
    solveRoof();
    fpTrapsDisarm();
    ASSERT_EQ(lastSolveOutcome, SolveComplete);
    std::vector<OnTheLine> pieces;
    for (const RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) {
        if (std::fabs(r->line.start.y - 170) > 1e-9 || std::fabs(r->line.end.y - 170) > 1e-9) continue;
        bool east = r->line.end.x > r->line.start.x;   // going east on the screen, the left side is above
        pieces.push_back({std::fmin(r->line.start.x, r->line.end.x), std::fmax(r->line.start.x, r->line.end.x),
                          east ? r->leftEdge : r->rightEdge, east ? r->rightEdge : r->leftEdge});
    }
    ASSERT_FALSE(pieces.empty());
    // Where edge 6's wavefront lies on the line: from its corner with edge 5, which ran from
    // (4640, 180) up at 60 degrees to (4640 + 10 tan 60, 170), westward past x = 4600.
    const double foldEast = 4640 + 10 * std::sqrt(3.0);
    double covered = 0.0, west = 1e300;
    for (size_t i = 0; i < pieces.size(); i++) {
        const OnTheLine &p = pieces[i];
        for (size_t j = 0; j < i; j++)
            EXPECT_TRUE(p.lo >= pieces[j].hi - 1e-9 || p.hi <= pieces[j].lo + 1e-9) << "two ridges lie over one another at x " << p.lo;
        covered += p.hi - p.lo;
        EXPECT_EQ(p.above, 2) << "x " << p.lo << " to " << p.hi;
        double mid = 0.5 * (p.lo + p.hi);
        if (mid > 4600 && mid < foldEast) {
            EXPECT_EQ(p.below, 6) << "x " << p.lo << " to " << p.hi;
        }
        if (mid < 4580 || mid > foldEast) {
            EXPECT_EQ(p.below, 0) << "x " << p.lo << " to " << p.hi;
        }
        west = std::fmin(west, p.lo);
    }
    // Edge 2's wavefront spans from edge 1's vanishing point, 4580 - 30 tan 30, eastward.
    EXPECT_NEAR(west, 4580 - 30 / std::sqrt(3.0), 1e-6);
    EXPECT_GT(covered, foldEast - (4580 - 30 / std::sqrt(3.0)));
}
