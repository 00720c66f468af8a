// solve_bench.cpp: the engine's entry (solveRings, one RoofSolver reused per benchmark, an
// observer whose input pass never answers Esc) against CGAL 5.5's straight skeleton on the same outlines, in the same run: regular polygons, stars, random star-shaped
// and random convex outlines, rectilinear footprints and combs of 8 to 4096 corners. All
// slopes equal, so both compute the same roof. Each row times ours and reports CGAL's time
// (measured once per row, outside the timed loop) and the ratio ours / CGAL as counters,
// with the longest stretch of work between two input passes. The growth of our time from 10 000
// to 300 000 corners on four families (CGAL beside ours at 10 000 corners, ours alone beyond),
// and outlines of a million corners of one kind each. And solves of many small outlines at
// once, on 1 to 8 threads, each thread with a solver of its own.
//
// Index
//   - Outlines
//   - Our solver beside CGAL
//   - The 10 000-corner outline
//   - Growth: 10 000 to 300 000 corners
//   - Degenerate giants: a million corners
//   - Many solves on many threads
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "solver/roof_solve.h"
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

static std::vector<RoofRing> ringsOf(const og::Pts &pts)
{
    RoofRing ring;
    for (const Point2 &p : pts) ring.push_back({p, degToRad(45.0)});
    return {ring};
}

// The designer's solves poll for input once per level and every few thousand candidates: an
// input pass that never answers Esc keeps that cost in the figures, and the gap measured.
static bool noEsc(void *) { return false; }
static const SolveObserver polling = {nullptr, noEsc, nullptr, nullptr, nullptr, nullptr};

static SolveOptions benchOptions()
{
    SolveOptions options;
    options.observer = &polling;
    return options;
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
    const std::vector<RoofRing> rings = ringsOf(pts);
    const SolveOptions options = benchOptions();
    RoofSolver solver;
    double gap = 0;
    for (auto _ : state) {
        solveRings(solver, rings, options);
        gap = std::max(gap, solver.result.stats.longestInputGap);
        benchmark::DoNotOptimize(solver.result.ridges.size());
    }
    double ours = 0;
    {
        auto start = std::chrono::steady_clock::now();   // one more solve, timed alone, for the ratio
        solveRings(solver, rings, options);
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double cgal = cgalSeconds(pts);
    state.counters["corners"] = static_cast<double>(pts.size());
    state.counters["complete"] = solver.result.outcome == SolveComplete ? 1 : 0;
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
    const std::vector<RoofRing> rings = ringsOf(shapeOf(RandomStar, 10000));
    const SolveOptions options = benchOptions();
    RoofSolver solver;
    double gap = 0;
    for (auto _ : state) {
        solveRings(solver, rings, options);
        gap = std::max(gap, solver.result.stats.longestInputGap);
    }
    state.counters["complete"] = solver.result.outcome == SolveComplete ? 1 : 0;
    state.counters["input_gap_ms"] = gap * 1e3;
    state.counters["peak_MiB"] = static_cast<double>(solver.result.stats.peakBytes) / (1 << 20); // against the 256 MiB budget
}
BENCHMARK(BM_solveRoof10k)->Unit(benchmark::kMillisecond)->Iterations(3);

//----------------------------------------------------------------------------------
// Growth: 10 000 to 300 000 corners
//----------------------------------------------------------------------------------
// Corners where the outline runs straight on dropped in one pass (the outline generator's
// own way starts over after each one, too slow at these sizes).
static og::Pts withoutStraightCorners(const og::Pts &in)
{
    og::Pts out;
    auto straight = [](const Point2 &a, const Point2 &b, const Point2 &c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) == 0.0; };
    for (const Point2 &v : in) {
        out.push_back(v);
        while (out.size() >= 3 && straight(out[out.size() - 3], out[out.size() - 2], out[out.size() - 1])) out.erase(out.end() - 2);
    }
    while (out.size() > 3 && straight(out[out.size() - 2], out.back(), out.front())) out.pop_back();
    while (out.size() > 3 && straight(out.back(), out[0], out[1])) out.erase(out.begin());
    return out;
}

// The families whose growth is measured, at about n corners.
static og::Pts largeShapeOf(int shape, int n)
{
    std::mt19937_64 rng(static_cast<uint64_t>(n));
    if (shape == Rectilinear) return withoutStraightCorners(og::randomRectilinear(rng, std::max(1, n * 2 / 7), true));
    return shapeOf(shape, n);
}

// One solve per row (the largest take seconds); CGAL once beside it at 10 000 corners on the
// random star-shaped outlines and the combs (under a minute each), left out beyond and on the
// convex and rectilinear outlines, where it passes a minute already (143 s on the convex one
// of 10 000 corners, 66 s on the rectilinear one of 3 686).
static void BM_solveLarge(benchmark::State &state)
{
    og::Pts pts = largeShapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<RoofRing> rings = ringsOf(pts);
    SolveOptions options = benchOptions();
    options.memoryBudget = uint64_t{4} << 30;          // beyond the designer's 256 MiB: a town's outlines, not a drawing
    RoofSolver solver;
    double ours = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        solveRings(solver, rings, options);
        ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(solver.result.ridges.size());
    }
    const int shape = static_cast<int>(state.range(0));
    double cgal = state.range(1) <= 10000 && (shape == RandomStar || shape == Comb) ? cgalSeconds(pts) : NAN;
    state.counters["corners"] = static_cast<double>(pts.size());
    state.counters["complete"] = solver.result.outcome == SolveComplete ? 1 : 0;
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["cgal_ms"] = cgal * 1e3;
    state.counters["ratio"] = ours / cgal;
    state.counters["peak_MiB"] = static_cast<double>(solver.result.stats.peakBytes) / (1 << 20);
    state.counters["bytes_per_corner"] = static_cast<double>(solver.result.stats.peakBytes) / static_cast<double>(pts.size());
}
BENCHMARK(BM_solveLarge)
    ->ArgNames({"shape", "n"})
    ->ArgsProduct({{RandomStar, RandomConvex, Rectilinear, Comb}, {10000, 30000, 100000, 300000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

//----------------------------------------------------------------------------------
// Degenerate giants: a million corners
//----------------------------------------------------------------------------------
// A strip whose two long sides zigzag by one unit at every corner, a strip whose long sides
// are runs of collinear corners one unit apart, and a circle: a million corners each, ours
// alone, with the memory the solve held per corner.
enum Giant { Zigzag = 0, CollinearStrip = 1, Circle = 2 };

static og::Pts giantOf(int kind, int n)
{
    og::Pts p;
    if (kind == Circle) return og::regularPolygon(n, 1e5);
    for (int i = 0; i < n / 2; i++) p.push_back({static_cast<double>(i), kind == Zigzag ? static_cast<double>(i % 2) : 0.0});
    for (int i = n / 2 - 1; i >= 0; i--) p.push_back({static_cast<double>(i), kind == Zigzag ? -10.0 - (i % 2) : -10.0});
    return p;
}

static void BM_solveGiant(benchmark::State &state)
{
    og::Pts pts = giantOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<RoofRing> rings = ringsOf(pts);
    SolveOptions options = benchOptions();
    options.memoryBudget = uint64_t{4} << 30;          // the designer's 256 MiB is for a drawing, not a town
    RoofSolver solver;
    for (auto _ : state) {
        solveRings(solver, rings, options);
        benchmark::DoNotOptimize(solver.result.ridges.size());
    }
    state.counters["corners"] = static_cast<double>(pts.size());
    state.counters["complete"] = solver.result.outcome == SolveComplete ? 1 : 0;
    state.counters["peak_MiB"] = static_cast<double>(solver.result.stats.peakBytes) / (1 << 20);
    state.counters["bytes_per_corner"] = static_cast<double>(solver.result.stats.peakBytes) / static_cast<double>(pts.size());
}
BENCHMARK(BM_solveGiant)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct({{Zigzag, CollinearStrip, Circle}, {100000, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

//----------------------------------------------------------------------------------
// Many solves on many threads
//----------------------------------------------------------------------------------
// 10 000 random star-shaped outlines of about 20 corners, shared out among the threads in
// equal runs; each thread solves its run with its own solver, silent as the batch tool's. The
// rate is outlines per second of wall time; the ratio, that rate over the one-thread rate
// (the goal: at least 0.8 of the thread count, no lock between solves).
constexpr int manyOutlines = 10000;

static const std::vector<std::vector<RoofRing>> &manyRings()
{
    static const std::vector<std::vector<RoofRing>> all = [] {
        std::vector<std::vector<RoofRing>> out;
        std::mt19937_64 rng(20261225);
        for (int i = 0; i < manyOutlines; i++) out.push_back(ringsOf(og::randomStar(rng, 16 + static_cast<int>(rng() % 9))));
        return out;
    }();
    return all;
}

static double oneThreadRate = 0.0;                     // outlines per second on one thread, once measured

// A thread's solver on cache lines of its own: its result's counters change at every event.
struct alignas(128) ThreadSolver {
    RoofSolver solver;                                 // reused for the thread's every outline
};

static void BM_solveManyOnThreads(benchmark::State &state)
{
    const int threads = static_cast<int>(state.range(0));
    const std::vector<std::vector<RoofRing>> &all = manyRings();
    std::vector<ThreadSolver> solvers(static_cast<size_t>(threads));
    std::vector<int> complete(static_cast<size_t>(threads), 0);
    double seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; t++)
            pool.emplace_back([&, t] {
                size_t from = all.size() * static_cast<size_t>(t) / static_cast<size_t>(threads);
                size_t to = all.size() * static_cast<size_t>(t + 1) / static_cast<size_t>(threads);
                RoofSolver &solver = solvers[static_cast<size_t>(t)].solver;
                int done = 0;
                for (size_t i = from; i < to; i++) done += solveRings(solver, all[i]).outcome == SolveComplete;
                complete[static_cast<size_t>(t)] = done;
            });
        for (std::thread &t : pool) t.join();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    double rate = manyOutlines * static_cast<double>(state.iterations()) / seconds;
    if (threads == 1) oneThreadRate = rate;
    int solved = 0;
    for (int c : complete) solved += c;
    state.counters["threads"] = threads;
    state.counters["outlines_per_s"] = rate;
    state.counters["ratio_to_one"] = oneThreadRate > 0.0 ? rate / oneThreadRate : NAN;
    state.counters["complete"] = solved;
}
BENCHMARK(BM_solveManyOnThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
