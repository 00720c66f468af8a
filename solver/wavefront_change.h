// wavefront_change.h: the changes events make to the corners of the wavefront: new corners
// between two planes, corners that leave, loops of one or two corners, corners between
// parallel planes, and the edge and split events themselves.
//
// Inner header of the engine.
//
// Index
//   - Work lists:  ChangeLists
//   - Corners:     newCorner, retireCorner, settleCorners, endCollinearLevel
//   - Events:      eventPointAt, takeEdgeEvent, takeSplitEvent
#pragma once
#include <cstdint>
#include <vector>

#include "solver/event_candidates.h"
#include "solver/wavefront_plane.h"

//----------------------------------------------------------------------------------
// Work lists
//----------------------------------------------------------------------------------
struct ChangeLists {
    std::vector<int32_t> settleWork;                   // corners to settle after an event
    std::vector<int32_t> bornCorners;                  // corners an event left in the wavefront
    std::vector<int32_t> collinearLater;               // collinear corners of two speeds, settled when the level ends
    bool levelEnding;                                  // the collinear corners of the level are being settled
    std::vector<int32_t> headOn, headOnJoins;          // scratch: reflex corners meeting head on at one point, and whom each joins
};

struct EngineState;

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A new corner between planes left and right, linked in between prev and next (-1: not yet).
int32_t newCorner(EngineState &eng, int32_t left, int32_t right, int32_t prev, int32_t next, const Point2 &at, double t, bool exactOrigin = false);
void retireCorner(EngineState &eng, int32_t id);       // it leaves at the current sweep; its ridge ends there
void settleCorners(EngineState &eng);                  // settles settleWork; the corners that stay go to bornCorners
bool endCollinearLevel(EngineState &eng);              // the level's collinear corners; true when there were any

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
Point2 eventPointAt(EngineState &eng, const EventCandidate &c, double t); // where the event happens at sweep t
void takeEdgeEvent(EngineState &eng, const EventCandidate &c); // the edge shrank to nothing
void takeSplitEvent(EngineState &eng, const EventCandidate &c); // the reflex corner reached the edge
