// bent_wall_test.cpp: an L of a 200 by 90 wing beside a 120 by 160 block, whose long bottom wall
// has one corner bent a hair off its line. The wing closes at height 45 along its whole length
// as the valley from the inner corner arrives there, and the planes of the wing's top and of
// the bent wall's far half, nearly opposite, meet in a corner that runs along their ridge at
// some 1e11 units per unit of height. A split tested a hair before that corner's birth put it
// far behind where it was born, the bent wall's corner took the top's edge as reaching it, and
// the solve went round the same events until its bound. Judged by the L's roof computed by
// hand (the bend moves it by less than 1e-6 of the size), for both orientations and every
// start corner.
//
// Index
//   - The L's roof
//   - The bent walls
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// The L's roof
//----------------------------------------------------------------------------------
// The roof lines of the straight L (0,0) (200,0) (200,90) (120,90) (120,160) (0,160), all
// slopes 45 degrees: each hip halves its corner, the wing's ridge runs at half its width, the
// block's at half of its.
const std::vector<Seg> lRoof = {
    {{0, 0}, {60, 60}},     {{200, 0}, {155, 45}},   {{200, 90}, {155, 45}},  {{155, 45}, {75, 45}},   {{120, 90}, {75, 45}},
    {{75, 45}, {60, 60}},   {{60, 60}, {60, 100}},   {{0, 160}, {60, 100}},   {{120, 160}, {60, 100}},
};

// Edges i and j of p run the same way on one line within 1e-6 of the size: the two halves of
// the bent wall, whose planes lie a hair apart; the line between them (a valley of no depth
// at a bend of 1e-9, some 1e-7 deep at one of 1e-7) is not in the straight L's roof.
bool oneLine(const og::Pts &p, int i, int j, double size)
{
    size_t n = p.size();
    const Point2 &a = p[static_cast<size_t>(i)], &b = p[(static_cast<size_t>(i) + 1) % n];
    const Point2 &c = p[static_cast<size_t>(j)], &d = p[(static_cast<size_t>(j) + 1) % n];
    double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y, lu = std::hypot(ux, uy);
    if (ux * vx + uy * vy <= 0.0 || std::fabs(ux * vy - uy * vx) > 1e-6 * lu * std::hypot(vx, vy)) return false;
    auto off = [&](const Point2 &q) { return std::fabs(ux * (q.y - a.y) - uy * (q.x - a.x)) / lu; };
    return off(c) <= 1e-6 * size && off(d) <= 1e-6 * size;
}

og::Pts startingAt(const og::Pts &p, size_t k)
{
    og::Pts q(p.begin() + static_cast<long>(k), p.end());
    q.insert(q.end(), p.begin(), p.begin() + static_cast<long>(k));
    return q;
}

}  // namespace

//----------------------------------------------------------------------------------
// The bent walls
//----------------------------------------------------------------------------------
TEST(BentWall, HairBentWallOfAnLSolvesToTheLsRoof)
{
    const double bends[] = {1e-9, 1e-8, -1e-9, 1e-7}; // the first two went round their events until the bound
    for (double bend : bends) {
        og::Pts pts = {{0, 0}, {73, bend}, {200, 0}, {200, 90}, {120, 90}, {120, 160}, {0, 160}};
        for (int orient = 0; orient < 2; orient++)
            for (size_t k = 0; k < pts.size(); k++) {
                og::Pts p = startingAt(orient == 0 ? pts : og::reversed(pts), k);
                SCOPED_TRACE("bend " + testing::PrintToString(bend) + (orient ? ", reversed" : "") + ", from corner " + std::to_string(k));
                SolveOutcome outcome;
                engineSolve({ringOf(p)}, FinderQueue, &outcome);
                ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
                std::vector<Seg> ours;
                for (const RoofRidge &r : engineResult().ridges)
                    if (r.leftEdge < 0 || r.rightEdge < 0 || !oneLine(p, r.leftEdge, r.rightEdge, 200.0)) ours.push_back({r.start, r.end});
                EXPECT_LT(segSetDistance(ours, lRoof), 1e-6 * 200.0) << describe(ours);
            }
    }
}
