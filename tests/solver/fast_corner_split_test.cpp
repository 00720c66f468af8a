// fast_corner_split_test.cpp: splits tested at a corner that runs fast along its ridge (the
// planes of nearly opposite edges), a hair of a sweep from its birth.
//
// An L of a 200 by 90 wing beside a 120 by 160 block, whose long bottom wall has one corner
// bent a hair off its line. The wing closes at height 45 along its whole length
// as the valley from the inner corner arrives there, and the planes of the wing's top and of
// the bent wall's far half, nearly opposite, meet in a corner that runs along their ridge at
// some 1e11 units per unit of height. A split tested a hair before that corner's birth put it
// far behind where it was born, the bent wall's corner took the top's edge as reaching it, and
// the solve went round the same events until its bound. Judged by the L's roof computed by
// hand (the bend moves it by less than 1e-6 of the size), for both orientations and every
// start corner. A rippled footprint (a rectilinear building with runs of short edges a hair
// off their lines, its wings nudged a hair off parallel) that went round its events the same
// way, judged by CGAL's skeleton dumped beside it.
//
// Index
//   - The L's roof
//   - The bent walls
//   - A rippled footprint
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

// Edges i and j of p run the same way on one line within `within` of the size: one plane,
// or two a hair apart, so the line between their faces is left out.
bool oneLine(const og::Pts &p, int i, int j, double size, double within)
{
    size_t n = p.size();
    const Point2 &a = p[static_cast<size_t>(i)], &b = p[(static_cast<size_t>(i) + 1) % n];
    const Point2 &c = p[static_cast<size_t>(j)], &d = p[(static_cast<size_t>(j) + 1) % n];
    double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y, lu = std::hypot(ux, uy);
    if (ux * vx + uy * vy <= 0.0 || std::fabs(ux * vy - uy * vx) > within * lu * std::hypot(vx, vy)) return false;
    auto off = [&](const Point2 &q) { return std::fabs(ux * (q.y - a.y) - uy * (q.x - a.x)) / lu; };
    return off(c) <= within * size && off(d) <= within * size;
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
                for (const RoofRidge &r : engineResult().ridges) // the halves of the bent wall lie a hair apart: the L has no line between them
                    if (r.leftEdge < 0 || r.rightEdge < 0 || !oneLine(p, r.leftEdge, r.rightEdge, 200.0, 1e-6)) ours.push_back({r.start, r.end});
                EXPECT_LT(segSetDistance(ours, lRoof), 1e-6 * 200.0) << describe(ours);
            }
    }
}

//----------------------------------------------------------------------------------
// A rippled footprint
//----------------------------------------------------------------------------------
// The fixture holds CGAL's skeleton with exact constructions, without the lines between the
// faces of two edges on one line within 1e-9 of the size (one plane), as solver-hard-families
// --dump writes it; ours is read the same way.
TEST(FastCornerSplit, RippledFootprintSolvesToCgalsRoofEveryWayRound)
{
    og::Pts pts;
    std::vector<Seg> cgal;
    ASSERT_TRUE(readSkeletonFixture(std::string(KALVEDO_TEST_DATA) + "/solver/rippled_footprint96.txt", pts, cgal));
    ASSERT_EQ(pts.size(), 96u);
    ASSERT_FALSE(cgal.empty());
    og::Box b = og::boundingBox(pts);
    const double size = std::hypot(b.maxX - b.minX, b.maxY - b.minY);
    for (int orient = 0; orient < 2; orient++)
        for (size_t k = 0; k < pts.size(); k += 7) {
            og::Pts p = startingAt(orient == 0 ? pts : og::reversed(pts), k);
            SCOPED_TRACE(std::string(orient ? "reversed, " : "") + "from corner " + std::to_string(k));
            SolveOutcome outcome;
            engineSolve({ringOf(p)}, FinderQueue, &outcome);
            ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
            std::vector<Seg> ours;
            for (const RoofRidge &r : engineResult().ridges)
                if (r.leftEdge < 0 || r.rightEdge < 0 || !oneLine(p, r.leftEdge, r.rightEdge, size, 1e-9)) ours.push_back({r.start, r.end});
            EXPECT_LT(segSetDistance(ours, cgal), 1e-6 * size);
        }
}
