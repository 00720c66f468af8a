// wavefront_state.h: inner header of the engine. The wavefront of one solve: the roof planes,
// every corner ever made, the current sweep, and the tolerances of this outline.
//
// Index
//   - State:  WavefrontState
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/wavefront_plane.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
struct WavefrontState {
    std::vector<WavefrontPlane> planes;                // one per outline edge kept, for the whole solve
    std::vector<WavefrontVertex> vertices;             // every corner made so far; the index is its id
    std::vector<int32_t> reflexLive;                   // reflex corners, dead ones dropped now and then
    double now;                                        // the sweep reached
    double size;                                       // larger side of the rings' bounding box
    double lengthTol;                                  // lengths and sweeps within this are equal
    int64_t work;                                      // candidate evaluations in this solve
};
