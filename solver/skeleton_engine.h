// skeleton_engine.h: inner header of the engine. The plane-based roof engine: it takes the
// rings of its state (the outline and any courtyards inside it), shrinks their wavefront
// event by event and writes the ridges of the roof into the state's result, each labelled
// with the two edges whose planes meet along it. Events come from the event queue or, for
// reference, from the full search.
//
// Index
//   - Outcome:  EngineEnd
//   - Solving:  runEngine
#pragma once
#include <cstdint>

struct EngineState;

//----------------------------------------------------------------------------------
// Outcome
//----------------------------------------------------------------------------------
// Walled in: walls close round a part of the building that no roof plane reaches once the
// planes beside it have passed; as their slopes go to 90 degrees that part's roof rises
// without end, so there is no roof (as with walls all round the outline).
enum EngineEnd : uint8_t {
    EndComplete,                                       // the roof, and it passed its self-check
    EndAborted,                                        // Esc at an input pass or a debug pause
    EndStuck,                                          // no next event while the wavefront lives
    EndWorkBound,                                      // the bound on events was reached
    EndWalledIn,                                       // walls round a part no roof plane reaches
    EndCheckFailed,                                    // a ridge or step end off its planes
    EndOutOfMemory                                     // the state outgrew the memory budget at a level
};

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
// The roof of eng.rings (relative coordinates) into eng.result, with eng.options and
// eng.origin set by the caller. The rings' orientation does not matter. A gable's plane
// stands still on its edge's line: the lines where roof planes meet it on its edge (verges)
// are no ridges. A corner beside a gable that slides along the gable's line off its edge into
// the building (a reflex corner) makes a vertical step inside the roof: the wall stands on
// between a lower and a higher roof plane, and the pieces of the step follow the ridges as
// step records. The ridges stay in the engine's coordinates; the caller moves them.
EngineEnd runEngine(EngineState &eng);
