// event_order.cpp: the order of events at one height.
//
// Index
//   - A corner's motion with the walls
//   - Ties
#include "event_order.h"

#include "solver/engine_state.h"

//----------------------------------------------------------------------------------
// A corner's motion with the walls
//----------------------------------------------------------------------------------
static bool isWall(const WavefrontPlane &p) { return p.speed == 0.0; }

// How far corner v at sweep t moves per unit of the walls' speed. The corner is where its two
// planes' lines stand at t, whatever events made it: n . p = n . base + speed t for each, so
// the change dp solves n . dp = t for each plane that is a wall and n . dp = 0 for the others.
static Point2 wallDrift(const EngineState &eng, const WavefrontVertex &v, double t)
{
    if (v.degenerate) return {0.0, 0.0};
    const WavefrontPlane &l = planeOf(eng, v.left), &r = planeOf(eng, v.right);
    if (!isWall(l) && !isWall(r)) return {0.0, 0.0};
    return solveTwoPlanes(l.normal, r.normal, isWall(l) ? t : 0.0, isWall(r) ? t : 0.0);
}

//----------------------------------------------------------------------------------
// Ties
//----------------------------------------------------------------------------------
double wallRate(const EngineState &eng, const EventCandidate &c)
{
    const WavefrontVertex &a = vertexOf(eng, c.corner);
    if (c.kind == EdgeEvent) {
        // The edge's length u . (pb - pa) reaches 0: its sweep moves by the change of the
        // length over the rate at which it shrinks.
        const WavefrontVertex &b = vertexOf(eng, c.edgeStart);
        const Point2 &u = planeOf(eng, a.right).dir;
        double rate = u.x * (b.velocity.x - a.velocity.x) + u.y * (b.velocity.y - a.velocity.y);
        if (!(rate < 0.0)) return 0.0;                 // an edge of no length, gone as it is made
        Point2 da = wallDrift(eng, a, c.sweep), db = wallDrift(eng, b, c.sweep);
        return -(u.x * (db.x - da.x) + u.y * (db.y - da.y)) / rate;
    }
    // The corner's distance inside the edge's line reaches 0; a wall's line moves itself.
    const WavefrontPlane &pl = planeOf(eng, vertexOf(eng, c.edgeStart).right);
    double rate = pl.normal.x * a.velocity.x + pl.normal.y * a.velocity.y - pl.speed;
    if (!(rate < 0.0)) return 0.0;
    Point2 da = wallDrift(eng, a, c.sweep);
    double change = pl.normal.x * da.x + pl.normal.y * da.y - (isWall(pl) ? c.sweep : 0.0);
    return -change / rate;
}

bool tiedBefore(const TiedEvent &a, const TiedEvent &b)
{
    if (a.rate != b.rate) return a.rate < b.rate;
    // Edges that shrink away go first, whatever the rounding of the sweeps (a corner arriving
    // where an edge has gone finds the corner that took its place); of one kind, the order of
    // candidateBefore, by sweep first.
    if (a.c.kind != b.c.kind) return a.c.kind < b.c.kind;
    return candidateBefore(a.c, b.c);
}

bool tieBefore(const EngineState &eng, const EventCandidate &a, const EventCandidate &b)
{
    return tiedBefore({a, wallRate(eng, a)}, {b, wallRate(eng, b)});
}
