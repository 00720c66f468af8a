// overlay_bench.cpp: the texts drawn over the plan after each pass: the readout beside the
// pointer as it moves over a drawing (put back and drawn anew each pass), and the same with
// every edge's dimension label on, on outlines of 8 to 1000 edges; and a quiet pass, in which
// nothing changed and nothing may be drawn.
//
// Index
//   - Outlines: a star-like polygon
//   - The overlay after a pass that drew, and after a quiet one
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/shell.h"
#include "display/input_field.h"
#include "display/view.h"
#include "document/outline_document.h"
#include "document/typed_field.h"
#include "editor/drawing_mode.h"
#include "platform/screen.h"

namespace {

//----------------------------------------------------------------------------------
// Outlines
//----------------------------------------------------------------------------------
void buildStar(int edges)
{
    clearAll();
    for (int i = 0; i < edges; ++i) {
        double a = -2.0 * M_PI * i / edges, a2 = -2.0 * M_PI * (i + 1) / edges;
        double r = 150.0 + 60.0 * std::sin(i * 2.3), r2 = 150.0 + 60.0 * std::sin((i + 1) * 2.3);
        addEdgeFromPoints(260 + r * std::cos(a), 240 + r * std::sin(a), 260 + r2 * std::cos(a2), 240 + r2 * std::sin(a2), defaultSlope);
    }
}

void start()
{
    static bool started = false;
    if (started) return;
    prepareProgram();
    startUp();
    started = true;
}

//----------------------------------------------------------------------------------
// The overlay
//----------------------------------------------------------------------------------
// A pass that drew (a line across the plan, as the band does) and moved the pointer: the
// overlay goes and comes back with the new readout.
void BM_OverlayAfterADrawingPass(benchmark::State &state)
{
    start();
    buildStar(static_cast<int>(state.range(0)));
    dimensionLabelsOn = state.range(1) != 0;
    redrawAll();
    std::snprintf(typedReadoutEnglish, sizeof typedReadoutEnglish, "12.000 m <0.0");
    std::snprintf(typedReadoutCzech, sizeof typedReadoutCzech, "12.000 m <0.0");
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % 400;
        typedAnchorX = static_cast<int16_t>(x);
        typedAnchorY = 200;
        LineSeg band = {{260, 240}, {double(x), 200}, 0, 0, 0, 0};
        drawSegment(band, 10);
        drawTypedOverlay();
        benchmark::DoNotOptimize(typedOverlayShown().size());
    }
    state.counters["texts"] = static_cast<double>(typedOverlayShown().size());
    dimensionLabelsOn = false;
    typedReadoutEnglish[0] = typedReadoutCzech[0] = '\0';
    drawTypedOverlay();
}
BENCHMARK(BM_OverlayAfterADrawingPass)
    ->ArgNames({"edges", "labels"})
    ->ArgsProduct({{8, 128, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A quiet pass: the texts are the same and nothing drew; the framebuffer must not change.
void BM_OverlayAfterAQuietPass(benchmark::State &state)
{
    start();
    buildStar(static_cast<int>(state.range(0)));
    dimensionLabelsOn = true;
    redrawAll();
    drawTypedOverlay();
    uint32_t version = gfxFrameVersion();
    for (auto _ : state) {
        drawTypedOverlay();
        benchmark::DoNotOptimize(typedOverlayShown().size());
    }
    if (gfxFrameVersion() != version) state.SkipWithError("a quiet pass drew");
    dimensionLabelsOn = false;
    drawTypedOverlay();
}
BENCHMARK(BM_OverlayAfterAQuietPass)->ArgName("edges")->Arg(8)->Arg(128)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
