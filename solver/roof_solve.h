// roof_solve.h: the roof engine's public entry. One solve is one object the caller owns: the
// rings and their slopes go in by parameter, the ridges, the outcome and the statistics come
// out in the object's result. Nothing here is process state, so any number of solves may run
// at once, on as many threads, each with its own object and its own memory budget. A drag
// re-solves into the same object, reusing its scratch.
//
// Index
//   - Input:     RoofEdgeIn, RoofRing
//   - Output:    RoofRidge, SolveOutcome, SolveRefusal, EngineStats, RidgeRecord, SolveResult
//   - Choices:   EngineFinder, SolveObserver, SolveOptions
//   - Solving:   RoofSolver, solveRings, slopeIsGable
//
// Coordinates are the caller's (the designer's world: x right, y down as on the screen). The
// engine itself solves relative to the rings' own corner (the bounding box's minimum), so a
// roof does not depend on where its outline stands.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
// A corner of a ring and the slope of the edge that runs from it to the ring's next corner.
struct RoofEdgeIn {
    Point2 start;                                      // the corner
    double slope;                                      // radians, in (0, pi/2]; pi/2 (within 1e-9) is a gable, a vertical wall
};
// A closed ring; rings[0] is the outline, the rest are courtyards inside it. Either turn.
// Edges are numbered through the rings in order: ring 0's edges from 0, then ring 1's, and so
// on; the ridges' labels use these numbers.
typedef std::vector<RoofEdgeIn> RoofRing;

//----------------------------------------------------------------------------------
// Output
//----------------------------------------------------------------------------------
// A ridge, hip or valley between the two roof planes named on its sides; or a step (wallEdge
// >= 0): a piece of a gable's line inside the building where the gable's wall stands between a
// lower roof plane on the gable's outer side and a higher one on its inner side.
struct RoofRidge {
    Point2 start;                                      // one end
    Point2 end;                                        // the other end
    int32_t leftEdge;                                  // edge number of the plane left of start->end (screen view), -1 unknown
    int32_t rightEdge;                                 // edge number of the plane right of it, -1 unknown
    int32_t wallEdge;                                  // a step: the gable whose wall stands along it, else -1
};

enum SolveOutcome : uint8_t {
    SolveComplete,                                     // the whole roof, and it passed its self-check
    SolveAborted,                                      // the observer's input pass answered Esc: the ridges so far
    SolveStuck,                                        // no next event while the wavefront lives, or the work bound reached
    SolveRefused,                                      // no roof is defined for these rings (refusal says why)
    SolveCheckFailed,                                  // the roof failed the engine's own self-check
    SolveOutOfMemory                                   // the solve's memory budget ran out
};

enum SolveRefusal : uint8_t {
    RefusedNothing,                                    // not refused
    RefusedFewEdges,                                   // fewer than three edges of length
    RefusedCoordinate,                                 // a corner not a finite number
    RefusedDegenerate,                                 // the corners are not distinct at this size (or no area)
    RefusedSlope,                                      // a slope outside (0, 90] degrees, or too steep or flat to weigh
    RefusedWallsAllRound,                              // every edge a gable: no roof rises from walls
    RefusedWalledIn,                                   // gables close round a part no roof plane reaches
    RefusedCrossing                                    // two edges cross or touch (refusedEdge and refusedOther name them)
};

struct EngineStats {
    int64_t events;                                    // events taken
    int64_t levels;                                    // distinct sweeps at which events happened
    int64_t work;                                      // candidate evaluations
    double longestInputGap;                            // seconds of work between two input passes, at most
    double residual;                                   // the self-check's largest residual (plan view)
    bool checkFailed;                                  // the roof did not pass its self-check
    double heightPerSweep;                             // roof height of one unit of sweep
    int64_t queueScanChecks;                           // with SolveOptions::queueScanCheck: scans checked
    int64_t queueScanMismatches;                       // ... whose split list differed from the full test
    int64_t queueOutlived;                             // reflex corners found still there at the end of their list
    uint64_t peakBytes;                                // the most this solve held at one of its checkpoints
};

// A ridge with the engine's planes and sweeps behind it, for the checks and the tests.
struct RidgeRecord {
    int32_t ridge;                                     // index into SolveResult::ridges
    int32_t leftPlane, rightPlane;                     // planes of the engine on either side
    double startSweep, endSweep;                       // where its ends were made
    bool atOneSweep;                                   // planes met along it at one sweep (a fold, a finished loop, a steeper edge)
};

struct SolveResult {
    SolveOutcome outcome;                              // how the solve ended
    SolveRefusal refusal;                              // why it was refused (RefusedNothing otherwise)
    int32_t refusedEdge;                               // the edge a refusal names, -1 none
    int32_t refusedOther;                              // a second edge it names (the crossing's other edge), -1 none
    std::string reason;                                // the refusal or failure in words, empty when complete
    std::vector<RoofRidge> ridges;                     // the roof's lines (a partial roof unless complete)
    std::vector<RidgeRecord> records;                  // one per ridge, in the same order
    EngineStats stats;                                 // figures of this solve
};

//----------------------------------------------------------------------------------
// Choices
//----------------------------------------------------------------------------------
enum EngineFinder : uint8_t { FinderQueue, FinderFullSearch };

// How a solve reaches the program around it. Every call gets the context pointer back; any
// of the functions may be null. A solve with no observer is silent and never polls input.
struct SolveObserver {
    void *context;                                     // handed back to every call
    bool (*inputPass)(void *context);                  // one input pass; true when Esc abandons the solve
    void (*ridgeAdded)(void *context, const RoofRidge &ridge); // progress: a new ridge
    void (*ridgeMoved)(void *context, const RoofRidge &ridge, const Point2 &oldEnd); // progress: its end moved on
    // Debug: the wavefront of a level (and the point of its event), shown; with wait, the
    // pause that follows. True when Esc during the pause abandons the solve.
    bool (*levelShown)(void *context, const LineSeg *wavefront, int32_t count, uint8_t colour, const Point2 *eventPoint, bool wait);
    void (*levelDone)(void *context, int32_t depth);   // a level ended; depth is the levels so far (0x7FFF at most)
};

struct SolveOptions {
    EngineFinder finder = FinderQueue;                 // the queue; the full search is the slow reference
    int64_t eventsPerCorner = 16;                      // work bound: at most this many events per corner ...
    int64_t eventsBase = 256;                          // ... plus this many, for a solve that does not converge
    SolveOutcome workBoundOutcome = SolveStuck;        // what reaching the bound gives
    uint64_t memoryBudget = uint64_t(256) << 20;       // bytes this solve may hold (never shared between solves)
    const SolveObserver *observer = nullptr;           // none: a silent solve
    bool progress = false;                             // each ridge is reported as it grows
    bool debug = false;                                // each level is shown and waited on
    bool queueScanCheck = false;                       // tests: every split scan checked against the full test
    int32_t splitIndexFrom = 2048;                     // corners from which the queue finds splits through its grid (tests: 0, always)
};

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
struct EngineState;                                    // the engine's scratch (inner: solver/engine_state.h)

// One solve: its result and the scratch it reuses. Move it, never copy it.
struct RoofSolver {
    SolveResult result = {};                           // of the last solveRings
    std::unique_ptr<EngineState> state;                // made by the first solve, kept for the next
    RoofSolver();
    ~RoofSolver();
    RoofSolver(RoofSolver &&) noexcept;
    RoofSolver &operator=(RoofSolver &&) noexcept;
};

// The roof of the rings into solver.result, which it returns. Rings of fewer than three
// distinct corners, a slope out of range, walls all round: refused with the reason. Exhausted
// memory is an outcome, never the end of the process.
const SolveResult &solveRings(RoofSolver &solver, const std::vector<RoofRing> &rings, const SolveOptions &options = {});

// A slope of 90 degrees (within 1e-9 radians of the stored value): a gable end.
bool slopeIsGable(double slope);
