// concurrent_models_test.cpp: model builds on two threads at once give the models of the
// same builds one after the other, to the last bit. The solves are done beforehand on this
// thread; the builds share nothing but their (read-only) input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model_harness.h"
#include "tests/model/model_compare.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
using model_compare::modelDifference;
namespace og = outline_gen;

namespace {

struct Roof {
    std::vector<RoofRing> rings;
    std::vector<RoofRidge> ridges;
};

// A few hundred complete roofs: random stars and rectilinear footprints, some weighted, some
// with gables.
std::vector<Roof> solvedRoofs()
{
    std::mt19937_64 rng(611);
    std::uniform_real_distribution<double> pitch(25.0, 65.0);
    std::vector<Roof> out;
    for (int i = 0; out.size() < 240 && i < 600; i++) {
        og::Pts pts = i % 2 == 0 ? og::randomStar(rng, 8 + i % 40) : og::randomRectilinear(rng, 2 + i % 7);
        std::vector<double> slopes;
        if (i % 3 != 0)
            for (size_t k = 0; k < pts.size(); k++) slopes.push_back(i % 3 == 2 && k % 5 == 0 ? 90.0 : pitch(rng));
        if (!solve(pts, slopes)) continue;
        out.push_back({outlineRings, roofRidges});
    }
    return out;
}

TEST(ConcurrentModels, TwoThreadsBuildTheModelsOfOneAfterTheOther)
{
    const std::vector<Roof> roofs = solvedRoofs();
    ASSERT_GE(roofs.size(), 200u);
    std::vector<RoofModel> alone;
    RoofModelBuilder builder;
    for (const Roof &r : roofs) alone.push_back(buildRoofModel(builder, r.rings, r.ridges));
    int built = 0;
    for (const RoofModel &m : alone) built += m.built && m.checksPassed;
    EXPECT_GE(built, static_cast<int>(roofs.size()) * 9 / 10);

    // One thread forward through a builder of its own, the other backward through one-off builds.
    std::vector<RoofModel> forward(roofs.size()), backward(roofs.size());
    std::thread a([&] {
        RoofModelBuilder own;
        for (size_t i = 0; i < roofs.size(); i++) forward[i] = buildRoofModel(own, roofs[i].rings, roofs[i].ridges);
    });
    std::thread b([&] {
        for (size_t i = roofs.size(); i-- > 0;) backward[i] = buildRoofModel(roofs[i].rings, roofs[i].ridges);
    });
    a.join();
    b.join();
    for (size_t i = 0; i < roofs.size(); i++) {
        EXPECT_EQ(modelDifference(forward[i], alone[i]), "") << "roof " << i;
        EXPECT_EQ(modelDifference(backward[i], alone[i]), "") << "roof " << i;
    }
}

}  // namespace
