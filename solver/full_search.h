// full_search.h: the reference way to the next event: every corner against every edge of the
// wavefront, on the same planes as the event queue. Slow (the square of the corners per
// event) but with nothing kept between events; the tests and `kalvedo-solve --full-search`
// compare the queue with it.
//
// Inner header of the engine.
//
// Index
//   - fullSearchNext
#pragma once
#include "solver/event_candidates.h"

struct EngineState;

bool fullSearchNext(EngineState &eng, EventCandidate &out); // the earliest event now; false when none
