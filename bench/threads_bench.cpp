// threads_bench.cpp: many roofs on many threads. 10 000 random star-shaped outlines of about
// 20 corners (fixed seed, made once, before any timing) solved on 1, 2, 4 and 8 threads, each
// thread with its own RoofSolver and an even share of the outlines. Each row reports the rate
// (items_per_second: outlines solved per second, all threads together) and `speedup`, the
// rate over the one-thread rate measured in the same run; with no lock between solves it grows
// with the threads up to the machine's free cores.
//
// Index
//   - Outlines
//   - Solving on threads
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <latch>
#include <random>
#include <thread>
#include <vector>

#include "solver/roof_solve.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
constexpr int outlineCount = 10000;                    // outlines per row
constexpr uint64_t outlineSeed = 10000;                // the same outlines in every run

// The outlines, made once: random star-shaped, 18 to 22 corners, all slopes 45 degrees.
const std::vector<std::vector<RoofRing>> &outlines()
{
    static const std::vector<std::vector<RoofRing>> all = [] {
        std::mt19937_64 rng(outlineSeed);
        std::vector<std::vector<RoofRing>> v;
        v.reserve(outlineCount);
        while (static_cast<int>(v.size()) < outlineCount) {
            og::Pts pts = og::randomStar(rng, 18 + static_cast<int>(rng() % 5));
            if (!og::isSimple(pts)) continue;
            RoofRing ring;
            for (const Point2 &p : pts) ring.push_back({p, M_PI / 4});
            v.push_back({ring});
        }
        return v;
    }();
    return all;
}

//----------------------------------------------------------------------------------
// Solving on threads
//----------------------------------------------------------------------------------
// The outlines of [begin, end) solved one after the other by one solver; the complete ones
// counted.
int64_t solveShare(RoofSolver &solver, const std::vector<std::vector<RoofRing>> &all, size_t begin, size_t end)
{
    int64_t complete = 0;
    for (size_t i = begin; i < end; i++)
        if (solveRings(solver, all[i]).outcome == SolveComplete) complete++;
    return complete;
}

// Outlines per second of this run's one-thread row, which runs first; the others divide by it.
// Written and read by the benchmark's own thread only.
double oneThreadRate = 0.0;

void BM_solveOnThreads(benchmark::State &state)
{
    const std::vector<std::vector<RoofRing>> &all = outlines();
    int threads = static_cast<int>(state.range(0));
#ifdef KALVEDO_SOLVER_KEEPS_PROCESS_STATE
    if (threads > 1) {                                 // the build found the entry over the engine's process-wide state
        state.SkipWithError("the solver still keeps its state in the process: one thread only");
        for (auto _ : state) {}
        return;
    }
#endif
    std::vector<RoofSolver> solvers(static_cast<size_t>(threads)); // kept across iterations, as a server would
    int64_t complete = 0;
    double seconds = 0.0;                              // wall time of the timed iterations
    for (auto _ : state) {
        auto begun = std::chrono::steady_clock::now();
        std::vector<int64_t> done(static_cast<size_t>(threads), 0);
        std::latch start(threads);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; t++)
            pool.emplace_back([&, t] {
                size_t begin = all.size() * static_cast<size_t>(t) / static_cast<size_t>(threads);
                size_t end = all.size() * static_cast<size_t>(t + 1) / static_cast<size_t>(threads);
                start.arrive_and_wait();
                done[static_cast<size_t>(t)] = solveShare(solvers[static_cast<size_t>(t)], all, begin, end);
            });
        for (std::thread &th : pool) th.join();
        complete = 0;
        for (int64_t d : done) complete += d;
        benchmark::DoNotOptimize(complete);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    }
    int64_t items = state.iterations() * static_cast<int64_t>(all.size());
    state.SetItemsProcessed(items);
    double rate = static_cast<double>(items) / seconds;
    if (threads == 1) oneThreadRate = rate;
    state.counters["speedup"] = oneThreadRate > 0.0 ? rate / oneThreadRate : NAN; // NaN: no one-thread row ran before
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(all.size());
}

}  // namespace

BENCHMARK(BM_solveOnThreads)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
