// wavefront_state.h: the state of one solve in the plane-based engine: the roof planes, every
// corner ever made, the current sweep, and the tolerances of this outline.
//
// Index
//   - State:  WavefrontState, wavefront
//   - Access: vertexOf, planeOf
//   - Input:  wavefrontPoll (long loops of the finders give the designer its input passes)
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
    double size;                                       // larger side of the outline's bounding box
    double lengthTol;                                  // lengths and sweeps within this are equal
    int64_t work;                                      // candidate evaluations in this solve
};
extern WavefrontState wavefront;                       // the solve under way

//----------------------------------------------------------------------------------
// Walks
//----------------------------------------------------------------------------------
// The edge that starts at corner v ends at its next corner; both are in wavefront.vertices.
inline const WavefrontVertex &vertexOf(int32_t id) { return wavefront.vertices[static_cast<std::size_t>(id)]; }
inline const WavefrontPlane &planeOf(int32_t id) { return wavefront.planes[static_cast<std::size_t>(id)]; }
inline WavefrontVertex &vertexRef(int32_t id) { return wavefront.vertices[static_cast<std::size_t>(id)]; } // to change it

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
// An input pass when enough work has been done since the last; true when Esc abandons the solve.
bool wavefrontPoll();
