// view3d_bench.cpp: one redraw of the 3D view (face colours, fit, depth-buffered render, put
// on the screen) in the inset and in full 3D, beside the solve of the same outline, for 128
// and 1 000 edges.
//
// Index
//   - Roofs:   the regular polygon's pyramid roof, built from its outline
//   - Solve:   solveRoof on the same outline, for comparison in the same run
//   - Redraw:  drawView3dOf in the inset and in full 3D
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/shell.h"
#include "display/view3d.h"
#include "editor/dispatch.h"
#include "solver/roof_records.h"
#include "solver/solve_driver.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

//----------------------------------------------------------------------------------
// Roofs
//----------------------------------------------------------------------------------
// The roof of a regular polygon at 45 degrees: one triangle per edge up to the apex over the
// centre, as high as the inscribed circle's radius.
RoofModel pyramidRoof(const og::Pts &pts)
{
    RoofModel m = {};
    size_t n = pts.size();
    double cx = 0, cy = 0;
    for (const Point2 &p : pts) {
        cx += p.x / double(n);
        cy += p.y / double(n);
        m.vertices.push_back({p.x, p.y, 0.0});
    }
    double mx = (pts[0].x + pts[1].x) / 2 - cx, my = (pts[0].y + pts[1].y) / 2 - cy;
    m.vertices.push_back({cx, cy, std::sqrt(mx * mx + my * my)});
    int32_t apex = static_cast<int32_t>(n);
    for (size_t i = 0; i < n; ++i) {
        int32_t a = static_cast<int32_t>(i), b = static_cast<int32_t>((i + 1) % n);
        RoofFace f = {};
        f.first = static_cast<int32_t>(m.faceVertices.size());
        f.count = 3;
        f.edge = a;
        f.edgeCount = 1;
        f.slope = 0.7853981633974483;
        double ex = (pts[i].x + pts[(i + 1) % n].x) / 2 - cx, ey = (pts[i].y + pts[(i + 1) % n].y) / 2 - cy;
        double len = std::sqrt(ex * ex + ey * ey);
        f.drain = {ex / len, ey / len};
        m.faceVertices.insert(m.faceVertices.end(), {a, b, apex});
        m.faces.push_back(f);
        RoofLine hip = {}, eave = {};
        hip.kind = LineHip;
        hip.a = a;
        hip.b = apex;
        eave.kind = LineEave;
        eave.a = a;
        eave.b = b;
        m.lines.push_back(hip);
        m.lines.push_back(eave);
    }
    m.built = true;
    m.checksPassed = true;
    return m;
}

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
// Solve
//----------------------------------------------------------------------------------
void BM_SolveRoof(benchmark::State &state)
{
    startOnce();
    view3dState = PlanOnly;
    setOutlineTo(og::regularPolygon(static_cast<int>(state.range(0))));
    progressMode = false;
    debugMode = false;
    for (auto _ : state) {
        editMode = Closed;
        solveRoof();
        benchmark::DoNotOptimize(ridges.count);
    }
    state.counters["edges"] = static_cast<double>(outline.count);
}

//----------------------------------------------------------------------------------
// Redraw
//----------------------------------------------------------------------------------
void redrawBench(benchmark::State &state, uint8_t viewState)
{
    startOnce();
    og::Pts pts = og::regularPolygon(static_cast<int>(state.range(0)));
    setOutlineTo(pts);
    RoofModel roof = pyramidRoof(pts);
    view3dState = viewState;
    camera3d = defaultCamera;
    int turn = 0;
    for (auto _ : state) {
        camera3d.azimuth = (turn++ % 2) * 15;          // a new picture every time, as in a drag
        drawView3dOf(&roof);
        benchmark::DoNotOptimize(lastView3dPicture().colour.data());
    }
    state.counters["edges"] = static_cast<double>(pts.size());
    view3dState = PlanOnly;
}

void BM_View3dInset(benchmark::State &state) { redrawBench(state, PlanWithInset); }
void BM_View3dFull(benchmark::State &state) { redrawBench(state, Full3d); }

} // namespace

BENCHMARK(BM_SolveRoof)->Arg(128)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3dInset)->Arg(128)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3dFull)->Arg(128)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
