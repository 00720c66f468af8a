// event_order.h: which of several events at one height the engine takes first. Events whose
// sweeps lie within the length tolerance of each other happen together; where the order among
// them changes the roof (a gable's wall takes part), the order is fixed by the geometry, not
// by the numbers of their corners, which depend on the corner the outline was started at and
// on the way round it was drawn; those numbers decide only among events whose order leaves the
// roof as it is.
//
// A gable's roof is the limit of the roofs whose gables are slopes just short of 90 degrees:
// there every wall moves inward at one small speed e. The events of one height then part: each
// one's sweep moves by e times its rate, the derivative of its sweep by the walls' speed, and
// the one with the least rate comes first. So an edge of a roof plane that shrinks to nothing
// at the height at which a wall's edge does is gone a hair earlier, and a plane that arrives at
// a closing gap with no length left does not slip through it. Of events the walls do not move
// (rates equal) edges that shrink away come before corners that reach edges, whatever the
// rounding of their sweeps, and events of one kind keep the order of candidateBefore.
//
// Inner header of the engine.
//
// Index
//   - Ties:  wallRate, TiedEvent, tiedBefore, tieBefore
#pragma once
#include <cstdint>

#include "solver/event_candidates.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Ties
//----------------------------------------------------------------------------------
// The derivative of event c's sweep by the speed of every wall (0 when no wall moves it),
// from where the corners' planes stand.
double wallRate(const EngineState &eng, const EventCandidate &c);
// An event of a tie with its rate, computed once.
struct TiedEvent {
    EventCandidate c;                                  // the candidate
    double rate;                                       // its wallRate
};
// Of two events at one height (sweeps within the length tolerance), a comes first: the lesser
// rate, then edges that shrink away before corners that reach edges whatever the rounding of
// their sweeps, then the order of candidateBefore. A strict order, for a heap.
bool tiedBefore(const TiedEvent &a, const TiedEvent &b);
// The same for two candidates, their rates computed here.
bool tieBefore(const EngineState &eng, const EventCandidate &a, const EventCandidate &b);
