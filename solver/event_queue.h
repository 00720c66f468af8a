// event_queue.h: the next event from kept candidates. Edge events come from each edge's two
// corners, split events from each reflex corner's best edge; a candidate whose corners have
// been replaced since is dropped when it comes up (lazy invalidation). After an event only
// what it touched is computed again: the new corners' edges and splits, and every reflex
// corner against the edges that have a new corner. A reflex corner's splits are looked for
// only up to its end, the first event that shrinks away one of its two edges: a split after
// that would find it gone. When an edge beside it changes, so may its end, and it is scanned
// again; a mark at its end has it scanned to no end should it still be there then. The
// events of one height (within the length tolerance) are gathered into a tie of their own and
// taken in the order of event_order.h.
//
// On outlines of many corners the edges a reflex corner is tried against come from the split
// index (solver/split_index.h): the edges whose swept regions lie near its path, up to the end
// of the index's sweep window; its list then ends at the window's end at the latest, and a mark
// there has it scanned again in the next window. An edge that changes is tried against the
// reflex corners whose paths lie near its region.
//
// Inner header of the engine.
//
// Index
//   - The queue's state:  SplitList, EdgeRow, ReflexRow, EventQueue
//   - Finding events:     queueStart, queueCornersBorn, queueNext, queuePutBack
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/event_candidates.h"
#include "solver/event_order.h"

struct EngineState;

//----------------------------------------------------------------------------------
// The queue's state
//----------------------------------------------------------------------------------
// Each reflex corner keeps its few best split candidates, and a threshold: every current
// candidate that comes before the threshold is among them. When its best goes stale the next
// current one takes its place; only when none is left is every edge tried again.
constexpr int keptSplits = 6;                          // candidates kept per reflex corner

struct SplitList {
    EventCandidate kept[keptSplits];                   // in event order
    int count;                                         // how many are kept
    bool bounded;                                      // candidates at or after threshold were left out
    EventCandidate threshold;                          // the first one left out
    bool atWindow;                                     // it ended at the split index's window, before the corner's end
};

// The edges of the live corners (each corner's edge to its next), for the quick first test of
// a reflex corner against every edge: the plane's line and speed. Four edges side by side, so
// that the test runs over four at once: edge i is lane i % 4 of block i / 4, and its corner is
// liveCorners[i]. Lanes past the last edge hold finite numbers (zeros or an edge dropped).
constexpr int edgeLanes = 4;                           // edges in one block

struct EdgeRow {
    double nx[edgeLanes], ny[edgeLanes];               // the planes' normals
    double speed[edgeLanes];                           // ... speeds
    double bx[edgeLanes], by[edgeLanes];               // ... base points
};

// The reflex corners in one compact table, for the quick first test of every corner against
// each edge an event changed: its birth point, birth, motion and the sweep it needs to beat.
// Four corners side by side as the edges are: row i is lane i % 4 of block i / 4.
struct ReflexRow {
    double px[edgeLanes], py[edgeLanes];               // birth points (on their planes)
    double birth[edgeLanes];                           // ... sweeps
    double vx[edgeLanes], vy[edgeLanes];               // velocities
    double bound[edgeLanes];                           // thresholds
    double until[edgeLanes];                           // the ends of their last scans: their paths in the index reach that far
    int32_t id[edgeLanes];                             // the corners
};

struct EventQueue {
    std::vector<EventCandidate> heap;                  // min-heap by candidateBefore
    std::vector<int32_t> touchedEdges;                 // scratch: start corners of edges with a new corner
    std::vector<int32_t> bornSorted;                   // scratch: the corners an event bore, in order
    std::vector<int32_t> liveCorners;                  // the corners of the wavefront, dead ones dropped now and then
    std::vector<EdgeRow> edgeRows;                     // in the order of liveCorners, four to a block
    size_t liveAtCompaction;                           // its length when dead ones were last dropped
    std::vector<SplitList> splitLists;                 // one per reflex corner that has been scanned
    std::vector<int32_t> splitListOf;                  // per corner: its list, or -1
    std::vector<ReflexRow> reflexRows;                 // live reflex corners (dead ones dropped now and then), four to a block
    size_t reflexCount;                                // the rows in it
    std::vector<int32_t> rowOf;                        // per corner: its row, or -1
    int32_t eventsSinceCompaction;                     // events since dead rows were last dropped
    size_t marksInHeap;                                // of the heap's entries, the marks at the ends of lists
    int32_t windowsIdle;                               // windows of the split index begun since the last event
    bool indexOff;                                     // the split index put aside: every edge is tried
    std::vector<TiedEvent> tied;                       // the candidates at the height of the tie now, a heap by tiedBefore
    std::vector<EventCandidate> tiedEdgeRun, tiedSplitRun; // more of them in a solve without walls: each kind in its order, as the main heap gave them
    size_t tiedEdgeAt, tiedSplitAt;                    // the first of each run not yet taken
    std::vector<EventCandidate> tiedMarks;             // the marks at the ends of scans met there, seen to when it is done
    double tieSweep;                                   // the height of the tie: its first candidate's sweep
    bool walls;                                        // the solve has gables: ties have rates to order them by
};

//----------------------------------------------------------------------------------
// Finding events (the checks of SolveOptions::queueScanCheck count into the solve's stats)
//----------------------------------------------------------------------------------
void queueStart(EngineState &eng);                     // candidates of every corner of the wavefront
void queueCornersBorn(EngineState &eng, const std::vector<int32_t> &born); // after an event: its new corners
bool queueNext(EngineState &eng, EventCandidate &out); // the earliest current event; false when none
void queuePutBack(EngineState &eng, const EventCandidate &c); // a candidate taken by queueNext, not used yet
