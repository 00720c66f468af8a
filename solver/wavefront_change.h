// wavefront_change.h: the changes events make to the corners of the wavefront: new corners
// between two planes, corners that leave, loops of one or two corners, corners between
// parallel planes, and the edge and split events themselves.
//
// Index
//   - Work lists:  settleWork, bornCorners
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
extern std::vector<int32_t> settleWork;                // corners to settle after an event
extern std::vector<int32_t> bornCorners;               // corners an event left in the wavefront
extern std::vector<int32_t> collinearLater;            // collinear corners of two speeds, settled when the level ends

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A new corner between planes left and right, linked in between prev and next (-1: not yet).
int32_t newCorner(int32_t left, int32_t right, int32_t prev, int32_t next, const Point2 &at, double t, bool exactOrigin = false);
void retireCorner(int32_t id);                         // it leaves at the current sweep; its ridge ends there
void settleCorners();                                  // settles settleWork; the corners that stay go to bornCorners
bool endCollinearLevel();                              // the level's collinear corners; true when there were any

//----------------------------------------------------------------------------------
// Events
//----------------------------------------------------------------------------------
Point2 eventPointAt(const EventCandidate &c, double t); // where the event happens at sweep t
void takeEdgeEvent(const EventCandidate &c);           // the edge shrank to nothing
void takeSplitEvent(const EventCandidate &c);          // the reflex corner reached the edge
