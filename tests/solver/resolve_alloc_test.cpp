// resolve_alloc_test.cpp: a re-solve into the same solver takes no memory: a drag re-solves
// the outline it solved a moment ago, and every list of the engine keeps its capacity. The
// program's operator new counts its calls (the count is all this file adds to it).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {
std::atomic<int64_t> allocations{0};                  // calls of operator new in the program so far
}  // namespace

// The replacements hand malloc's memory out and back; GCC cannot see that they pair up.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void *operator new(std::size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(Resolve, TheSameOutlineAgainTakesNoMemory)
{
    struct Case {
        const char *name;
        std::vector<RoofRing> rings;
    };
    std::mt19937_64 rng(3);
    std::vector<Case> cases;
    for (int k = 0; k < 24; k++) {
        og::Pts p = k % 3 == 0 ? og::randomStar(rng, 40) : k % 3 == 1 ? og::randomRectilinear(rng, 5) : og::randomCollinear(rng, 20, 1.0 / 64);
        std::vector<double> slopes = og::randomSlopes(rng, p.size());
        if (k % 2 == 1)                                // gables: traces along the walls, steps, overlays
            for (double &s : slopes)
                if (rng() % 4 == 0) s = 90.0;
        if (k % 4 == 0) slopes.clear();                // all 45
        cases.push_back({k % 3 == 0 ? "star-shaped" : k % 3 == 1 ? "rectilinear" : "collinear runs", {ringOf(p, slopes)}});
    }
    cases.push_back({"square with a courtyard",
                     {ringOf({{0, 0}, {300, 0}, {300, 300}, {0, 300}}), ringOf({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, {}, 4)}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RoofSolver solver;
        int64_t fresh = allocations.load();
        solveRings(solver, c.rings);
        EXPECT_GT(allocations.load(), fresh) << "the first solve makes the solver's lists (and shows the count works)";
        int64_t before = allocations.load();
        const SolveResult &r = solveRings(solver, c.rings);
        int64_t taken = allocations.load() - before;
        EXPECT_EQ(taken, 0) << "outcome " << int(r.outcome) << ", " << r.ridges.size() << " ridges";
    }
}
