// event_candidates.h: the events that the planes of the wavefront make: an edge that shrinks
// to nothing between its two corners, and a reflex corner that reaches another edge. Every
// candidate's sweep is computed from original planes; it stays right while its corners stay.
//
// Inner header of the engine.
//
// Index
//   - Candidates:  EventKind, EventCandidate, candidateBefore
//   - Computing:   edgeCandidate, splitCandidate
#pragma once
#include <cstdint>

#include "solver/tolerance.h"

struct EngineState;

//----------------------------------------------------------------------------------
// Candidates
//----------------------------------------------------------------------------------
enum EventKind : uint8_t { EdgeEvent = 0, SplitEvent = 1 };

struct EventCandidate {
    double sweep;                                      // where the event happens
    EventKind kind;                                    // edge shrinks away, or a corner reaches an edge
    int32_t corner;                                    // edge event: the edge's start corner; split: the reflex corner
    int32_t edgeStart;                                 // edge event: the end corner; split: the target edge's start
    int32_t edgeEnd;                                   // split: the target edge's end corner (-1 for edge events)
};

// The order of events: by sweep, then edge events first, then by the corners' ids, so that
// the queue and the full search take simultaneous events in one order.
inline bool candidateBefore(const EventCandidate &a, const EventCandidate &b)
{
    if (a.sweep != b.sweep) return a.sweep < b.sweep;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.corner != b.corner) return a.corner < b.corner;
    if (a.edgeStart != b.edgeStart) return a.edgeStart < b.edgeStart;
    return a.edgeEnd < b.edgeEnd;
}

//----------------------------------------------------------------------------------
// Computing (each counts one unit of work)
//----------------------------------------------------------------------------------
// The edge from corner v to its next corner shrinks to nothing: false when it does not.
bool edgeCandidate(EngineState &eng, int32_t v, EventCandidate &out);
// Reflex corner r reaches the edge from corner x to its next corner inside that edge, no
// later than sweep bound (later ones are of no use to the caller and not checked further).
bool splitCandidate(EngineState &eng, int32_t r, int32_t x, EventCandidate &out, double bound = solverNoBound);
// The corners and edge of a candidate are still those of the wavefront.
bool candidateCurrent(EngineState &eng, const EventCandidate &c);
