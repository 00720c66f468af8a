// concurrent_solves_test.cpp: solves are values. Two threads, each with its own solver, solve
// a few hundred outlines at once (one of them with an observer and progress on) and get,
// bit for bit, the results of the same solves one after the other; a solve's memory budget is
// its own and running out of it is an outcome, after which the process and the next solve go
// on. Run under ThreadSanitizer by the sanitizer build (ctest label "threads").
//
// Index
//   - Outlines
//   - Two threads
//   - Memory
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
// Star-shaped, rectilinear and comb outlines, some weighted, some with gables.
std::vector<std::vector<RoofRing>> manyOutlines(int count)
{
    std::mt19937_64 rng(77);
    std::vector<std::vector<RoofRing>> out;
    while (static_cast<int>(out.size()) < count) {
        int kind = static_cast<int>(out.size() % 3);
        og::Pts p = kind == 0 ? og::randomStar(rng, 8 + static_cast<int>(rng() % 40))
                  : kind == 1 ? og::randomRectilinear(rng, 2 + static_cast<int>(rng() % 6))
                              : og::randomComb(rng, 2 + static_cast<int>(rng() % 5));
        if (p.size() < 3 || !og::isSimple(p)) continue;
        std::vector<double> slopes;
        if (out.size() % 4 != 0) slopes = og::randomSlopes(rng, p.size());
        if (out.size() % 8 == 3)
            for (double &s : slopes)
                if (rng() % 4 == 0) s = 90.0;
        out.push_back({ringOf(p, slopes)});
    }
    return out;
}

// What a solve gave, to compare bit for bit.
struct Outcome {
    SolveOutcome outcome;
    std::vector<RoofRidge> ridges;
    int64_t events;
};

bool sameBits(const RoofRidge &a, const RoofRidge &b)
{
    return std::memcmp(&a.start, &b.start, sizeof(Point2)) == 0 && std::memcmp(&a.end, &b.end, sizeof(Point2)) == 0 && a.leftEdge == b.leftEdge &&
           a.rightEdge == b.rightEdge && a.wallEdge == b.wallEdge;
}

bool sameBits(const Outcome &a, const Outcome &b)
{
    if (a.outcome != b.outcome || a.events != b.events || a.ridges.size() != b.ridges.size()) return false;
    for (size_t i = 0; i < a.ridges.size(); i++)
        if (!sameBits(a.ridges[i], b.ridges[i])) return false;
    return true;
}

// An observer that counts what it is told: its context is its thread's own.
struct Counts {
    int64_t added, moved, levels;
};
void countAdded(void *c, const RoofRidge &) { static_cast<Counts *>(c)->added++; }
void countMoved(void *c, const RoofRidge &, const Point2 &) { static_cast<Counts *>(c)->moved++; }
void countLevel(void *c, int32_t) { static_cast<Counts *>(c)->levels++; }
bool neverEsc(void *) { return false; }

}  // namespace

//----------------------------------------------------------------------------------
// Two threads
//----------------------------------------------------------------------------------
TEST(ConcurrentSolves, TwoThreadsGiveTheResultsOfOneAfterTheOther)
{
    const std::vector<std::vector<RoofRing>> outlines = manyOutlines(300);
    std::vector<Outcome> alone;
    RoofSolver one;
    for (const auto &rings : outlines) {
        const SolveResult &r = solveRings(one, rings);
        alone.push_back({r.outcome, r.ridges, r.stats.events});
    }
    std::vector<Outcome> forward(outlines.size()), backward(outlines.size());
    Counts counts = {0, 0, 0};
    std::thread a([&] {
        RoofSolver solver;
        for (size_t i = 0; i < outlines.size(); i++) {
            const SolveResult &r = solveRings(solver, outlines[i]);
            forward[i] = {r.outcome, r.ridges, r.stats.events};
        }
    });
    std::thread b([&] {
        RoofSolver solver;
        const SolveObserver observer = {&counts, neverEsc, countAdded, countMoved, nullptr, countLevel};
        SolveOptions options;
        options.observer = &observer;
        options.progress = true;
        for (size_t i = outlines.size(); i-- > 0;) {
            const SolveResult &r = solveRings(solver, outlines[i], options);
            backward[i] = {r.outcome, r.ridges, r.stats.events};
        }
    });
    a.join();
    b.join();
    int complete = 0;
    for (size_t i = 0; i < outlines.size(); i++) {
        EXPECT_TRUE(sameBits(forward[i], alone[i])) << "outline " << i << ", the first thread";
        EXPECT_TRUE(sameBits(backward[i], alone[i])) << "outline " << i << ", the second thread, observed";
        complete += alone[i].outcome == SolveComplete;
    }
    EXPECT_GT(complete, 250);
    EXPECT_GT(counts.added, 0);
    EXPECT_GT(counts.moved, 0);
    EXPECT_GT(counts.levels, 0);
}

//----------------------------------------------------------------------------------
// Memory
//----------------------------------------------------------------------------------
TEST(ConcurrentSolves, ABudgetTooSmallIsAnOutcomeAndTheNextSolveGoesOn)
{
    std::mt19937_64 rng(5);
    const std::vector<RoofRing> rings = {ringOf(og::randomStar(rng, 200))};
    RoofSolver solver;
    SolveOptions small;
    small.memoryBudget = 4096;                         // far less than 200 corners need
    const SolveResult &r = solveRings(solver, rings, small);
    EXPECT_EQ(r.outcome, SolveOutOfMemory);
    EXPECT_NE(r.reason.find("memory"), std::string::npos) << r.reason;
    EXPECT_TRUE(r.ridges.empty());
    EXPECT_GT(r.stats.peakBytes, small.memoryBudget);
    // The same solver, the default budget: the whole roof, within it.
    const SolveResult &again = solveRings(solver, rings);
    EXPECT_EQ(again.outcome, SolveComplete) << again.reason;
    EXPECT_FALSE(again.ridges.empty());
    EXPECT_GT(again.stats.peakBytes, 0u);
    EXPECT_LE(again.stats.peakBytes, SolveOptions().memoryBudget);
    // Another thread's solve with a small budget of its own leaves this one's alone.
    std::thread other([&] {
        RoofSolver mine;
        EXPECT_EQ(solveRings(mine, rings, small).outcome, SolveOutOfMemory);
    });
    RoofSolver here;
    EXPECT_EQ(solveRings(here, rings).outcome, SolveComplete);
    other.join();
}

// A re-solve of the same outline reuses the solver's lists: their capacity stays, and the
// result is the same.
TEST(ConcurrentSolves, ASecondSolveOfTheSameOutlineKeepsItsScratch)
{
    std::mt19937_64 rng(9);
    const std::vector<RoofRing> rings = {ringOf(og::randomStar(rng, 120))};
    RoofSolver solver;
    const SolveResult &first = solveRings(solver, rings);
    ASSERT_EQ(first.outcome, SolveComplete);
    std::vector<RoofRidge> ridges = first.ridges;
    const RoofRidge *where = solver.result.ridges.data();
    uint64_t peak = first.stats.peakBytes;
    const SolveResult &second = solveRings(solver, rings);
    EXPECT_EQ(second.outcome, SolveComplete);
    EXPECT_EQ(second.ridges.data(), where);            // the same storage
    EXPECT_EQ(second.stats.peakBytes, peak);           // nothing grew
    ASSERT_EQ(second.ridges.size(), ridges.size());
    for (size_t i = 0; i < ridges.size(); i++) EXPECT_TRUE(sameBits(second.ridges[i], ridges[i])) << i;
}
