// model_builder_test.cpp: the model build as a value. Builds of different roofs interleaved,
// into one reused builder or into several, give the models of fresh one-off builds to the last
// bit; a builder reused for a larger roof gives the first one exactly again; a repeated build
// takes no new memory; exhausted memory is an outcome; courtyards are refused; the caller's
// floating-point traps and flags come back as they were.
#include <gtest/gtest.h>

#include <cfenv>
#include <random>
#include <string>
#include <vector>

#include "foundation/fp_env.h"
#include "model_harness.h"
#include "tests/model/allocation_limit.h"
#include "tests/model/model_compare.h"
#include "tests/solver/outline_gen.h"

using namespace model_harness;
using model_compare::modelDifference;
namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Roofs
//----------------------------------------------------------------------------------
struct Roof {
    const char *name;
    std::vector<RoofRing> rings;
    std::vector<RoofRidge> ridges;
};

// The outline solved (it must be complete), as the rings and ridges a model is built from.
Roof solved(const char *name, const og::Pts &pts, const std::vector<double> &slopes = {})
{
    EXPECT_TRUE(solve(pts, slopes)) << name;
    return {name, outlineRings, roofRidges};
}

// Small and large, hipped, weighted, with gables and with a step: every step of a build has work.
std::vector<Roof> roofs()
{
    std::mt19937_64 rng(20);
    std::vector<Roof> out;
    out.push_back(solved("L", stepEll));
    out.push_back(solved("L with gables", stepEll, {45, 90, 45, 45, 90, 45}));
    og::Pts big = og::rectilinearFootprint(512);
    std::vector<double> weights;
    for (size_t i = 0; i < big.size(); i++) weights.push_back(i % 3 == 0 ? 30.0 : i % 3 == 1 ? 45.0 : 60.0);
    out.push_back(solved("rectilinear 512, weighted", big, weights));
    out.push_back(solved("random star 64", og::randomStar(rng, 64)));
    setRoofByHand(stepEll, {45, 45, 90, 45, 45, 45}, stepEllRidges);
    out.push_back({"L with a step, by hand", outlineRings, roofRidges});
    return out;
}

//----------------------------------------------------------------------------------
// Reuse and interleaving
//----------------------------------------------------------------------------------
TEST(ModelBuilder, InterleavedBuildsGiveTheModelsOfFreshBuilds)
{
    const std::vector<Roof> all = roofs();
    std::vector<RoofModel> fresh;
    for (const Roof &r : all) {
        fresh.push_back(buildRoofModel(r.rings, r.ridges));
        ASSERT_TRUE(fresh.back().built && fresh.back().checksPassed) << r.name << ": " << fresh.back().message;
    }
    RoofModelBuilder shared;                           // every roof into one builder, in turn
    std::vector<RoofModelBuilder> own(all.size());     // each roof into a builder of its own, the builds interleaved
    for (int round = 0; round < 3; round++)
        for (size_t k = 0; k < all.size(); k++) {
            size_t i = round % 2 == 0 ? k : all.size() - 1 - k;
            EXPECT_EQ(modelDifference(buildRoofModel(shared, all[i].rings, all[i].ridges), fresh[i]), "") << all[i].name << " round " << round;
            EXPECT_EQ(modelDifference(buildRoofModel(own[i], all[i].rings, all[i].ridges), fresh[i]), "") << all[i].name << " round " << round;
        }
}

TEST(ModelBuilder, AReusedBuilderGivesTheFirstRoofExactlyAfterALargerOne)
{
    const std::vector<Roof> all = roofs();
    const Roof &small = all[1], &large = all[2];
    const RoofModel first = buildRoofModel(small.rings, small.ridges);
    RoofModelBuilder builder;
    buildRoofModel(builder, small.rings, small.ridges);
    const RoofModel &second = buildRoofModel(builder, large.rings, large.ridges);
    EXPECT_GT(second.faces.size(), 10 * first.faces.size());
    EXPECT_EQ(modelDifference(buildRoofModel(builder, small.rings, small.ridges), first), "");
    // A refused build between them leaves nothing behind either.
    std::vector<RoofRing> open = small.rings;
    open[0].resize(2);
    EXPECT_FALSE(buildRoofModel(builder, open, {}).built);
    EXPECT_EQ(modelDifference(buildRoofModel(builder, small.rings, small.ridges), first), "");
}

TEST(ModelBuilder, ARepeatedBuildIntoTheSameBuilderTakesNoNewMemory)
{
    for (const Roof &r : roofs()) {
        RoofModelBuilder builder;
        buildRoofModel(builder, r.rings, r.ridges);
        for (int again = 0; again < 2; again++) {
            allocation_limit::AllocationWatch watch(-1);
            buildRoofModel(builder, r.rings, r.ridges);
            EXPECT_EQ(watch.made(), 0) << r.name << " build " << again + 2;
        }
    }
}

//----------------------------------------------------------------------------------
// Exhausted memory
//----------------------------------------------------------------------------------
// Every allocation of a build made to fail in turn: the build ends with no model and says why,
// never ends the process; the builder then builds the roof as ever.
TEST(ModelBuilder, ExhaustedMemoryIsAnOutcome)
{
    const std::vector<Roof> all = roofs();
    for (size_t which : {size_t(1), size_t(4)}) {
        const Roof &r = all[which];
        const RoofModel fresh = buildRoofModel(r.rings, r.ridges);
        int64_t needed;
        {
            allocation_limit::AllocationWatch watch(-1);
            RoofModelBuilder builder;
            buildRoofModel(builder, r.rings, r.ridges);
            needed = watch.made();
        }
        ASSERT_GT(needed, 10);
        for (int64_t allowed = 0; allowed < needed; allowed++) {
            RoofModelBuilder builder;
            {
                allocation_limit::AllocationWatch watch(allowed);
                const RoofModel &m = buildRoofModel(builder, r.rings, r.ridges);
                ASSERT_FALSE(m.built) << r.name << " with " << allowed << " allocations";
                EXPECT_TRUE(m.faces.empty() && m.vertices.empty() && m.lines.empty());
                EXPECT_NE(m.message.find("out of memory"), std::string::npos) << m.message;
            }
            EXPECT_EQ(modelDifference(buildRoofModel(builder, r.rings, r.ridges), fresh), "") << r.name << " after " << allowed;
        }
    }
}

//----------------------------------------------------------------------------------
// Refusals
//----------------------------------------------------------------------------------
TEST(ModelBuilder, CourtyardsAreRefusedForNow)
{
    std::vector<RoofRing> rings = {{{{0, 0}, 0.7}, {{100, 0}, 0.7}, {{100, 100}, 0.7}, {{0, 100}, 0.7}},
                                   {{{40, 40}, 0.7}, {{40, 60}, 0.7}, {{60, 60}, 0.7}, {{60, 40}, 0.7}}};
    RoofModel m = buildRoofModel(rings, {});
    EXPECT_FALSE(m.built);
    EXPECT_EQ(m.message, "courtyards are not modelled yet");
    EXPECT_EQ(buildRoofModel({}, {}).message, "the outline has fewer than three edges");
}

//----------------------------------------------------------------------------------
// The caller's floating-point state
//----------------------------------------------------------------------------------
// The traps armed as in the designer and an untrapped flag raised before the build: a build
// whose sums overflow (ridges thrown to the ends of the doubles) and a plain one both leave
// the traps armed, that flag raised and no flag of their own.
TEST(ModelBuilder, TheCallersTrapsAndFlagsComeBackAsTheyWere)
{
    const std::vector<Roof> all = roofs();
    std::vector<RoofRidge> wild = all[0].ridges;
    wild.push_back({{1e308, -1e308}, {-1e308, 1e308}, 0, 1, -1});
    wild.push_back({{1e-310, 5e-324}, {0, 0}, 2, 3, -1});
    RoofModelBuilder builder;
    const std::vector<RoofRidge> *cases[2] = {&wild, &all[0].ridges};
    for (const std::vector<RoofRidge> *ridges : cases) {
        fpTrapsArm();
        int traps = fegetexcept();
        std::feraiseexcept(FE_UNDERFLOW);              // not trapped: a flag the caller set
        buildRoofModel(builder, all[0].rings, *ridges);
        int traps2 = fegetexcept(), flags = std::fetestexcept(FE_ALL_EXCEPT);
        fpTrapsDisarm();                               // the shared settings as every test finds them
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(traps2, traps);
        EXPECT_EQ(flags, FE_UNDERFLOW);
    }
    EXPECT_TRUE(builder.model.built && builder.model.checksPassed) << builder.model.message;
}

}  // namespace
