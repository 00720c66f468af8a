// modify_bench.cpp: one accepted corner move with its re-solve, as a drag does it each pass,
// on outlines of 8 to 10 000 edges; the whole step with the 3D inset (re-solve, model, inset)
// up to 10 000 edges; and the re-solve of a drag step alone (progress off). Each reports the
// heap allocations (operator new) of one step after the first two, as the counter "allocs".
//
// Index
//   - Allocation counting: the program's operator new and delete
//   - Outlines: a star-like polygon with reflex corners
//   - The drag: moveCornerStep between two positions of one corner
//   - The re-solve alone, and the engine's share of it
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/shell.h"
#include "display/view3d.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "solver/outline_crossing.h"

//----------------------------------------------------------------------------------
// Allocation counting
//----------------------------------------------------------------------------------
// Every operator new of this program counts one; the steps' counters read the difference.
static std::atomic<uint64_t> allocations{0};

static void *countedAlloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    void *p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

static void *countedAlignedAlloc(std::size_t size, std::align_val_t align)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    void *p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void *operator new(std::size_t size) { return countedAlloc(size); }
void *operator new[](std::size_t size) { return countedAlloc(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void *operator new(std::size_t size, std::align_val_t align) { return countedAlignedAlloc(size, align); }
void *operator new[](std::size_t size, std::align_val_t align) { return countedAlignedAlloc(size, align); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// The allocations per iteration since `from`, as a counter of the benchmark.
benchmark::Counter allocationsSince(uint64_t from)
{
    return benchmark::Counter(static_cast<double>(allocations.load() - from), benchmark::Counter::kAvgIterations);
}

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
// Corners around the drawing area's centre at uneven radii, clockwise on the screen, so the
// roof has both edge and split events.
void buildStar(int edges)
{
    clearAll();
    for (int i = 0; i < edges; ++i) {
        double a = -2.0 * M_PI * i / edges;
        double r = 150.0 + 60.0 * std::sin(i * 2.3) + 20.0 * std::cos(i * 0.7);
        double a2 = -2.0 * M_PI * (i + 1) / edges;
        double r2 = 150.0 + 60.0 * std::sin((i + 1) * 2.3) + 20.0 * std::cos((i + 1) * 0.7);
        addEdgeFromPoints(260 + r * std::cos(a), 240 + r * std::sin(a), 260 + r2 * std::cos(a2), 240 + r2 * std::sin(a2),
                          defaultSlope);
    }
}

// Whether the outline crosses or touches itself: a star of 10 000 corners packs them closely.
bool outlineCrossesItself()
{
    std::vector<RoofRing> rings = documentRings();
    std::vector<CrossEdge> edges;
    int32_t n = static_cast<int32_t>(rings[0].size());
    for (int32_t i = 0; i < n; ++i)
        edges.push_back({rings[0][i].start, rings[0][(i + 1) % n].start, (i + n - 1) % n, (i + 1) % n});
    CrossingScratch scratch;
    int32_t first = -1, second = -1;
    return edgesCross(scratch, edges, first, second);
}

// The corner's move of a drag step: two units in and one across up to 1 000 edges; on more,
// where the neighbours come closer, as much less as they.
Point2 dragMove(int edges)
{
    double share = edges > 1000 ? 1000.0 / edges : 1.0;
    return {-2.0 * share, 1.0 * share};
}

//----------------------------------------------------------------------------------
// The drag
//----------------------------------------------------------------------------------
// The drag step, optionally (range 2) with the 3D inset shown: then the pass's end builds the
// model of the new roof and draws the inset, as the designer's main loop does.
void BM_MoveCornerStep(benchmark::State &state)
{
    static bool started = false;
    if (!started) {
        prepareProgram();
        startUp();                                     // the headless screen, lists and buttons
        started = true;
    }
    fpTrapsArm();                                      // as the designer computes; the reports below run without
    int edges = static_cast<int>(state.range(0));
    buildStar(edges);
    if (outlineCrossesItself()) state.SkipWithError("the outline crosses itself");
    progressMode = state.range(1) != 0;                // on: each ridge drawn as found; off: one redraw at the end
    debugMode = false;
    editMode = Closed;
    solveRoof();

    selectedEdge = listHeadAs<OutlineEdge>(outline);
    selectedPrevEdge = listPrevAs(outline, selectedEdge);
    selectedNextEdge = listNextAs(outline, selectedEdge);
    selectedPrevPrevEdge = listPrevAs(outline, selectedPrevEdge);
    editMode = MovingCorner;
    bool inset = state.range(2) != 0;
    view3dState = inset ? PlanWithInset : PlanOnly;
    const Point2 base = selectedEdge->line.start;
    const Point2 inward = {base.x + dragMove(edges).x, base.y + dragMove(edges).y};
    lastHandledPointer = base;

    bool out = false;
    auto step = [&] {
        out = !out;
        pointerSnapped = out ? inward : base;          // the solve's own input passes overwrite the sample
        pointerWorld = pointerSnapped;
        pointerOutsideView = false;
        moveCornerStep();
        if (inset) keepView3dWhole();
    };
    step();                                            // the first steps of a drag take the room the next reuse
    step();
    uint32_t rendersBefore = view3dRenders();
    uint64_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["allocs"] = allocationsSince(allocationsBefore);
    bool followed = pointsEqual(selectedEdge->line.start, out ? inward : base);
    if (!followed || editMode != MovingCorner || lastSolveOutcome != SolveComplete) state.SkipWithError("the corner did not move");
    state.counters["ridges"] = ridges.count;
    if (inset) state.counters["insets"] = benchmark::Counter(view3dRenders() - rendersBefore, benchmark::Counter::kAvgIterations);
    clearAll();
    view3dState = PlanOnly;
    fpTrapsDisarm();
}
BENCHMARK(BM_MoveCornerStep)
    ->ArgNames({"edges", "progress", "inset"})
    ->ArgsProduct({{8, 32, 128, 1000}, {0, 1}, {0}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveCornerStep)                           // the whole step: re-solve, model, inset
    ->ArgNames({"edges", "progress", "inset"})
    ->ArgsProduct({{32, 128, 1000}, {0}, {1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveCornerStep)                           // the drag at 10 000 edges, without and with the inset
    ->ArgNames({"edges", "progress", "inset"})
    ->ArgsProduct({{10000}, {0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

//----------------------------------------------------------------------------------
// The re-solve alone
//----------------------------------------------------------------------------------
// The solver's share of a drag step: the outline with one corner moved, solved again.
void BM_DragResolve(benchmark::State &state)
{
    fpTrapsArm();
    int edges = static_cast<int>(state.range(0));
    buildStar(edges);
    progressMode = false;
    debugMode = false;
    if (outlineCrossesItself()) state.SkipWithError("the outline crosses itself");
    OutlineEdge *moved = listHeadAs<OutlineEdge>(outline);
    OutlineEdge *before = listPrevAs(outline, moved);
    const Point2 base = moved->line.start;
    const Point2 inward = {base.x + dragMove(edges).x, base.y + dragMove(edges).y};
    bool out = false;
    auto step = [&] {
        out = !out;
        moved->line.start = before->line.end = out ? inward : base;
        solveRoof();
    };
    step();                                            // the first steps take the room the next reuse
    step();
    uint64_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["allocs"] = allocationsSince(allocationsBefore);
    if (outlineCrossesItself()) state.SkipWithError("the moved outline crosses itself");
    if (lastSolveOutcome != SolveComplete) state.SkipWithError("the roof is not complete");
    state.counters["ridges"] = ridges.count;
    clearAll();
    fpTrapsDisarm();
}
BENCHMARK(BM_DragResolve)->ArgName("edges")->Arg(8)->Arg(32)->Arg(128)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine's share of the re-solve: the same rings solved again into one solver object, with
// no designer around it. The allocations of BM_DragResolve beyond these are the designer's.
void BM_EngineResolve(benchmark::State &state)
{
    fpTrapsArm();
    int edges = static_cast<int>(state.range(0));
    buildStar(edges);
    std::vector<RoofRing> rings = documentRings();
    clearAll();
    RoofSolver solver;
    RoofEdgeIn &moved = rings[0][0];
    const Point2 base = moved.start;
    const Point2 inward = {base.x - 2.0, base.y + 1.0};
    bool out = false;
    auto step = [&] {
        out = !out;
        moved.start = out ? inward : base;
        solveRings(solver, rings);
    };
    step();
    step();
    uint64_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(solver.result.ridges.size());
    }
    state.counters["allocs"] = allocationsSince(allocationsBefore);
    if (solver.result.outcome != SolveComplete) state.SkipWithError("the roof is not complete");
    state.counters["ridges"] = static_cast<double>(solver.result.ridges.size());
    fpTrapsDisarm();
}
BENCHMARK(BM_EngineResolve)->ArgName("edges")->Arg(8)->Arg(32)->Arg(128)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
