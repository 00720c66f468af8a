// roof_joints_test.cpp: the engine's check that the ridges join up as a roof's lines do, on
// solved roofs as they are (it holds) and with one fault put in each (it finds the fault
// where it is): a hip taken out, an end moved off its joint, a ridge cut in two pieces that
// still run straight on, ridges ending on a gable's line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "solver/engine_state.h"
#include "solver/roof_check.h"
#include "solver/tolerance.h"
#include "tests/solver/engine_harness.h"

namespace {

// The outline's corners start at (0, 0), so the engine's coordinates are the caller's.
const std::vector<Point2> ell = {{0, 0}, {200, 0}, {200, 80}, {90, 80}, {90, 160}, {0, 160}};
const std::vector<Point2> rectangle = {{0, 0}, {200, 0}, {200, 90}, {0, 90}};

bool near(const Point2 &a, const Point2 &b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }

}  // namespace

TEST(RoofJoints, FindsTheFaultWhereItIs)
{
    struct Case {
        const char *name;
        std::vector<Point2> outline;
        std::vector<double> slopes;
        std::function<void(std::vector<RoofRidge> &)> fault; // null: the roof as solved
        bool loose;
        Point2 at;                                     // where the loose end is, when loose
    } cases[] = {
        {"the L as solved", ell, {}, nullptr, false, {}},
        {"the rectangle with gables as solved (ends on the gables' lines)", rectangle, {45, 90, 45, 90}, nullptr, false, {}},
        {"a hip taken out: two lines turn at its far end",
         rectangle,
         {},
         [](std::vector<RoofRidge> &r) {
             for (size_t i = 0; i < r.size(); i++)
                 if (near(r[i].start, {0, 0}) || near(r[i].end, {0, 0})) {
                     r.erase(r.begin() + static_cast<long>(i));
                     return;
                 }
         },
         true,
         {45, 45}},
        {"an end moved a millionth of the size off its joint",
         rectangle,
         {},
         [](std::vector<RoofRidge> &r) {
             for (RoofRidge &g : r)
                 if (near(g.start, {200, 0})) g.end.x += 2e-4;
         },
         true,
         {155, 45}},                                   // the moved end, or the two it left turning there
        {"a ridge cut into two pieces that run straight on",
         rectangle,
         {},
         [](std::vector<RoofRidge> &r) {
             for (size_t i = 0; i < r.size(); i++)
                 if (std::fabs(r[i].start.y - 45) < 1e-9 && std::fabs(r[i].end.y - 45) < 1e-9) {
                     RoofRidge second = r[i];
                     Point2 mid = {0.5 * (r[i].start.x + r[i].end.x), 45};
                     r[i].end = mid;
                     second.start = mid;
                     r.push_back(second);
                     return;
                 }
         },
         false,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SolveOutcome outcome;
        engineSolve({ringOf(c.outline, c.slopes)}, FinderQueue, &outcome);
        ASSERT_EQ(outcome, SolveComplete) << engineResult().reason;
        EngineState &eng = *engineSolver().state;
        std::vector<RoofRidge> ridges = engineSolver().result.ridges;
        if (c.fault) c.fault(ridges);
        eng.result->ridges = ridges;                   // the check reads the state's result
        JointScratch scratch;
        Point2 at = {-1, -1};
        double join = modelJoinFactor * lengthTolerance(eng.wave.size);
        EXPECT_EQ(looseRidgeEnd(eng, scratch, join, at), c.loose);
        if (c.loose) {
            EXPECT_TRUE(std::fabs(at.x - c.at.x) < 1e-3 && std::fabs(at.y - c.at.y) < 1e-3) << at.x << " " << at.y;
        }
    }
}
