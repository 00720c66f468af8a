// wavefront_plane.h: the roof plane of an outline edge, and the corners of the wavefront that
// two planes make. A plane is kept for the whole solve; a corner's position at any height is
// computed from its two planes, never carried over from an earlier level.
//
// Inner header of the engine.
//
// Index
//   - Planes:    WavefrontPlane, planeOffset
//   - Corners:   WavefrontVertex, vertexAt, setVertexMotion
//   - Solving:   solveTwoPlanes, pinnedCorrection, cornerLoose, threePlanePoint, planesParallel
//
// Heights are measured in "sweep" units: the plane of the fastest edge moves inward by one
// unit of length per unit of sweep, a plane of speed s by s. With every slope equal the sweep
// is the roof height itself. A plane of speed 0 would stand vertical above its edge and never
// move inward (a gable end); nothing below assumes that a speed is positive.
#pragma once
#include <cstdint>

#include "foundation/geometry.h"

//----------------------------------------------------------------------------------
// Planes
//----------------------------------------------------------------------------------
struct WavefrontPlane {
    Point2 base;                                       // a point of the edge's line (its start corner)
    Point2 dir;                                        // unit direction of the edge, interior on its left
    Point2 normal;                                     // unit normal toward the interior: (-dir.y, dir.x)
    double speed;                                      // inward travel per unit of sweep, 0..1 (0: vertical)
    double slopeTan;                                   // tan(slope) of the edge
    double from, to;                                   // the outline edge along dir from base (0, its length)
    int32_t edge;                                      // outline index of the edge (the ridge labels)
    int32_t ring;                                      // the ring the edge belongs to
};

// Signed horizontal distance of p inside the plane's line at sweep t (0 on it, > 0 inside).
inline double planeOffset(const WavefrontPlane &pl, const Point2 &p, double t)
{
    return pl.normal.x * (p.x - pl.base.x) + pl.normal.y * (p.y - pl.base.y) - pl.speed * t;
}

// Sweep the plane takes per unit of plan length toward `side` (a unit vector): negative when it
// comes from that side, so of planes meeting on a line at one sweep the one with the least is
// the one that reached that side of the line first. The plane must move (speed > 0).
inline double sweepTowardSide(const WavefrontPlane &pl, const Point2 &side)
{
    return (pl.normal.x * side.x + pl.normal.y * side.y) / pl.speed;
}

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A corner of the wavefront: where the plane of the edge before it (left) meets the plane of
// the edge after it (right). Born at one sweep, alive until an event replaces it; its
// position is origin + shift + (t - birth) * velocity, where origin is its birth point and
// shift the small correction that puts it exactly on both planes.
struct WavefrontVertex {
    int32_t left;                                      // plane of the edge that ends here
    int32_t right;                                     // plane of the edge that starts here
    int32_t prev;                                      // the corner before, in its loop
    int32_t next;                                      // the corner after
    Point2 origin;                                     // birth point
    Point2 shift;                                      // origin + shift lies on both planes at birth
    Point2 velocity;                                   // plan-view travel per unit of sweep
    double birth;                                      // sweep at which it was born
    bool alive;                                        // not yet replaced by an event
    bool reflex;                                       // the wavefront turns right here: splits come from it
    bool degenerate;                                   // its two planes are parallel: no motion of its own
    int32_t ridge;                                     // index of its ridge's record in the result, -1 none yet
};

// The corner's position at sweep t, from its planes.
inline Point2 vertexAt(const WavefrontVertex &v, double t)
{
    double dt = t - v.birth;
    return {v.origin.x + v.shift.x + dt * v.velocity.x, v.origin.y + v.shift.y + dt * v.velocity.y};
}

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
// The point d with n1 . d = k1 and n2 . d = k2 for unit normals n1, n2 that are not parallel,
// solved along their sum and difference so that nearly parallel normals lose no accuracy in
// the direction where the solution is well defined.
Point2 solveTwoPlanes(const Point2 &n1, const Point2 &n2, double k1, double k2);

// The correction x of a point with residuals k1 = n1 . x and k2 = n2 . x on two planes, as
// solveTwoPlanes where the planes pin the point down; along a direction in which nearly
// parallel (or nearly opposite) normals barely pin it, none.
Point2 pinnedCorrection(const Point2 &n1, const Point2 &n2, double k1, double k2);

// The corner runs along its ridge over a thousand times faster than any plane moves (its
// planes' lines cross at a grazing angle: nearly opposite edges, or a very sharp corner), so
// its place at a later sweep, from its two planes alone, carries the sweep's rounding a
// thousand times over.
bool cornerLoose(const WavefrontVertex &v);
// Where the lines of planes a, b and c at sweep t meet (the point of an event of the three),
// from the two whose lines cross most steeply; false when all three run nearly parallel.
bool threePlanePoint(const WavefrontPlane &a, const WavefrontPlane &b, const WavefrontPlane &c, double t, Point2 &at);

// The two planes' edges run parallel (same or opposite direction) within the angle tolerance.
bool planesParallel(const WavefrontPlane &a, const WavefrontPlane &b);

// Sets velocity, shift, reflex and degenerate of v from its planes, origin and birth.
void setVertexMotion(WavefrontVertex &v, const WavefrontPlane &left, const WavefrontPlane &right, bool exactOrigin);
