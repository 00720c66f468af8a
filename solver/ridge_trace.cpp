// ridge_trace.cpp: ridges of the corners and of planes meeting at one sweep, with their labels.
//
// Index
//   - Ridges
//   - Levels
#include "ridge_trace.h"

#include <algorithm>  // Required for: std::sort
#include <cmath>      // Required for: fabs()

#include "document/outline_document.h"
#include "solver/skeleton_engine.h"
#include "document/solve_modes.h"
#include "solver/wall_steps.h"
#include "solver/wavefront_state.h"

//----------------------------------------------------------------------------------
// Ridges
//----------------------------------------------------------------------------------
// Which of planes a and b lies left of p->q as seen on the screen (y down), given a vector
// from the ridge toward a's side.
static void labelSides(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, int32_t &left, int32_t &right)
{
    double lx = q.y - p.y, ly = -(q.x - p.x);          // left of the direction on the screen
    bool aLeft = towardA.x * lx + towardA.y * ly > 0.0;
    left = aLeft ? a : b;
    right = aLeft ? b : a;
}

static void setLabels(EngineRidge &r)
{
    r.seg->leftEdge = planeOf(r.leftPlane).edge;
    r.seg->rightEdge = planeOf(r.rightPlane).edge;
}

bool ridgeLongEnough(const Point2 &p, const Point2 &q)
{
    return std::fabs(p.x - q.x) > wavefront.lengthTol || std::fabs(p.y - q.y) > wavefront.lengthTol;
}

// One of the planes is a gable's wall: the line lies on the gable's line (a verge), no ridge.
static bool onGable(int32_t a, int32_t b) { return planeOf(a).speed == 0.0 || planeOf(b).speed == 0.0; }

// A ridge along which planes a and b meet at one sweep (a fold's overlap, a finished loop,
// the steeper of two collinear edges).
void emitLineRidge(const Point2 &p, const Point2 &q, int32_t a, const Point2 &towardA, int32_t b, double sweep)
{
    if (onGable(a, b)) {
        traceWallLine(p, q, a, towardA, b, sweep);     // on the wall's line: a verge, or a step beyond its edge
        return;
    }
    if (!ridgeLongEnough(p, q)) return;
    EngineRidge r;
    r.seg = addRidge(p, q);
    labelSides(p, q, a, towardA, b, r.leftPlane, r.rightPlane);
    r.startSweep = r.endSweep = sweep;
    r.atOneSweep = true;
    setLabels(r);
    engineRidges.push_back(r);
}

// The corner's ridge from its birth to sweep t: made (when it has length, or when asked at
// the first level the corner moves in), or its end moved on.
void traceCorner(WavefrontVertex &v, double t, bool make)
{
    Point2 p = vertexAt(v, v.birth), q = vertexAt(v, t);
    if (v.ridge < 0) {
        if (!make && !ridgeLongEnough(p, q)) return;
        if (onGable(v.left, v.right)) return;          // a corner sliding along a gable: traced as the wall's, when it leaves
        EngineRidge r;
        r.seg = addRidge(p, q);
        const WavefrontPlane &a = planeOf(v.left), &b = planeOf(v.right);
        labelSides(p, q, v.left, {-a.dir.x - b.dir.x, -a.dir.y - b.dir.y}, v.right, r.leftPlane, r.rightPlane);
        r.startSweep = v.birth;
        r.endSweep = t;
        r.atOneSweep = false;
        setLabels(r);
        v.ridge = static_cast<int32_t>(engineRidges.size());
        engineRidges.push_back(r);
        return;
    }
    EngineRidge &r = engineRidges[static_cast<size_t>(v.ridge)];
    Point2 old = r.seg->line.end;
    r.seg->line.end = q;
    r.endSweep = t;
    if (progressMode && solverHooks.ridgeMoved != nullptr) solverHooks.ridgeMoved(r.seg, old);
}

//----------------------------------------------------------------------------------
// Levels
//----------------------------------------------------------------------------------
std::vector<int32_t> unmovedCorners;                   // corners born since the last level began
bool outlineRingReversed = false;                      // the outline ring was reversed for the engine

// Progress mode: every corner's ridge grown to sweep t.
void growRidges(double t)
{
    int32_t n = static_cast<int32_t>(wavefront.vertices.size());
    for (int32_t v = 0; v < n; v++)
        if (vertexOf(v).alive && !vertexOf(v).degenerate) traceCorner(vertexRef(v), t);
}

// The corners born at the last level start their ridges now, as they first move, in the
// order of the outline edges they follow (the edge that ends at each corner).
static int32_t outlineOrder(int32_t v)
{
    const WavefrontVertex &a = vertexOf(v);
    return planeOf(outlineRingReversed ? a.right : a.left).edge;
}

void startRidges()
{
    std::sort(unmovedCorners.begin(), unmovedCorners.end(), [](int32_t a, int32_t b) {
        int32_t ka = outlineOrder(a), kb = outlineOrder(b);
        return ka != kb ? ka < kb : a < b;
    });
    for (int32_t v : unmovedCorners)
        if (vertexOf(v).alive && vertexOf(v).ridge < 0) traceCorner(vertexRef(v), wavefront.now, true);
    unmovedCorners.clear();
}
