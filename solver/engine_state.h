// engine_state.h: inner header of the engine (not for callers: solver/roof_solve.h is the
// engine's public entry). Everything one solve needs, in one object: the wavefront, the event
// queue and its split index, the lists of changed corners, the ridge trace, the walls' traces, the overlay's
// scratch, the input rings, and this solve's options and result. The free functions of the
// engine take it by reference; nothing of a solve lives anywhere else. A RoofSolver keeps it
// from solve to solve, so that its vectors keep their capacity.
//
// Index
//   - State:   HeadOnCells, EngineState
//   - Access:  vertexOf, planeOf, vertexRef, ridgeOf, toCaller
//   - Memory:  engineHeldBytes
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/event_queue.h"
#include "solver/face_check.h"
#include "solver/line_overlay.h"
#include "solver/outline_crossing.h"
#include "solver/roof_check.h"
#include "solver/ridge_trace.h"
#include "solver/rings.h"
#include "solver/roof_solve.h"
#include "solver/split_index.h"
#include "solver/wall_steps.h"
#include "solver/wavefront_change.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
// The live reflex corners by where they stand at one sweep, for the search for corners that
// meet head on (many such meetings come at one sweep on footprints drawn on a grid).
struct HeadOnCells {
    struct Entry {
        int64_t cellX, cellY;                          // the corner's cell at the sweep (four head-on reaches wide)
        int32_t corner;                                // the corner
    };
    double sweep;                                      // the sweep of the last search (NaN: none this solve)
    bool built;                                        // the entries are made for that sweep
    size_t hashed;                                     // the reflex corners in the list when they were made; those after are new
    std::vector<Entry> entries;                        // sorted by cell, then corner
    std::vector<int32_t> odd;                          // corners standing at no finite point at the sweep
    double nearSweep;                                  // the last search's sweep and point, and the corners there were then
    Point2 nearPoint;
    size_t nearCorners;
    std::vector<int32_t> near;                         // the live reflex corners then within the widest head-on reach of it
};

struct EngineState {
    WavefrontState wave;                               // planes, corners, the sweep reached
    EventQueue queue;                                  // the kept candidates (FinderQueue)
    SplitIndex splitIndex;                             // the queue's grid of edges and reflex corners' paths
    ChangeLists change;                                // corners to settle, corners born
    HeadOnCells headOnCells;                           // reflex corners by cell, for the meetings head on of one sweep
    RidgeTrace trace;                                  // ridges to start, ridges dropped
    WallSteps walls;                                   // the walls' traces and the ridges the steps cut
    OverlayScratch overlay;                            // the overlay of ridges made at one sweep
    std::vector<Ring> rings;                           // this solve's rings, relative to origin
    Ring ringKept, ringReversed;                       // scratch of addEngineRing
    std::vector<LineSeg> shownLevel;                   // scratch of the debug display
    CrossingScratch crossing;                          // scratch of the entry's check that no two edges cross
    JointScratch joints;                               // scratch of the check that the ridges join up
    Point2 looseEnd;                                   // where that check found a ridge end joining nothing
    bool endLoose;                                     // ... it did
    FaceScratch faces;                                 // scratch of the check that the faces close, and what it found
    // This solve
    SolveResult *result;                               // where the ridges, records and figures go
    const SolveOptions *options;                       // what the caller asked for
    Point2 origin;                                     // the rings' bounding box minimum: engine (0, 0) in the caller's frame
    bool polling;                                      // an observer with an input pass: poll it
    bool progress;                                     // ridges reported as they grow (an observer asked for it)
    bool debug;                                        // levels shown (an observer asked for it)
    bool aborted;                                      // Esc was seen
    bool outOfMemory;                                  // the memory budget was exceeded at a level
    int64_t lastPollWork;                              // work at the last input pass
    std::chrono::steady_clock::time_point lastPollTime; // its time
};

//----------------------------------------------------------------------------------
// Access
//----------------------------------------------------------------------------------
// The edge that starts at corner v ends at its next corner; both are in wave.vertices.
inline const WavefrontVertex &vertexOf(const EngineState &eng, int32_t id) { return eng.wave.vertices[static_cast<std::size_t>(id)]; }
inline const WavefrontPlane &planeOf(const EngineState &eng, int32_t id) { return eng.wave.planes[static_cast<std::size_t>(id)]; }
inline WavefrontVertex &vertexRef(EngineState &eng, int32_t id) { return eng.wave.vertices[static_cast<std::size_t>(id)]; } // to change it
inline RoofRidge &ridgeOf(EngineState &eng, const RidgeRecord &r) { return eng.result->ridges[static_cast<std::size_t>(r.ridge)]; }
inline const RoofRidge &ridgeOf(const EngineState &eng, const RidgeRecord &r) { return eng.result->ridges[static_cast<std::size_t>(r.ridge)]; }
inline Point2 toCaller(const EngineState &eng, const Point2 &p) { return {p.x + eng.origin.x, p.y + eng.origin.y}; } // engine to caller coordinates

//----------------------------------------------------------------------------------
// Input and memory
//----------------------------------------------------------------------------------
// An input pass when enough work has been done since the last; true when Esc abandons the solve.
bool wavefrontPoll(EngineState &eng);
// Bytes the state and the result hold in their vectors (capacity, not size).
uint64_t engineHeldBytes(const EngineState &eng);
