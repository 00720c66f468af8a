// model_bench.cpp: building the roof model and running its self-checks against the solve that
// precedes it, on the same outlines, in one run: regular polygons, stars and rectilinear
// footprints of 8 to 4 096 corners, random star-shaped outlines (the solver's slowest case)
// of 8 to 1 024, and weighted rectilinear footprints. The target: the model takes less time
// than the solve at every size. Each row times the model build and reports the solve's time
// (measured beside it), their ratio, and CGAL's skeleton of the same outline where CGAL can
// judge it (equal slopes) and finishes in reasonable time.
//
// Index
//   - Outlines
//   - Timing the solve and CGAL
//   - The model build
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "model/roof_model.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/solver/cgal_skeleton.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
enum Shape { Regular = 0, Star = 1, Rectilinear = 2, RandomStar = 3, WeightedRectilinear = 4 };

static og::Pts shapeOf(int shape, int n)
{
    if (shape == Regular) return og::regularPolygon(n);
    if (shape == Star) return og::starPolygon(n);
    if (shape == Rectilinear || shape == WeightedRectilinear) return og::rectilinearFootprint(n);
    std::mt19937_64 rng(static_cast<uint64_t>(n));
    return og::randomStar(rng, n);
}

// Weighted footprints take 30, 45 or 60 degrees by edge.
static void setOutlineTo(const og::Pts &pts, bool weighted)
{
    static const double pitches[3] = {30.0, 45.0, 60.0};
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = !weighted;
    startChain();
    for (size_t i = 0; i < pts.size(); i++) addChainPoint(pts[i].x, pts[i].y, degToRad(weighted ? pitches[i % 3] : 45.0));
    closeChain();
}

//----------------------------------------------------------------------------------
// Timing the solve and CGAL
//----------------------------------------------------------------------------------
// Seconds per call, repeated until a tenth of a second has gone (at least once).
template <class F> static double secondsPer(F f)
{
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    int runs = 0;
    double elapsed = 0.0;
    do {
        f();
        runs++;
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < 0.1);
    return elapsed / runs;
}

//----------------------------------------------------------------------------------
// The model build
//----------------------------------------------------------------------------------
static void BM_modelBuildAndChecks(benchmark::State &state)
{
    int shape = static_cast<int>(state.range(0));
    og::Pts pts = shapeOf(shape, static_cast<int>(state.range(1)));
    bool weighted = shape == WeightedRectilinear;
    setOutlineTo(pts, weighted);
    progressMode = false;
    debugMode = false;
    double solve = secondsPer([] { solveRoof(); });
    bool passed = buildRoofModel();
    for (auto _ : state) {
        buildRoofModel();
        benchmark::DoNotOptimize(roofModel.faces.data());
    }
    double model = secondsPer([] { buildRoofModel(); });
    state.counters["edges"] = static_cast<double>(pts.size());
    state.counters["faces"] = static_cast<double>(roofModel.faces.size());
    state.counters["checks"] = passed ? 1 : 0;
    state.counters["complete"] = lastSolveOutcome == SolveComplete ? 1 : 0;
    state.counters["solve_ms"] = solve * 1e3;
    state.counters["model_ms"] = model * 1e3;
    state.counters["model/solve"] = model / solve;
    // CGAL is slow on the many simultaneous events of regular polygons and stars: beside the
    // large ones it would take minutes.
    bool cgalInTime = shape == Rectilinear || shape == RandomStar || pts.size() <= 512;
    if (!weighted && cgalInTime) {
        auto poly = cgal_skeleton::toPolygon<cgal_skeleton::K>(pts);
        double cgal = secondsPer([&] { benchmark::DoNotOptimize(CGAL::create_interior_straight_skeleton_2(poly)); });
        state.counters["cgal_ms"] = cgal * 1e3;
        state.counters["solve/cgal"] = solve / cgal;
    }
}

static void shapes(benchmark::internal::Benchmark *b)
{
    for (int shape : {Regular, Star, Rectilinear, WeightedRectilinear})
        for (int n : {8, 64, 512, 4096}) b->Args({shape, n});
    for (int n : {8, 64, 512, 1024}) b->Args({RandomStar, n});
    b->ArgNames({"shape", "n"})->Unit(benchmark::kMicrosecond)->Iterations(3);
}

BENCHMARK(BM_modelBuildAndChecks)->Apply(shapes);

BENCHMARK_MAIN();
