// head_on_corners_test.cpp: two reflex corners of a weighted star that reach each other's
// edge ends at one sweep, head on. The wavefront parts into two loops there; taken as two
// splits one after the other, the second joined the loops again and the solve stuck. The
// roof model's self-checks judge the roof (faces tiling the outline, one height per shared
// corner, every ridge end on the planes of both its sides, the ridge labels).
#include <gtest/gtest.h>

#include <vector>

#include "model_harness.h"

using namespace model_harness;

TEST(HeadOnCorners, WeightedStarWhoseReflexCornersMeetSolvesAndPassesTheModelsChecks)
{
    // A ten-cornered star of two radii, each edge at its own pitch: corners 1 and 7 (between
    // edges 0, 1 and 6, 7) meet at (279.47, 254.91).
    const std::vector<Point2> star = {{500, 240},
                                      {388.99186938124421, 304.65637775217203},
                                      {361.80339887498951, 430.21130325903073},
                                      {266.00813061875579, 344.6162167924669},
                                      {138.19660112501055, 357.55705045849464},
                                      {190, 240},
                                      {138.19660112501049, 122.4429495415054},
                                      {266.00813061875579, 135.3837832075331},
                                      {361.80339887498945, 49.788696740969272},
                                      {388.99186938124421, 175.34362224782794}};
    const std::vector<double> slopes = {40, 35, 25, 50, 45, 35, 35, 40, 35, 25};
    std::vector<Point2> reversed(star.rbegin(), star.rend());
    std::vector<double> reversedSlopes;                 // edge i of the reversed outline is edge 8 - i of the star
    for (size_t i = 0; i < star.size(); i++) reversedSlopes.push_back(slopes[(2 * star.size() - 2 - i) % star.size()]);
    for (const auto &c : {std::make_pair(star, slopes), std::make_pair(reversed, reversedSlopes)}) {
        ASSERT_TRUE(solve(c.first, c.second));
        EXPECT_TRUE(buildModel()) << roofModel.message;
        EXPECT_TRUE(roofModel.checksPassed) << roofModel.message;
        EXPECT_EQ(roofModel.faces.size(), star.size());
    }
}
