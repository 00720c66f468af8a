// event_queue.h: the next event from kept candidates. Edge events come from each edge's two
// corners, split events from each reflex corner's best edge; a candidate whose corners have
// been replaced since is dropped when it comes up (lazy invalidation). After an event only
// what it touched is computed again: the new corners' edges and splits, and every reflex
// corner against the edges that have a new corner. A reflex corner's splits are looked for
// only up to its end, the first event that shrinks away one of its two edges: a split after
// that would find it gone. When an edge beside it changes, so may its end, and it is scanned
// again; a mark at its end has it scanned to no end should it still be there then.
//
// Index
//   - Finding events:  queueStart, queueCornersBorn, queueNext
//   - Checking:        queueScanCheck, queueScanChecks, queueScanMismatches, queueOutlived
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

//----------------------------------------------------------------------------------
// Checking
//----------------------------------------------------------------------------------
extern bool queueScanCheck;                            // tests: every scan's list is checked against the full test of every edge held
extern int64_t queueScanChecks;                        // scans checked so far
extern int64_t queueScanMismatches;                    // scans whose list differs from that test's
extern int64_t queueOutlived;                          // reflex corners found still there at the end of their list
