// full_search.cpp: the earliest event by trying every edge and every reflex corner.
//
// Index
//   - fullSearchNext
#include "full_search.h"

#include "solver/engine_state.h"
#include "solver/event_order.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// fullSearchNext
//----------------------------------------------------------------------------------
bool fullSearchNext(EngineState &eng, EventCandidate &out)
{
    // The first pass finds the lowest event; ties within the tolerance are left to the second
    // pass, since `out.sweep` is final only once every live corner has been tried.
    bool found = false;
    EventCandidate c;
    int32_t n = static_cast<int32_t>(eng.wave.vertices.size());
    for (int32_t v = 0; v < n; v++) {
        const WavefrontVertex &a = vertexOf(eng, v);
        if (!a.alive) continue;
        if (edgeCandidate(eng, v, c) && (!found || candidateBefore(c, out))) {
            out = c;
            found = true;
        }
        if (!a.reflex) continue;
        for (int32_t x = 0; x < n; x++) {
            if (!vertexOf(eng, x).alive) continue;
            // The best sweep so far goes in as the bound, so it tightens as the pass goes on.
            if (splitCandidate(eng, v, x, c, found ? out.sweep : solverNoBound) && (!found || candidateBefore(c, out))) {
                out = c;
                found = true;
            }
        }
        // Polled once per live reflex corner, after its whole row of edges. `out` may already hold
        // a candidate here, so it means nothing when the result is false.
        if (wavefrontPoll(eng)) return false;          // Esc: the solve ends here
    }
    if (!found) return false;
    // Of the events at that height, the one event_order.h takes first.
    const double last = out.sweep + eng.wave.lengthTol;
    // `last` stays fixed while `out` changes, so ties cannot creep upward: with a lowest sweep of
    // 5.00 and a tolerance of 0.01, taking a tie at 5.008 still shuts out 5.015.
    for (int32_t v = 0; v < n; v++) {
        const WavefrontVertex &a = vertexOf(eng, v);
        if (!a.alive) continue;
        if (edgeCandidate(eng, v, c) && c.sweep <= last && tieBefore(eng, c, out)) out = c;
        if (!a.reflex) continue;
        for (int32_t x = 0; x < n; x++)
            if (vertexOf(eng, x).alive && splitCandidate(eng, v, x, c, last) && tieBefore(eng, c, out)) out = c;
    }
    return true;
}
