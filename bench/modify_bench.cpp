// modify_bench.cpp: one accepted corner move with its re-solve, as a drag does it each pass,
// on outlines of 8, 32 and 128 edges.
//
// Index
//   - Outlines: a star-like polygon with reflex corners
//   - The drag: moveCornerStep between two positions of one corner
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/shell.h"
#include "editor/dispatch.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "foundation/geometry.h"
#include "solver/roof_records.h"
#include "solver/solve_driver.h"

namespace {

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

//----------------------------------------------------------------------------------
// The drag
//----------------------------------------------------------------------------------
void BM_MoveCornerStep(benchmark::State &state)
{
    static bool started = false;
    if (!started) {
        startUp();
        started = true;
    }
    int edges = static_cast<int>(state.range(0));
    buildStar(edges);
    progressMode = false;                              // the roof is drawn once, at the solve's end
    debugMode = false;
    editMode = Closed;
    solveRoof();

    selectedEdge = listHeadAs<OutlineEdge>(outline);
    selectedPrevEdge = listPrevAs(outline, selectedEdge);
    selectedNextEdge = listNextAs(outline, selectedEdge);
    selectedPrevPrevEdge = listPrevAs(outline, selectedPrevEdge);
    editMode = MovingCorner;
    Point2 base = selectedEdge->line.start;
    pointerOutsideView = false;
    lastHandledPointer = base;

    bool out = false;
    for (auto _ : state) {
        out = !out;
        pointerSnapped = out ? Point2{base.x - 2.0, base.y + 1.0} : base; // inward and back
        pointerWorld = pointerSnapped;
        moveCornerStep();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["ridges"] = ridges.count;
    state.counters["moved"] = pointsEqual(lastHandledPointer, pointerSnapped) ? 1 : 0;
    clearAll();
}
BENCHMARK(BM_MoveCornerStep)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
