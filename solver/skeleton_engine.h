// skeleton_engine.h: the plane-based roof engine. It takes a list of closed rings (the
// outline and any courtyards inside it), shrinks their wavefront event by event and appends
// the ridges of the roof to `ridges`, each labelled with the two outline edges whose planes
// meet along it. Events come from the event queue or, for reference, from the full search.
//
// Index
//   - Input:     RingEdge, Ring
//   - Choices:   EngineFinder, engineFinder
//   - Outcome:   EngineOutcome, EngineStats, engineStats
//   - Solving:   solveRings
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "solver/roof_check.h"
#include "solver/roof_solve.h"

//----------------------------------------------------------------------------------
// Input
//----------------------------------------------------------------------------------
struct RingEdge {
    Point2 start;                                      // the edge runs from here to the next edge's start
    double slopeTan;                                   // tan(slope) of its roof plane, > 0; INFINITY for a gable (a wall)
    int32_t edge;                                      // outline index (ridge labels)
};
typedef std::vector<RingEdge> Ring;                    // a closed ring; the first is the outline, the rest courtyards

//----------------------------------------------------------------------------------
// Choices
//----------------------------------------------------------------------------------
extern EngineFinder engineFinder;                      // how the next event is found (the queue unless a test asks)

//----------------------------------------------------------------------------------
// Outcome
//----------------------------------------------------------------------------------
// Walled in: walls close round a part of the building that no roof plane reaches once the
// planes beside it have passed; as their slopes go to 90 degrees that part's roof rises
// without end, so there is no roof (as with walls all round the outline).
enum EngineOutcome { EngineComplete, EngineAborted, EngineStuck, EngineWalledIn };

extern EngineStats engineStats;                        // of the last solve
extern std::vector<EngineRidge> engineRidges;          // the last solve's ridges with their planes and sweeps

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
// Appends the roof of the rings to ridges. The rings' orientation does not matter. A roof
// that fails its self-check is reported stuck (not complete). A gable's plane stands still
// on its edge's line: the lines where roof planes meet it on its edge (verges) are no ridges.
// A corner beside a gable that slides along the gable's line off its edge into the building
// (a reflex corner) makes a vertical step inside the roof: the wall stands on between a lower
// and a higher roof plane, and the pieces of the step follow the ridges as step records.
EngineOutcome solveRings(const std::vector<Ring> &rings);
