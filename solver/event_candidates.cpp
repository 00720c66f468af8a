// event_candidates.cpp: edge and split events from the planes of the corners involved.
//
// Index
//   - Edge events
//   - Split events
//   - Currency
#include "event_candidates.h"

#include <algorithm>                                   // Required for: std::max
#include <cmath>                                       // Required for: fabs()

#include "solver/engine_state.h"
#include "solver/ridge_trace.h"
#include "solver/tolerance.h"

//----------------------------------------------------------------------------------
// Edge events
//----------------------------------------------------------------------------------
bool edgeCandidate(EngineState &eng, int32_t v, EventCandidate &out)
{
    eng.wave.work++;
    const WavefrontVertex &a = vertexOf(eng, v);
    const WavefrontVertex &b = vertexOf(eng, a.next);
    if (a.degenerate || b.degenerate) return false;
    const Point2 &u = planeOf(eng, a.right).dir;
    // The edge's length along its own direction is linear in the sweep.
    double rate = u.x * (b.velocity.x - a.velocity.x) + u.y * (b.velocity.y - a.velocity.y);
    double t0 = std::max(a.birth, b.birth);
    Point2 pa = vertexAt(a, t0), pb = vertexAt(b, t0);
    double length = u.x * (pb.x - pa.x) + u.y * (pb.y - pa.y);
    double sweep;
    if (rate < -closingRateTolerance) {
        sweep = t0 - length / rate;
    } else if (rate <= closingRateTolerance && std::fabs(length) <= eng.wave.lengthTol) {
        // An edge of no length between corners that travel together (the planes beside it
        // are parallel): it is gone as soon as it is made.
        sweep = t0;
    } else if (rate < 0.0) {
        sweep = t0 - length / rate;
    } else {
        return false;                                  // it grows or keeps its length
    }
    out.sweep = std::max(sweep, t0);                   // an edge cannot vanish before its corners exist
    out.kind = EdgeEvent;
    out.corner = v;
    out.edgeStart = a.next;
    out.edgeEnd = -1;
    return true;
}

//----------------------------------------------------------------------------------
// Split events
//----------------------------------------------------------------------------------
// Corner c, born at p, stands on the reflex end corner `end` of an edge whose other plane (the
// end's plane that is not the edge's) is `other`, and closes in on that plane too: moving
// outside both planes of a reflex corner, it leaves the part of the floor that corner's loop
// still covers, so the two corners meet head on now. Corners that an event has just parted
// move apart instead, and so are not taken again.
static bool headOnAtBirth(const EngineState &eng, const WavefrontVertex &c, const Point2 &p, double sweep, int32_t end, int32_t other)
{
    const WavefrontVertex &ce = vertexOf(eng, end);
    if (!ce.reflex || ce.degenerate || end == c.prev || end == c.next) return false;
    if (ridgeLongEnough(eng, vertexAt(ce, sweep), p)) return false; // not at that corner
    const WavefrontPlane &pl = planeOf(eng, other);
    return pl.normal.x * c.velocity.x + pl.normal.y * c.velocity.y - pl.speed < -closingRateTolerance;
}

// A corner that runs fast along its ridge (planes of nearly opposite edges) moves by more than
// the rounding of a sweep per sweep: within the length tolerance of its birth, where its planes
// put it and where it was born (the point its event gave) are both where it stands. True when
// v is such a corner at sweep t; born is then its birth point.
static bool bornJustNow(const EngineState &eng, const WavefrontVertex &v, double t, Point2 &born)
{
    if (!cornerLoose(v) || !(std::fabs(t - v.birth) <= eng.wave.lengthTol)) return false;
    born = vertexAt(v, v.birth);
    return true;
}

bool splitCandidate(EngineState &eng, int32_t r, int32_t x, EventCandidate &out, double bound)
{
    eng.wave.work++;
    const WavefrontVertex &c = vertexOf(eng, r);
    const WavefrontVertex &s = vertexOf(eng, x);
    int32_t y = s.next;
    if (x == r || y == r) return false;                // the corner's own edges
    int32_t e = s.right;
    if (e == c.left || e == c.right) return false;     // the corner runs along that plane
    const WavefrontPlane &pl = planeOf(eng, e);
    double rate = pl.normal.x * c.velocity.x + pl.normal.y * c.velocity.y - pl.speed;
    if (!(rate < 0.0)) return false;                   // it does not close in on the edge's line
    double gap = planeOffset(pl, vertexAt(c, c.birth), c.birth);
    double sweep = c.birth - gap / rate;
    double tol = eng.wave.lengthTol;
    if (sweep < eng.wave.now - tol) return false;      // behind the wavefront
    if (sweep > bound) return false;                   // later than the caller can use
    // A corner born on the line of an edge does not reach it again at once where it stands at
    // one of the edge's ends (a split's or a meeting's corner beside its twin): that would undo
    // the event. Born inside the edge, it does: two opposite edges that came onto one line at
    // one sweep (a strip of the outline's width closing) part the loop there. So does one born
    // on a reflex end corner both of whose planes it runs past: the loop's two pieces would pass
    // through each other, so the corners meet head on.
    bool atBirth = !(sweep > c.birth + tol);
    const WavefrontVertex &t = vertexOf(eng, y);
    // A corner between collinear edges waiting for the end of its level stands still: it
    // bounds its edges only at that level's sweep.
    if ((s.degenerate || t.degenerate) && sweep > eng.wave.now + tol) return false;
    Point2 p = vertexAt(c, sweep), ps = vertexAt(s, sweep), pt = vertexAt(t, sweep);
    double length = pl.dir.x * (pt.x - ps.x) + pl.dir.y * (pt.y - ps.y);
    double along = pl.dir.x * (p.x - ps.x) + pl.dir.y * (p.y - ps.y);
    if (length < -tol || along < -tol || along > length + tol) return false; // outside the edge
    Point2 bp = p, bs = ps, bt = pt;
    bool justBorn = bornJustNow(eng, c, sweep, bp);
    justBorn = bornJustNow(eng, s, sweep, bs) || justBorn;
    justBorn = bornJustNow(eng, t, sweep, bt) || justBorn;
    if (justBorn) {                                    // outside the edge from the birth points: not on it
        double bornLength = pl.dir.x * (bt.x - bs.x) + pl.dir.y * (bt.y - bs.y);
        double bornAlong = pl.dir.x * (bp.x - bs.x) + pl.dir.y * (bp.y - bs.y);
        if (bornLength < -tol || bornAlong < -tol || bornAlong > bornLength + tol) return false;
    }
    if (atBirth && !(along > tol && along < length - tol) && !headOnAtBirth(eng, c, p, sweep, along <= tol ? x : y, along <= tol ? s.left : t.right))
        return false;                                  // at an end, at once
    out.sweep = sweep;
    out.kind = SplitEvent;
    out.corner = r;
    out.edgeStart = x;
    out.edgeEnd = y;
    return true;
}

//----------------------------------------------------------------------------------
// Currency
//----------------------------------------------------------------------------------
bool candidateCurrent(EngineState &eng, const EventCandidate &c)
{
    const WavefrontVertex &v = vertexOf(eng, c.corner);
    if (!v.alive) return false;
    if (c.kind == EdgeEvent) return v.next == c.edgeStart && vertexOf(eng, c.edgeStart).alive;
    const WavefrontVertex &s = vertexOf(eng, c.edgeStart);
    return s.alive && s.next == c.edgeEnd && vertexOf(eng, c.edgeEnd).alive;
}
