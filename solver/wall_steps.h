// wall_steps.h: the steps inside a roof where a gable's wall stands beyond its own edge. A
// reflex corner beside a gable slides along the gable's line into the building; the roof
// plane beside it there lies lower than the roof on the wall's inner side, and the wall
// stands between them. The corners that run along a wall's line are traced here, and at the
// end of a solve the parts of those traces beyond the gable's edge become step records.
//
// Inner header of the engine.
//
// Index
//   - Traces:  WallTrace, RidgeCut, WallLine, WallSpan, Break, WallScratch, WallSteps,
//              traceWallCorner, traceWallLine
//   - Steps:   emitWallSteps
//   - Check:   wallResidual
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "solver/roof_solve.h"
#include "solver/wavefront_plane.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Traces
//----------------------------------------------------------------------------------
// Where a roof plane met a wall's line, from one sweep to another (a corner's run along it, or
// a line where both met at one sweep).
struct WallTrace {
    int32_t wall;                                      // the gable's plane (speed 0)
    int32_t plane;                                     // the roof plane that met it
    Point2 p, q;                                       // the ends, on the wall's line
    double pSweep, qSweep;                             // the sweeps at which the ends were made
    bool inner;                                        // the roof plane lies on the wall's inner side (the higher roof)
};

// Ridges made at one sweep that lie on a wall's line beyond its edges, where the steps are:
// the pieces of them the steps take over, cut out when every line is done.
struct RidgeCut {
    size_t record;                                     // index in the result's records
    double lo, hi;                                     // the part cut out, along the ridge from its start
};

// Collinear gables facing one way stand in one wall: a step beyond one of them may run on to
// another, and the edges themselves are what the steps leave out. Everything on a line is
// measured along its first wall from that wall's base.
struct WallLine {
    int32_t first;                                     // the wall plane the line is measured by
    std::vector<int32_t> walls;                        // every wall plane on it
};

// A trace as an interval of the line; or one side of a ridge made at one sweep on the line.
struct WallSpan {
    double lo, hi;                                     // along the line, lo < hi
    Point2 plo, phi;                                   // the trace's own points there
    int32_t wall;                                      // the wall plane it was traced on, -1 for a ridge's side
    int32_t plane;                                     // the roof plane
    bool inner;                                        // on the wall's inner side
};

// A place on a wall's line where a span begins or ends.
struct Break {
    double at;                                     // along the line
    Point2 p;                                      // the point there
};

// The lists the steps are made in, kept from solve to solve.
struct WallScratch {
    std::vector<int32_t> walls;                        // the walls by the offset of their lines
    std::vector<uint8_t> placed;                       // per plane: on a line already
    std::vector<std::vector<size_t>> tracesOf;         // per wall plane, its traces
    uint64_t tracesHeld;                               // bytes their lists held when last filled
    std::vector<size_t> oneSweep;                      // the ridges made at one sweep
    WallLine line;                                     // the line at hand
    std::vector<std::pair<double, double>> edges;      // its gable edges
    std::vector<WallSpan> spans, traceSpans;           // its spans; those of traces alone
    std::vector<size_t> onLine;                        // the ridges made at one sweep on it
    std::vector<Break> breaks, kept;                   // where spans begin or end; those apart
    std::vector<RidgeRecord> table, added;             // the records after the cuts; the pieces
};

struct WallSteps {
    std::vector<WallTrace> traces;                     // this solve's traces, in the order they ended
    std::vector<RidgeCut> ridgeCuts;                   // of this solve's steps
    WallScratch scratch;                               // the steps' lists
};

// The run of corner v along a wall's line from its birth to sweep t, when one of its planes
// is a wall and the other a roof plane; nothing otherwise.
void traceWallCorner(EngineState &eng, const WavefrontVertex &v, double t);
// A line from p to q where wall a (or b) and the other plane met at one sweep; towardA points
// from the line to a's side.
void traceWallLine(EngineState &eng, const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep);

//----------------------------------------------------------------------------------
// Steps
//----------------------------------------------------------------------------------
// Appends to the result's ridges one step record per piece of a wall's line beyond its gable edges (those
// of every collinear gable facing the same way) that a trace covers, split where the plane on
// either side changes: wallEdge the gable, the lower plane on the left (the wall's outer
// side), the higher one on the right. A ridge made at one sweep on such a piece gives it up;
// where the planes on the two sides are equally high along a piece, it is a ridge between them.
void emitWallSteps(EngineState &eng);

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
// The largest distance of a trace's end from its two planes at its sweep (plan view).
double wallResidual(EngineState &eng);
