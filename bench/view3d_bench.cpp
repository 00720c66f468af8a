// view3d_bench.cpp: one redraw of the 3D view (face colours, fit, depth-buffered render, put
// on the screen) in the inset and in full 3D, beside the solve and the model of the same
// outline, for regular polygons and stars of 128 and 1 000 edges.
//
// Index
//   - Outlines
//   - Solve and model: solveRoof and the designer's model build on the same outline, in the same run
//   - Redraw:  drawView3dOf in the inset and in full 3D
#include <benchmark/benchmark.h>

#include "app/shell.h"
#include "display/roof_view_model.h"
#include "display/view3d.h"
#include "model/roof_model.h"
#include "editor/dispatch.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
og::Pts shapeOf(int shape, int edges) { return shape == 0 ? og::regularPolygon(edges) : og::starPolygon(edges); }

void setOutlineTo(const og::Pts &pts)
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    startChain();
    for (const Point2 &p : pts) addChainPoint(p.x, p.y, degToRad(45.0));
    closeChain();
}

void startOnce()
{
    static bool started = false;
    if (started) return;
    prepareProgram();
    startUp();                                         // the headless screen, lists and buttons
    started = true;
}

//----------------------------------------------------------------------------------
// Solve and model
//----------------------------------------------------------------------------------
void solvedOutline(const benchmark::State &state)
{
    startOnce();
    view3dState = PlanOnly;
    setOutlineTo(shapeOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    progressMode = false;
    debugMode = false;
    editMode = Closed;
    solveRoof();
}

void BM_SolveRoof(benchmark::State &state)
{
    solvedOutline(state);
    for (auto _ : state) {
        solveRoof();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["edges"] = static_cast<double>(outline.count);
}

void BM_BuildRoofModel(benchmark::State &state)
{
    solvedOutline(state);
    const RoofModel *model = &designerRoofModel();
    for (auto _ : state) {
        model = &buildDesignerRoofModel();
        benchmark::DoNotOptimize(model->faces.size());
    }
    if (!model->built) state.SkipWithError("no model");
    state.counters["faces"] = static_cast<double>(model->faces.size());
}

//----------------------------------------------------------------------------------
// Redraw
//----------------------------------------------------------------------------------
void redrawBench(benchmark::State &state, uint8_t viewState)
{
    solvedOutline(state);
    const RoofModel &roofModel = buildDesignerRoofModel();
    if (!roofModel.built) state.SkipWithError("no model");
    view3dState = viewState;
    camera3d = defaultCamera;
    int turn = 0;
    for (auto _ : state) {
        camera3d.azimuth = (turn++ % 2) * 15;          // a new picture every time, as in a drag
        drawView3dOf(&roofModel);
        benchmark::DoNotOptimize(lastView3dPicture().colour.data());
    }
    state.counters["faces"] = static_cast<double>(roofModel.faces.size());
    view3dState = PlanOnly;
}

void BM_View3dInset(benchmark::State &state) { redrawBench(state, PlanWithInset); }
void BM_View3dFull(benchmark::State &state) { redrawBench(state, Full3d); }

} // namespace

// Arguments: shape (0 regular polygon, 1 star), edges.
BENCHMARK(BM_SolveRoof)->ArgsProduct({{0, 1}, {128, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRoofModel)->ArgsProduct({{0, 1}, {128, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3dInset)->ArgsProduct({{0, 1}, {128, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3dFull)->ArgsProduct({{0, 1}, {128, 1000}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
