// rings.cpp: rings to planes and corners.
//
// Index
//   - Orientation
//   - Planes and corners of a ring
#include "rings.h"

#include <algorithm>                                   // Required for: std::max
#include <cmath>                                       // Required for: sqrt()

#include "solver/engine_state.h"
#include "solver/ridge_trace.h"
#include "solver/wavefront_change.h"

//----------------------------------------------------------------------------------
// Orientation
//----------------------------------------------------------------------------------
static double signedArea(const Ring &ring)
{
    double a = 0.0;
    size_t n = ring.size();
    const Point2 &o = ring[0].start;
    for (size_t i = 0; i < n; i++) {
        const Point2 &p = ring[i].start, &q = ring[(i + 1) % n].start;
        a += (p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y);
    }
    return 0.5 * a;
}

//----------------------------------------------------------------------------------
// Planes and corners of a ring
//----------------------------------------------------------------------------------
// Corners and edges of one ring, interior on the left of every edge; repeated corners dropped.
void addEngineRing(EngineState &eng, const Ring &in, bool outer, int32_t ringIndex, double maxSpeed)
{
    Ring &ring = eng.ringKept;
    ring.clear();
    for (const RingEdge &e : in)
        if (ring.empty() || ridgeLongEnough(eng, ring.back().start, e.start)) ring.push_back(e);
    while (ring.size() > 1 && !ridgeLongEnough(eng, ring.back().start, ring.front().start)) ring.pop_back();
    if (ring.size() < 3) return;
    double area = signedArea(ring);
    bool reverse = outer != (area > 0.0);
    if (ringIndex == 0) eng.trace.outlineRingReversed = reverse;
    if (reverse) {                                     // reverse: edge i runs from corner i+1 to corner i
        Ring &rev = eng.ringReversed;
        rev.clear();
        size_t n = ring.size();
        for (size_t k = 0; k < n; k++) {
            size_t i = n - 1 - k;                      // the edge from corner i+1 back to corner i
            RingEdge e = ring[i];
            e.start = ring[(i + 1) % n].start;
            rev.push_back(e);
        }
        ring.swap(rev);
    }
    size_t n = ring.size();
    int32_t first = static_cast<int32_t>(eng.wave.planes.size());
    for (size_t i = 0; i < n; i++) {
        const Point2 &p = ring[i].start, &q = ring[(i + 1) % n].start;
        double dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
        WavefrontPlane pl;
        pl.base = p;
        pl.dir = {dx / len, dy / len};
        pl.normal = {-pl.dir.y, pl.dir.x};
        pl.slopeTan = ring[i].slopeTan;
        pl.from = 0.0;
        pl.to = len;
        pl.speed = (1.0 / ring[i].slopeTan) / maxSpeed;
        pl.edge = ring[i].edge;
        pl.ring = ringIndex;
        eng.wave.planes.push_back(pl);
    }
    int32_t firstCorner = static_cast<int32_t>(eng.wave.vertices.size());
    int32_t m = static_cast<int32_t>(n);
    for (int32_t i = 0; i < m; i++) {
        int32_t left = first + (i + m - 1) % m, right = first + i;
        int32_t prev = i == 0 ? -1 : firstCorner + i - 1;
        newCorner(eng, left, right, prev, -1, ring[static_cast<size_t>(i)].start, 0.0, true);
    }
    vertexRef(eng, firstCorner).prev = firstCorner + m - 1;
    vertexRef(eng, firstCorner + m - 1).next = firstCorner;
    for (int32_t i = 0; i < m; i++) eng.change.settleWork.push_back(firstCorner + i);
}
