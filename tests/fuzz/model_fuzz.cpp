// model_fuzz.cpp: the roof model built from any outline and any ridge lines. No input may
// crash it, raise a floating-point fault, leak or run without end; a model it calls built has
// faces whose corners are its own vertices and lines whose ends are.
//
// Input: byte 0 picks the ridges: 0 the solver's roof of the outline, 1 arbitrary segments
// on the outline's grid, 2 the solver's roof with arbitrary raw-double segments added; byte 1
// the slopes. Corners follow as grid bytes; then the extra segments.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/fp_env.h"
#include "model/roof_model.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"
#include "tests/fuzz/fuzz_reader.h"

namespace {

constexpr size_t maxCorners = 40;                      // the solve is cubic: keep each run short
constexpr size_t maxExtra = 40;                        // added segments

// Every index of the model within its lists.
void checkModel()
{
    const RoofModel &m = roofModel;
    if (!m.built) {
        if (!m.faces.empty() || m.message.empty()) std::abort();
        return;
    }
    int32_t nv = static_cast<int32_t>(m.vertices.size());
    for (const RoofFace &f : m.faces) {
        if (f.first < 0 || f.count < 3 || static_cast<size_t>(f.first + f.count) > m.faceVertices.size()) std::abort();
        for (int32_t i = 0; i < f.count; i++)
            if (m.faceVertices[f.first + i] < 0 || m.faceVertices[f.first + i] >= nv) std::abort();
    }
    for (const RoofLine &l : m.lines)
        if (l.a < 0 || l.a >= nv || l.b < 0 || l.b >= nv) std::abort();
    for (int32_t v : m.footprint)
        if (v < 0 || v >= nv) std::abort();
    if (m.checksPassed != m.message.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Reader r = {data, size, 0};
    uint8_t mode = r.byte() % 3;
    uint8_t slopes = r.byte() % 3;
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = slopes == 0;
    size_t corners = 3 + r.byte() % (maxCorners - 2);
    startChain();
    for (size_t i = 0; i < corners && r.more(2); i++) {
        double x = 20.0 * (r.byte() % 16), y = 20.0 * (r.byte() % 16);
        uint8_t b = slopes == 0 ? 0 : r.byte();
        double degrees = slopes == 0 ? 45.0 : slopes == 1 ? (b % 5 == 4 ? 90.0 : 5.0 + b % 80) : (b % 2 ? 30.0 : 60.0); // 90: a gable
        addChainPoint(x, y, degToRad(degrees));
    }
    closeChain();
    progressMode = false;
    debugMode = false;
    if (mode != 1) {
        fpTrapsArm();
        solveRoof();
        fpTrapsDisarm();                               // the raw numbers are read without traps
    }
    for (size_t i = 0; i < maxExtra && mode != 0 && r.more(mode == 1 ? 4 : 32); i++) {
        Point2 a, b;
        if (mode == 1) {
            a = {20.0 * (r.byte() % 16), 20.0 * (r.byte() % 16)};
            b = {20.0 * (r.byte() % 16), 20.0 * (r.byte() % 16)};
        } else {
            a = {r.raw(), r.raw()};
            b = {r.raw(), r.raw()};
        }
        RidgeSeg *s = addRidge(a, b);
        s->leftEdge = static_cast<int32_t>(r.byte() % 8) - 2;  // names, some of them no edge
        s->rightEdge = static_cast<int32_t>(r.byte() % 8) - 2;
        if (r.more(1) && r.byte() % 4 == 0) s->wallEdge = static_cast<int32_t>(r.byte() % 8) - 2; // a step, maybe along no gable
    }
    fpTrapsArm();
    buildRoofModel();                                  // with the traps armed: it suspends them itself
    fpTrapsDisarm();
    checkModel();
    return 0;
}
