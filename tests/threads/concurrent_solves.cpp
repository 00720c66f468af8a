// concurrent_solves.cpp: solves on several threads at once give the roofs that the same solves
// give one after the other. Each thread owns its RoofSolver and reuses it from outline to
// outline; the threads go through the same outlines in different orders, so that they are in
// the engine at the same time on different work. Run under ThreadSanitizer (label `threads`),
// a shared writable object in the engine shows as a data race even where the roofs agree.
//
// Index
//   - The roofs one after the other
//   - One thread
//   - Two threads
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/roof_solve.h"
#include "tests/threads/threads_cases.h"

namespace tc = threads_cases;

namespace {

//----------------------------------------------------------------------------------
// The roofs one after the other
//----------------------------------------------------------------------------------
constexpr int outlineCount = 300;                      // a few hundred: enough that the threads overlap throughout

// The outlines and their roofs, each solved alone by a fresh solver on the test's own thread.
struct Reference {
    std::vector<tc::Case> cases;                       // the outlines
    std::vector<SolveResult> results;                  // the roof of each
};

const Reference &reference()
{
    static const Reference ref = [] {
        Reference r;
        r.cases = tc::outlines(outlineCount);
        for (const tc::Case &c : r.cases) {
            RoofSolver solver;
            r.results.push_back(solveRings(solver, c.rings));
        }
        return r;
    }();
    return ref;
}

// The comparison is only worth something when most outlines have a roof with ridges.
TEST(ConcurrentSolves, OneThreadReferenceHasRoofsToCompare)
{
    const Reference &ref = reference();
    ASSERT_EQ(ref.results.size(), static_cast<size_t>(outlineCount));
    int complete = 0;
    for (size_t i = 0; i < ref.results.size(); i++)
        if (ref.results[i].outcome == SolveComplete && !ref.results[i].ridges.empty()) complete++;
    EXPECT_GE(complete, outlineCount * 9 / 10) << "of " << outlineCount << " outlines";
}

//----------------------------------------------------------------------------------
// One thread
//----------------------------------------------------------------------------------
// One solver reused from outline to outline, last to first: its kept scratch changes nothing.
TEST(ConcurrentSolves, OneThreadReusingItsSolverGivesTheSameRoofs)
{
    const Reference &ref = reference();
    RoofSolver solver;
    for (size_t k = ref.cases.size(); k-- > 0;) {
        std::string why = tc::solveDifference(ref.results[k], solveRings(solver, ref.cases[k].rings));
        EXPECT_EQ(why, "") << ref.cases[k].name;
    }
}

//----------------------------------------------------------------------------------
// Two threads
//----------------------------------------------------------------------------------
// Two threads at once, each with its own solver: one goes first to last, the other last to
// first, then each again in the other's order; every roof as solved alone.
TEST(ConcurrentSolves, TwoThreadsGiveTheRoofsOfOneAfterTheOther)
{
    SKIP_WHILE_THE_SOLVER_KEEPS_PROCESS_STATE();
    const Reference &ref = reference();
    size_t n = ref.cases.size();
    std::vector<std::vector<std::string>> differences(2, std::vector<std::string>(2 * n));
    tc::onThreads(2, [&](int t) {
        RoofSolver solver;
        for (size_t step = 0; step < 2 * n; step++) {
            bool forward = (step < n) == (t == 0);
            size_t k = forward ? step % n : n - 1 - step % n;
            differences[static_cast<size_t>(t)][step] = tc::solveDifference(ref.results[k], solveRings(solver, ref.cases[k].rings));
        }
    });
    for (int t = 0; t < 2; t++)
        for (size_t step = 0; step < 2 * n; step++) {
            bool forward = (step < n) == (t == 0);
            size_t k = forward ? step % n : n - 1 - step % n;
            EXPECT_EQ(differences[static_cast<size_t>(t)][step], "") << "thread " << t << ": " << ref.cases[k].name;
        }
}

// Two threads on the same outline at the same moment, each with its own solver: the worst
// case for a shared scratch, since both touch the same sizes and the same steps together.
TEST(ConcurrentSolves, TwoThreadsOnTheSameOutlineAtOnceAgree)
{
    SKIP_WHILE_THE_SOLVER_KEEPS_PROCESS_STATE();
    const Reference &ref = reference();
    size_t n = std::min<size_t>(ref.cases.size(), 60);
    std::vector<std::vector<std::string>> differences(2, std::vector<std::string>(n));
    tc::onThreads(2, [&](int t) {
        RoofSolver solver;
        for (size_t k = 0; k < n; k++)
            differences[static_cast<size_t>(t)][k] = tc::solveDifference(ref.results[k], solveRings(solver, ref.cases[k].rings));
    });
    for (int t = 0; t < 2; t++)
        for (size_t k = 0; k < n; k++) EXPECT_EQ(differences[static_cast<size_t>(t)][k], "") << "thread " << t << ": " << ref.cases[k].name;
}

}  // namespace
