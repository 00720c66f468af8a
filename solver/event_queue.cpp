// event_queue.cpp: a heap of event candidates with lazy invalidation.
//
// Index
//   - The heap
//   - Split candidates of one reflex corner
//   - Starting, new corners, the next event
#include "event_queue.h"

#include <algorithm>  // Required for: std::push_heap, std::pop_heap

#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
static std::vector<EventCandidate> heap;               // min-heap by candidateBefore
static std::vector<int32_t> touchedEdges;              // scratch: start corners of edges with a new corner

static bool heapAfter(const EventCandidate &a, const EventCandidate &b) { return candidateBefore(b, a); }

static void push(const EventCandidate &c)
{
    heap.push_back(c);
    std::push_heap(heap.begin(), heap.end(), heapAfter);
}

static void pushEdge(int32_t v)
{
    EventCandidate c;
    if (edgeCandidate(v, c)) push(c);
}

//----------------------------------------------------------------------------------
// Split candidates of one reflex corner
//----------------------------------------------------------------------------------
// The best split of r against every edge of the wavefront.
static void scanSplits(int32_t r)
{
    EventCandidate best = {}, c;
    bool found = false;
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t x = 0; x < n; x++) {
        if (!vertexOf(x).alive) continue;
        if (splitCandidate(r, x, c) && (!found || candidateBefore(c, best))) {
            best = c;
            found = true;
        }
    }
    WavefrontVertex &v = wavefront.vertices[static_cast<size_t>(r)];
    v.bestSplit = found ? best.sweep : 1e308;
    if (found) push(best);
}

// r against one edge: kept when it comes no later than r's best so far.
static void offerSplit(int32_t r, int32_t x)
{
    EventCandidate c;
    WavefrontVertex &v = wavefront.vertices[static_cast<size_t>(r)];
    if (splitCandidate(r, x, c) && c.sweep <= v.bestSplit) {
        v.bestSplit = c.sweep;
        push(c);
    }
}

//----------------------------------------------------------------------------------
// Starting, new corners, the next event
//----------------------------------------------------------------------------------
void queueStart()
{
    heap.clear();
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(v).alive) pushEdge(v);
    for (int32_t r : wavefront.reflexLive) {
        if (vertexOf(r).alive) scanSplits(r);
        if (wavefrontPoll()) return;                   // Esc: the solve ends without these
    }
}

void queueCornersBorn(const std::vector<int32_t> &born)
{
    touchedEdges.clear();
    for (int32_t v : born) {
        const WavefrontVertex &b = vertexOf(v);
        if (!b.alive) continue;
        touchedEdges.push_back(b.prev);
        touchedEdges.push_back(v);
    }
    std::sort(touchedEdges.begin(), touchedEdges.end());
    touchedEdges.erase(std::unique(touchedEdges.begin(), touchedEdges.end()), touchedEdges.end());
    for (int32_t s : touchedEdges) pushEdge(s);
    for (int32_t v : born)
        if (vertexOf(v).alive && vertexOf(v).reflex) scanSplits(v);

    // Every other reflex corner against the edges that changed; the dead ones leave the list.
    std::vector<int32_t> &rl = wavefront.reflexLive;
    size_t kept = 0;
    for (size_t i = 0; i < rl.size(); i++) {
        int32_t r = rl[i];
        if (!vertexOf(r).alive) continue;
        rl[kept++] = r;
        bool isNew = false;
        for (int32_t v : born) isNew = isNew || v == r;
        if (isNew) continue;
        for (int32_t s : touchedEdges)
            if (vertexOf(s).alive) offerSplit(r, s);
    }
    rl.resize(kept);
}

bool queueNext(EventCandidate &out)
{
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), heapAfter);
        EventCandidate c = heap.back();
        heap.pop_back();
        if (candidateCurrent(c)) {
            out = c;
            return true;
        }
        // A split whose edge changed: the corner looks again at every edge.
        if (c.kind == SplitEvent && vertexOf(c.corner).alive && c.sweep <= vertexOf(c.corner).bestSplit) scanSplits(c.corner);
    }
    return false;
}

void queueRelease()
{
    std::vector<EventCandidate>().swap(heap);
    std::vector<int32_t>().swap(touchedEdges);
}
