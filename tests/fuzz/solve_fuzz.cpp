// solve_fuzz.cpp: arbitrary numbers as an outline, solved with the floating-point traps armed.
// No outline may crash the solver, raise a floating-point fault, leak, or run without end:
// every solve returns, with a finite roof (or none when refused) and a reason for every end
// other than complete. One solver takes every input, as a drag would.
//
// Input: byte 0 picks how the rest is read: raw doubles (NaN, infinities, huge and tiny
// values included), small integers on a grid (repeated corners, collinear runs, crossings),
// or grid corners with a small random offset (near-collinear runs); byte 1 selects slopes
// (weighted ones include gable ends at exactly 90 degrees) and, with its top bit, the
// progress display (an observer that checks what it is given).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "foundation/fp_env.h"
#include "foundation/geometry.h"
#include "solver/roof_solve.h"
#include "tests/fuzz/fuzz_reader.h"

namespace {

constexpr size_t maxCorners = 160;                     // enough for many events per run, short enough for many runs

// Progress, checked as it is reported: every ridge has finite ends, and a ridge grows only
// after one was added.
struct Progress {
    size_t added;                                      // ridges reported so far
};

void checkPoint(const Point2 &p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
}

void ridgeAddedCheck(void *context, const RoofRidge &ridge)
{
    static_cast<Progress *>(context)->added++;
    checkPoint(ridge.start);
    checkPoint(ridge.end);
}

void ridgeMovedCheck(void *context, const RoofRidge &ridge, const Point2 &oldEnd)
{
    if (static_cast<Progress *>(context)->added == 0) std::abort();
    checkPoint(ridge.start);
    checkPoint(ridge.end);
    checkPoint(oldEnd);
}

RoofSolver solver;                                     // every input into one object

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader r = {data, size, 0};
    uint8_t mode = r.byte() % 3;
    uint8_t flags = r.byte();
    uint8_t slopeMode = flags % 4;
    bool progress = (flags & 0x80) != 0;               // ridges drawn as found, panel refreshed
    RoofRing ring;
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
        ring.push_back({{x, y}, std::isfinite(degrees) ? degToRad(degrees) : degrees});
    }

    Progress seen = {0};
    const SolveObserver observer = {&seen, nullptr, ridgeAddedCheck, ridgeMovedCheck, nullptr, nullptr};
    SolveOptions options;
    options.observer = &observer;
    options.progress = progress;
    fpTrapsArm();
    const SolveResult &result = solveRings(solver, {ring}, options);
    fpTrapsDisarm();

    if (result.outcome == SolveAborted) std::abort();  // no input pass: nothing can abandon it
    for (const RoofRidge &g : result.ridges) {
        checkPoint(g.start);
        checkPoint(g.end);
    }
    if (result.outcome == SolveRefused && !result.ridges.empty()) std::abort();
    if ((result.outcome == SolveComplete) != result.reason.empty()) std::abort(); // every other end says why
    if (progress && seen.added < result.ridges.size()) std::abort(); // each ridge was reported
    return 0;
}
