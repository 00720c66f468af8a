// full_search.cpp: the earliest event by trying every edge and every reflex corner.
//
// Index
//   - fullSearchNext
#include "full_search.h"

#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// fullSearchNext
//----------------------------------------------------------------------------------
bool fullSearchNext(EventCandidate &out)
{
    bool found = false;
    EventCandidate c;
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t v = 0; v < n; v++) {
        const WavefrontVertex &a = vertexOf(v);
        if (!a.alive) continue;
        if (edgeCandidate(v, c) && (!found || candidateBefore(c, out))) {
            out = c;
            found = true;
        }
        if (!a.reflex) continue;
        for (int32_t x = 0; x < n; x++) {
            if (!vertexOf(x).alive) continue;
            if (splitCandidate(v, x, c, found ? out.sweep : 1e308) && (!found || candidateBefore(c, out))) {
                out = c;
                found = true;
            }
        }
        if (wavefrontPoll()) return false;             // Esc: the solve ends here
    }
    return found;
}
