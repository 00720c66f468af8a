// solve_fuzz.cpp: arbitrary numbers as an outline, solved with the floating-point traps armed.
// No outline may crash the solver, raise a floating-point fault, leak, or run without end:
// every solve returns, with the depth back at 0 and a finite roof (or none when refused).
//
// Input: byte 0 picks how the rest is read: raw doubles (NaN, infinities, huge and tiny
// values included), small integers on a grid (repeated corners, collinear runs, crossings),
// or grid corners with a small random offset (near-collinear runs); byte 1 selects slopes
// (weighted ones include gable ends at exactly 90 degrees) and, with its top bit, the
// progress display (hooks that check what they are given).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "foundation/fp_env.h"
#include "foundation/item_heap.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/fuzz/fuzz_reader.h"

namespace {

constexpr size_t maxCorners = 160;                     // enough for many events per run, short enough for many runs

// Progress hooks, checked as they are called: a new ridge is the tail of ridges, a grown one
// belongs to a non-empty ridge list.
void ridgeAddedCheck(void *, const RoofRidge &ridge)
{
    const RidgeSeg *tail = listTailAs<RidgeSeg>(ridges);
    if (tail == nullptr || !pointsEqual(ridge.start, tail->line.start) || !pointsEqual(ridge.end, tail->line.end)) std::abort();
}

void ridgeMovedCheck(void *, const RoofRidge &, const Point2 &)
{
    if (listIsEmpty(ridges)) std::abort();
}

const SolveObserver checkingObserver = {nullptr, nullptr, ridgeAddedCheck, ridgeMovedCheck, nullptr, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader r = {data, size, 0};
    uint8_t mode = r.byte() % 3;
    uint8_t flags = r.byte();
    uint8_t slopeMode = flags % 4;
    bool progress = (flags & 0x80) != 0;               // ridges drawn as found, panel refreshed
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    startChain();
    for (size_t i = 0; i < maxCorners && r.more(mode == 0 ? 16 : 2); i++) {
        double x, y;
        if (mode == 0) {
            x = r.raw();
            y = r.raw();
        } else {
            x = 20.0 * (r.byte() % 16);
            y = 20.0 * (r.byte() % 16);
            if (mode == 2 && r.more(1)) x += (r.byte() - 128) * 1e-9;
        }
        double degrees = 45.0;
        if (slopeMode == 1) {                                          // weighted, some edges gable ends
            uint8_t b = r.byte();
            degrees = b % 5 == 4 ? 90.0 : 5.0 + (b % 80);
        }
        else if (slopeMode == 2) degrees = (r.byte() % 2) ? 45.0 : 60.0; // two slopes, collinear pairs
        else if (slopeMode == 3 && r.more(8)) degrees = r.raw();       // anything at all
        if (degrees != 45.0) allSlopesEqual = false;
        addChainPoint(x, y, std::isfinite(degrees) ? degToRad(degrees) : degrees);
    }
    closeChain();

    progressMode = progress;
    debugMode = false;
    setSolveObserver(&checkingObserver);
    fpTrapsArm();
    solveRoof();
    fpTrapsDisarm();

    if (solverDepth != 0) std::abort();
    if (solveAbandoned) std::abort();                  // no hooks: nothing can abandon it
    for (const RidgeSeg *s = listHeadAs<RidgeSeg>(ridges); s != nullptr; s = nextAs(s))
        for (double v : {s->line.start.x, s->line.start.y, s->line.end.x, s->line.end.y})
            if (!std::isfinite(v)) std::abort();
    if (lastSolveOutcome == SolveRefused && !listIsEmpty(ridges)) std::abort();
    listClear(outline);
    listClear(ridges);
    if (designerHeap.inUse != 0) std::abort();            // every solver list was freed
    return 0;
}
