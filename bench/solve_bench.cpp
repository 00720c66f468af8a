// solve_bench.cpp: solveRoof (progress display off) against CGAL's straight skeleton on the
// same outlines: regular polygons and stars of 8 to 512 edges, rectilinear footprints of
// about 40 and 200 edges. All slopes equal, so both compute the same roof.
//
// Index
//   - Outlines
//   - Our solver
//   - CGAL
#include <benchmark/benchmark.h>

#include "solver/roof_records.h"
#include "solver/solve_driver.h"
#include "solver/solver_hooks.h"
#include "solver/wavefront_step.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
// Regular polygons and stars have many events at one height; the random star-shaped outlines
// have one event per level, the solver's worst case.
enum Shape { Regular = 0, Star = 1, Rectilinear = 2, RandomStar = 3 };

static og::Pts shapeOf(int shape, int n)
{
    if (shape == Regular) return og::regularPolygon(n);
    if (shape == Star) return og::starPolygon(n);
    if (shape == Rectilinear) return og::rectilinearFootprint(n);
    std::mt19937_64 rng(static_cast<uint64_t>(n));
    return og::randomStar(rng, n);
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

//----------------------------------------------------------------------------------
// Our solver
//----------------------------------------------------------------------------------
static void BM_solveRoof(benchmark::State &state)
{
    og::Pts pts = shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    setOutlineTo(pts);
    progressMode = false;
    debugMode = false;
    for (auto _ : state) {
        solveRoof();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["edges"] = static_cast<double>(pts.size());
    state.counters["ridges"] = ridges.count;
    state.counters["complete"] = lastSolveOutcome == SolveComplete ? 1 : 0;
    state.counters["steps"] = static_cast<double>(stepsTaken); // against the budget of 10 n + 100
}

// Corner dragging re-solves on every pointer move with the progress display on (its default):
// the solver calls its hooks for every new and grown ridge and every level. Here the hooks only
// count, so the row shows the solver's own share of a progress solve (the drawing is the
// designer's, measured in modify_bench).
static int64_t hookCalls = 0;
static bool countPass() { return ++hookCalls < 0; }
static void countRidge(RidgeSeg *) { ++hookCalls; }
static void countMove(RidgeSeg *, const Point2 &) { ++hookCalls; }
static void countLevel() { ++hookCalls; }

static void BM_solveRoofProgressOn(benchmark::State &state)
{
    og::Pts pts = shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    setOutlineTo(pts);
    progressMode = true;
    debugMode = false;
    solverHooks = {countPass, countRidge, countMove, nullptr, countLevel};
    hookCalls = 0;
    for (auto _ : state) {
        solveRoof();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["hook_calls"] = benchmark::Counter(static_cast<double>(hookCalls), benchmark::Counter::kAvgIterations);
    solverHooks = {};
    progressMode = false;
    state.counters["edges"] = static_cast<double>(pts.size());
}

// The step alone, on the driver's work list, without the driver's preparation of the edges,
// orientation and guards.
static void BM_solveStepOnly(benchmark::State &state)
{
    og::Pts pts = shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    setOutlineTo(pts);
    progressMode = false;
    debugMode = false;
    solveRoof();                                       // prepares the edges, orientation and guards
    for (auto _ : state) {
        listClear(ridges);
        ItemList work;
        listInit(work, outlineItemSize, workListTag);
        for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) listAppend(work, asItem(e), true);
        stepsTaken = 0;
        solveStep(work);
        listClear(work);
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["edges"] = static_cast<double>(pts.size());
}

//----------------------------------------------------------------------------------
// CGAL
//----------------------------------------------------------------------------------
static void BM_cgalSkeleton(benchmark::State &state)
{
    og::Pts pts = shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto poly = cgal_skeleton::toPolygon<cgal_skeleton::K>(pts);
    size_t edges = 0;
    for (auto _ : state) {
        auto ss = CGAL::create_interior_straight_skeleton_2(poly);
        edges = ss ? ss->size_of_halfedges() / 2 : 0;
        benchmark::DoNotOptimize(edges);
    }
    state.counters["edges"] = static_cast<double>(pts.size());
    state.counters["skeleton_edges"] = static_cast<double>(edges);
}

static void shapes(benchmark::internal::Benchmark *b)
{
    for (int n : {8, 32, 128, 512}) b->Args({Regular, n});
    for (int n : {8, 32, 128, 512}) b->Args({Star, n});
    for (int n : {40, 200}) b->Args({Rectilinear, n});
    for (int n : {8, 32, 128, 512}) b->Args({RandomStar, n});
    b->ArgNames({"shape", "n"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_solveRoof)->Apply(shapes);
BENCHMARK(BM_solveStepOnly)->Apply(shapes);
BENCHMARK(BM_solveRoofProgressOn)->Args({Regular, 32})->Args({RandomStar, 32})->Args({Rectilinear, 40})->ArgNames({"shape", "n"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cgalSkeleton)->Apply(shapes);

BENCHMARK_MAIN();
