// event_queue.h: the next event from kept candidates. Edge events come from each edge's two
// corners, split events from each reflex corner's best edge; a candidate whose corners have
// been replaced since is dropped when it comes up (lazy invalidation). After an event only
// what it touched is computed again: the new corners' edges and splits, and every reflex
// corner against the edges that have a new corner.
//
// Index
//   - Finding events:  queueStart, queueCornersBorn, queueNext
#pragma once
#include <cstdint>
#include <vector>

#include "solver/event_candidates.h"

//----------------------------------------------------------------------------------
// Finding events
//----------------------------------------------------------------------------------
void queueStart();                                     // candidates of every corner of the wavefront
void queueCornersBorn(const std::vector<int32_t> &born); // after an event: its new corners
bool queueNext(EventCandidate &out);                   // the earliest current event; false when none
void queuePutBack(const EventCandidate &c);           // a candidate taken by queueNext, not used yet
void queueRelease();                                   // frees the queue's memory
