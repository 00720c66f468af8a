// solve_bench.cpp: solveRoof (progress and debug display off) against CGAL 5.5's straight
// skeleton on the same outlines, in the same run: regular polygons, stars, random star-shaped
// and random convex outlines, rectilinear footprints and combs of 8 to 4096 corners. All
// slopes equal, so both compute the same roof. Each row times ours and reports CGAL's time
// (measured once per row, outside the timed loop) and the ratio ours / CGAL as counters,
// with the longest stretch of work between two input passes.
//
// Index
//   - Outlines
//   - Our solver beside CGAL
//   - The 10 000-corner outline
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "document/outline_document.h"
#include "solver/skeleton_engine.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
// Regular polygons and stars have many events at one height; the random outlines one event
// per level.
enum Shape { Regular = 0, Star = 1, RandomStar = 2, RandomConvex = 3, Rectilinear = 4, Comb = 5 };

static og::Pts shapeOf(int shape, int n)
{
    std::mt19937_64 rng(static_cast<uint64_t>(n));
    switch (shape) {
    case Regular: return og::regularPolygon(n);
    case Star: return og::starPolygon(n);
    case RandomStar: return og::randomStar(rng, n);
    case RandomConvex: return og::randomConvex(rng, n);
    case Rectilinear: return og::rectilinearFootprint(n);
    default: return og::randomComb(rng, std::max(1, (n - 2) / 4));
    }
}

static void setOutlineTo(const og::Pts &pts)
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    startChain();
    for (const Point2 &p : pts) addChainPoint(p.x, p.y, degToRad(45.0));
    closeChain();
}

// Seconds per CGAL skeleton of pts: as many runs as fit in about 0.2 s, at least one. With
// KALVEDO_BENCH_OURS_ONLY set in the environment CGAL is left out (its star of 4096 corners
// takes minutes) and the ratio is not a number.
static double cgalSeconds(const og::Pts &pts)
{
    if (std::getenv("KALVEDO_BENCH_OURS_ONLY") != nullptr) return NAN;
    auto poly = cgal_skeleton::toPolygon<cgal_skeleton::K>(pts);
    int runs = 0;
    auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        auto ss = CGAL::create_interior_straight_skeleton_2(poly);
        benchmark::DoNotOptimize(ss);
        runs++;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < 0.2);
    return elapsed / runs;
}

//----------------------------------------------------------------------------------
// Our solver beside CGAL
//----------------------------------------------------------------------------------
static void BM_solveRoof(benchmark::State &state)
{
    og::Pts pts = shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    setOutlineTo(pts);
    progressMode = false;
    debugMode = false;
    double gap = 0;
    for (auto _ : state) {
        solveRoof();
        gap = std::max(gap, engineStats.longestInputGap);
        benchmark::DoNotOptimize(ridges.count);
    }
    double ours = 0;
    {
        auto start = std::chrono::steady_clock::now();   // one more solve, timed alone, for the ratio
        solveRoof();
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double cgal = cgalSeconds(pts);
    state.counters["corners"] = static_cast<double>(pts.size());
    state.counters["complete"] = lastSolveOutcome == SolveComplete ? 1 : 0;
    state.counters["cgal_ms"] = cgal * 1e3;
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["ratio"] = ours / cgal;
    state.counters["input_gap_ms"] = gap * 1e3;
}

static void shapes(benchmark::internal::Benchmark *b)
{
    for (int shape : {Regular, Star, RandomStar, RandomConvex, Rectilinear, Comb})
        for (int n : {8, 32, 128, 512, 1024, 4096}) b->Args({shape, n});
    b->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_solveRoof)->Apply(shapes);

//----------------------------------------------------------------------------------
// The 10 000-corner outline
//----------------------------------------------------------------------------------
// A random star-shaped outline of 10 000 corners (CGAL takes most of a minute and gigabytes
// on it, so it is left out here); the longest stretch between input passes is the counter
// that shows Esc stays within reach.
static void BM_solveRoof10k(benchmark::State &state)
{
    og::Pts pts = shapeOf(RandomStar, 10000);
    setOutlineTo(pts);
    progressMode = false;
    debugMode = false;
    double gap = 0;
    for (auto _ : state) {
        solveRoof();
        gap = std::max(gap, engineStats.longestInputGap);
    }
    state.counters["complete"] = lastSolveOutcome == SolveComplete ? 1 : 0;
    state.counters["input_gap_ms"] = gap * 1e3;
}
BENCHMARK(BM_solveRoof10k)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
