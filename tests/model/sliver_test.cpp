// sliver_test.cpp: the model keeps what the solve makes, down to the shared tolerance. A gable
// wall that peaks only a hair above the eaves beside flat planes is a wall still, its line a
// verge and not an eave, even where a much steeper plane elsewhere makes the roof's heights
// coarse. A face thinner than the model's join tolerance but kept by the solve is modelled. On
// outlines of very flat slopes beside nearly vertical ones every complete solve is modelled and
// every gable keeps its wall.
//
// Index
//   - Low gable walls worked by hand
//   - A sliver face worked by hand
//   - Flat beside steep
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model_harness.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
namespace og = outline_gen;

namespace {

// The model's lines of one class on one edge.
int linesOn(RoofLineClass kind, int32_t edge)
{
    int n = 0;
    for (const RoofLine &l : roofModel.lines) n += l.kind == kind && l.edge == edge;
    return n;
}

}  // namespace

//----------------------------------------------------------------------------------
// Low gable walls worked by hand
//----------------------------------------------------------------------------------
// A 200 x 100 rectangle whose corner (200, 0) is cut off by a gable of c at 45 degrees, the
// edges beside it at one low slope, the far end x = 0 steep. The planes of the two edges beside
// the gable meet over its midpoint, c / 2 from both their lines: the wall is a triangle on the
// gable of height h = c / 2 tan(low), area c sqrt(2) h / 2, its two verges sqrt(c^2 / 2 + h^2)
// long together; the eaves are the outline less the gable. h is 2e-6 of the size and less,
// below what the steep plane's tangent makes of the shared tolerance (5.7e-6 of it at 89.9).
TEST(Slivers, LowGableWallsKeepTheirWallsAndVerges)
{
    struct Case {
        double c, low, steep;                          // the gable's cut, the slopes beside it and at the far end
    };
    const Case cases[] = {{0.1, 0.5, 89.9}, {0.1, 1.0, 89.99}, {0.01, 0.5, 89.9}, {0.001, 0.75, 89.999}, {0.1, 0.5, 45.0}};
    for (const Case &k : cases) {
        const std::vector<Point2> pts = {{0, 0}, {200 - k.c, 0}, {200, k.c}, {200, 100}, {0, 100}};
        ASSERT_TRUE(solve(pts, {k.low, 90, k.low, k.low, k.steep})) << k.c;
        ASSERT_TRUE(buildModel()) << k.c << ": " << roofModel.message;
        double h = k.c / 2 * std::tan(k.low * M_PI / 180.0), base = k.c * std::sqrt(2.0);
        double area = base * h / 2, verges = 2 * std::sqrt(k.c * k.c / 2 + h * h), eaves = 200 - k.c + 100 - k.c + 200 + 100;
        ASSERT_EQ(roofModel.walls.size(), 1u) << k.c;
        EXPECT_EQ(roofModel.walls[0].edge, 1) << k.c;
        EXPECT_NEAR(roofModel.figures.wallArea, area, 1e-6 * area) << k.c;
        EXPECT_NEAR(roofModel.figures.vergeLength, verges, 1e-9 * verges) << k.c;
        EXPECT_NEAR(roofModel.figures.eaveLength, eaves, 1e-9 * eaves) << k.c;
        EXPECT_EQ(linesOn(LineEave, 1), 0) << k.c;     // the gable's line is no eave
        EXPECT_EQ(linesOn(LineVerge, 1), 2) << k.c;    // but the wall's two verges
    }
}

//----------------------------------------------------------------------------------
// A sliver face worked by hand
//----------------------------------------------------------------------------------
// A pentagon of flat slopes (0.5 degrees) with one short edge E from (200, 0) to (200, 10)
// nearly vertical (89.9999 degrees): E's face is a triangle on E whose apex stands only
// y r off E's line, r = tan(0.5) / tan(89.9999) (1.5e-8), where its two ridges meet. Along the
// one from (200, 0) the heights give d_E = r d_F, d_F = y; along the one from (200, 10) d_E =
// r d_G with G the edge from (200, 10) to (180, 100), L = |G|: y L = 200 - 20 y + 90 y r. The
// apex lies 2.7e-8 from E, a seventh of the model's join tolerance here, but 130 shared
// tolerances: the solve keeps the face, and so must the model, with its area 10 y r / 2.
TEST(Slivers, SliverFaceBesideACorrectSolveIsModelled)
{
    const std::vector<Point2> pts = {{0, 0}, {200, 0}, {200, 10}, {180, 100}, {0, 100}};
    ASSERT_TRUE(solve(pts, {0.5, 89.9999, 0.5, 0.5, 0.5}));
    ASSERT_TRUE(buildModel()) << roofModel.message;
    double r = std::tan(0.5 * M_PI / 180.0) / std::tan(89.9999 * M_PI / 180.0), L = std::hypot(20.0, 90.0);
    double y = 200.0 / (L + 20.0 - 90.0 * r), area = 10.0 * y * r / 2.0;
    ASSERT_EQ(roofModel.faces.size(), 5u);             // one face per edge, E's among them
    double ofE = -1.0;
    for (const RoofFace &f : roofModel.faces)
        if (f.edge == 1) ofE = f.planArea;
    EXPECT_NEAR(ofE, area, 1e-3 * area);
}

//----------------------------------------------------------------------------------
// Flat beside steep
//----------------------------------------------------------------------------------
// Outlines with slopes of 0.5 to 1 degree beside 89 to 90 and gables: every complete solve
// gives a model (beside faces as thin as a few hundred shared tolerances, where nearly
// vertical planes meet flat ones), and every gable (none lies on one line with another edge
// here) keeps a wall.
TEST(Slivers, FlatBesideSteepEveryCompleteSolveIsModelledAndEveryGableKeepsItsWall)
{
    std::mt19937_64 rng(5);
#if defined(__SANITIZE_ADDRESS__)
    const int runs = 100;
#else
    const int runs = 600;
#endif
    int modelled = 0, gables = 0;
    for (int i = 0; i < runs; i++) {
        og::Pts pts = i % 3 == 0   ? og::randomConvex(rng, 4 + static_cast<int>(rng() % 30))
                      : i % 3 == 1 ? og::randomStar(rng, 6 + static_cast<int>(rng() % 60))
                                   : og::randomRectilinear(rng, 2 + static_cast<int>(rng() % 8));
        std::uniform_real_distribution<double> low(0.5, 1.0), steep(89.0, 90.0);
        std::vector<double> s;
        for (size_t k = 0; k < pts.size(); k++) {
            int c = static_cast<int>(rng() % 4);
            s.push_back(c == 0 ? 90.0 : c == 1 ? steep(rng) : low(rng));
        }
        if (!og::isSimple(pts) || !solve(pts, s)) continue;
        EXPECT_TRUE(buildModel()) << "run " << i << ": a complete solve without a model: " << roofModel.message;
        if (!roofModel.built) continue;
        modelled++;
        std::vector<int> walled(pts.size(), 0);
        for (const RoofWall &w : roofModel.walls) walled[static_cast<size_t>(w.edge)] = 1;
        for (size_t k = 0; k < pts.size(); k++) {
            if (s[k] != 90.0) continue;
            gables++;
            EXPECT_TRUE(walled[k]) << "run " << i << ": gable " << k << " has no wall";
            EXPECT_EQ(linesOn(LineEave, static_cast<int32_t>(k)), 0) << "run " << i << ": gable " << k << " is an eave";
        }
    }
    EXPECT_GE(modelled, runs * 9 / 10);
    EXPECT_GE(gables, runs);
}
