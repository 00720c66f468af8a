// event_search.cpp: the next event of the wavefront, from every corner against every edge.
//
// Index
//   - Scratch records and cache
//   - Region tests
//   - Event height of one corner against one edge
//   - The search
//
// A candidate is the point at equal roof height above the two edges of a corner and a third
// edge (the target); it counts when it lies in the region that each of the three edges
// sweeps. The smallest such height is the next event. The inner loop takes nothing from the
// heap: it works on two scratch bisector records and on line coefficients computed once per
// search.
#include "event_search.h"

#include <cmath>   // Required for: sqrt()
#include <vector>  // Required for: std::vector (per-search coefficient table, grows only)

#include "solver/solve_driver.h"
#include "solver/solver_hooks.h"
#include "solver/weighted_bisector.h"

//----------------------------------------------------------------------------------
// Scratch records and cache
//----------------------------------------------------------------------------------
static LineSeg scratchRecordA = {};                    // storage behind scratchA
static LineSeg scratchRecordB = {};                    // storage behind scratchB
LineSeg *scratchA = &scratchRecordA;                   // swapped with scratchB, never copied
LineSeg *scratchB = &scratchRecordB;
OutlineEdge *cachedNext = nullptr;                     // cache key: the corner edge of scratchB
OutlineEdge *cachedTarget = nullptr;                   // cache key: the target of scratchB

// The coefficients one search needs of an edge: its own line and its two corner bisectors.
struct EdgeCoefs {
    LineCoef line;                                     // the edge's line
    LineCoef startBis;                                 // bisector of its start corner
    LineCoef endBis;                                   // bisector of its end corner
};

static EdgeCoefs coefsOf(const OutlineEdge &e)
{
    EdgeCoefs k;
    k.line = coefOf(e.line);
    k.startBis = coefOf(e.startBisector->line);
    k.endBis = coefOf(e.endBisector->line);
    return k;
}

//----------------------------------------------------------------------------------
// Region tests
//----------------------------------------------------------------------------------
static inline bool insideHalfPlaneCoef(const Point2 &p, const LineCoef &k, bool positiveSide)
{
    double s = -k.a * p.x - k.b * p.y;
    if (nearlyEqual(s, k.c)) return true;              // on the line
    bool side = positiveSide ? s < k.c : s > k.c;
    return side != outlineClockwise;
}

bool insideHalfPlane(const Point2 &p, const LineSeg &seg, bool positiveSide)
{
    return insideHalfPlaneCoef(p, coefOf(seg), positiveSide);
}

static inline bool insideWedgeCoef(const Point2 &p, const EdgeCoefs &k, WedgePart part)
{
    if (part != EndSideOnly && !insideHalfPlaneCoef(p, k.startBis, true)) return false;
    if (part != StartSideOnly && !insideHalfPlaneCoef(p, k.endBis, false)) return false;
    return insideHalfPlaneCoef(p, k.line, false);
}

bool insideWedge(const Point2 &p, const OutlineEdge &edge, WedgePart part)
{
    if (part != EndSideOnly && !insideHalfPlane(p, edge.startBisector->line, true)) return false;
    if (part != StartSideOnly && !insideHalfPlane(p, edge.endBisector->line, false)) return false;
    return insideHalfPlane(p, edge.line, false);
}

bool bisectorCrossing(const LineSeg &a, const LineSeg &b, Point2 &crossing)
{
    // The directions of weighted bisectors can be tiny (short edges at nearly straight
    // corners): an absolute test on their raw determinant would call crossing lines parallel.
    double ux = a.end.x - a.start.x, uy = a.end.y - a.start.y;
    double vx = b.end.x - b.start.x, vy = b.end.y - b.start.y;
    double lu = std::sqrt(ux * ux + uy * uy);
    double lv = std::sqrt(vx * vx + vy * vy);
    if (!(lu > 1E-150) || !(lv > 1E-150)) return false; // no direction
    ux /= lu;
    uy /= lu;
    vx /= lv;
    vy /= lv;
    double det = ux * vy - uy * vx;                    // sine of the angle between them
    if (nearlyEqual(det, 0.0)) return false;           // parallel bisectors give no event
    double t = ((b.start.x - a.start.x) * vy - (b.start.y - a.start.y) * vx) / det;
    crossing.x = a.start.x + t * ux;
    crossing.y = a.start.y + t * uy;
    return true;
}

//----------------------------------------------------------------------------------
// Event height of one corner against one edge
//----------------------------------------------------------------------------------
static double eventHeightCoef(OutlineEdge *target, OutlineEdge *edge, OutlineEdge *next, const EdgeCoefs &kt,
                              const EdgeCoefs &ke, const EdgeCoefs &kn)
{
    if (edge == target || next == target) return noEvent;
    if (target == cachedTarget && edge == cachedNext) {
        LineSeg *t = scratchA;                         // the last call's (next, target) is this call's (edge, target)
        scratchA = scratchB;
        scratchB = t;
    } else if (!weightedBisectorCoef(*edge, *target, ke.line, kt.line, *scratchA, false)) {
        return noEvent;
    }
    if (!weightedBisectorCoef(*next, *target, kn.line, kt.line, *scratchB, false)) return noEvent;
    cachedNext = next;
    cachedTarget = target;

    Point2 r;
    if (!bisectorCrossing(*scratchA, *scratchB, r)) return noEvent;
    if (!insideWedgeCoef(r, ke, StartSideOnly)) return noEvent;
    if (!insideWedgeCoef(r, kn, EndSideOnly)) return noEvent;
    if (!insideWedgeCoef(r, kt, BothSides)) return noEvent;
    return edgeRoofHeight(r, *target);
}

double eventHeight(OutlineEdge *target, OutlineEdge *edge, OutlineEdge *next)
{
    if (edge == target || next == target) return noEvent; // before the bisector records are read
    return eventHeightCoef(target, edge, next, coefsOf(*target), coefsOf(*edge), coefsOf(*next));
}

//----------------------------------------------------------------------------------
// The search
//----------------------------------------------------------------------------------
static std::vector<OutlineEdge *> searchEdges;         // the wavefront in list order, one search long
static std::vector<EdgeCoefs> searchCoefs;             // their coefficients, same order

double findNextEvent(ItemList &wavefront)
{
    ItemList bisectors;
    listInit(bisectors, ridgeItemSize, bisectorListTag);
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(wavefront); e != nullptr; e = nextAs(e))
        listAppend(bisectors, asItem(makeCornerBisector(*e, *listNextAs(wavefront, e))), false);

    searchEdges.clear();
    searchCoefs.clear();
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(wavefront); e != nullptr; e = nextAs(e)) {
        searchEdges.push_back(e);
        searchCoefs.push_back(coefsOf(*e));
    }

    cachedNext = nullptr;
    cachedTarget = nullptr;
    long double best = noCandidate;
    size_t n = searchEdges.size();
    for (size_t i = 0; i < n; i++) {
        OutlineEdge *q = searchEdges[i];
        for (size_t j = 0; j < n; j++) {
            size_t k = j + 1 == n ? 0 : j + 1;
            double h = eventHeightCoef(q, searchEdges[j], searchEdges[k], searchCoefs[i], searchCoefs[j], searchCoefs[k]);
            if (h != noEvent && h < best) best = h;
        }
        if (pollInput()) break;                        // Esc: the minimum so far
    }
    listClear(bisectors);
    return static_cast<double>(best);
}
