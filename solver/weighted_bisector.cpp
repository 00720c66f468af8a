// weighted_bisector.cpp: the slope-weighted bisector of two edges and the corner records.
//
// Index
//   - Line coefficients
//   - Weighted bisector
//   - Corner bisector records
//
// The roof plane of an edge rises distance * tan(slope) above a point, so the planes of two
// edges meet where distance2 / distance1 = tan(slope1) / tan(slope2) = w. Walking along
// u2 - w * u1 (unit directions) from the crossing of the two lines keeps that ratio.
#include "weighted_bisector.h"

#include "foundation/item_heap.h"
#include "solver/solve_driver.h"

//----------------------------------------------------------------------------------
// Line coefficients
//----------------------------------------------------------------------------------
LineCoef coefOf(const LineSeg &seg)
{
    LineCoef k;
    lineCoefficients(seg, k.a, k.b, k.c);
    return k;
}

bool intersectCoef(const LineSeg &s, const LineCoef &cs, const LineCoef &ct, Point2 &point, bool &parallel)
{
    double det = cs.a * ct.b - ct.a * cs.b;
    if (nearlyEqual(det, 0.0)) {
        parallel = true;
        point = s.start;
        return nearlyEqual(ct.b * cs.c, cs.b * ct.c) && nearlyEqual(ct.a * cs.c, cs.a * ct.c); // the lines coincide
    }
    point.y = (ct.a * cs.c - cs.a * ct.c) / det;
    point.x = (cs.b * ct.c - ct.b * cs.c) / det;
    parallel = false;
    return true;
}

//----------------------------------------------------------------------------------
// Weighted bisector
//----------------------------------------------------------------------------------
bool weightedBisectorCoef(const OutlineEdge &first, const OutlineEdge &second, const LineCoef &c1, const LineCoef &c2,
                          LineSeg &out, bool directed)
{
    double w = allSlopesEqual ? 1.0 : first.slopeTan / second.slopeTan;
    // A length of 0 never reaches here from the solver (such edges are removed first); the
    // guard keeps a stray call from dividing by zero.
    double r = first.line.length > 0.0 ? second.line.length / first.line.length : 0.0;
    double t = turnAngle(first.line, second.line);

    bool valid = true;
    if (nearlyEqual(t, static_cast<double>(piL))) {    // same direction
        if (nearlyEqual(w, 1.0)) {
            valid = false;
            r = 0.0;
        } else {
            w = -w;                                    // the base point lies outside the two lines
        }
    } else if (nearlyEqual(t, 0.0)) {                  // opposite directions
        r = 0.0;
    }

    Point2 cross;
    bool parallel;
    bool met = intersectCoef(first.line, c1, c2, cross, parallel);
    // Directions equal or opposite within the angle tolerance, yet a determinant above the
    // absolute one (long edges): the crossing is a rounding artefact far away, and with r = 0
    // the bisector would run along an edge's own line. Such lines are parallel here.
    if (met && !parallel && (nearlyEqual(t, static_cast<double>(piL)) || nearlyEqual(t, 0.0))) met = false;
    if (met) {
        out.start = cross;
    } else {
        // Parallel lines: the point whose distances to second and first are in the ratio w : 1.
        // 1 + w is never 0: w is positive, or minus a weight that is not nearly 1.
        out.start.x = (w * first.line.start.x + second.line.start.x) / (1.0 + w);
        out.start.y = (w * first.line.start.y + second.line.start.y) / (1.0 + w);
    }

    double u = second.line.dx - w * r * first.line.dx;
    double v = second.line.dy - w * r * first.line.dy;
    if (directed) {
        bool s = t > 0.0 && t <= static_cast<double>(piL); // a right-hand turn
        if (s != outlineClockwise) {                   // reflex corner: point into the outline
            u = -u;
            v = -v;
        }
    }
    out.end.x = out.start.x + u;
    out.end.y = out.start.y + v;
    return valid;
}

bool weightedBisector(const OutlineEdge &first, const OutlineEdge &second, LineSeg &out, bool directed)
{
    return weightedBisectorCoef(first, second, coefOf(first.line), coefOf(second.line), out, directed);
}

//----------------------------------------------------------------------------------
// Corner bisector records
//----------------------------------------------------------------------------------
BisectorRec *makeCornerBisector(OutlineEdge &first, OutlineEdge &second)
{
    BisectorRec *rec = static_cast<BisectorRec *>(itemAlloc(ridgeItemSize));
    weightedBisector(first, second, rec->line, true);
    first.endBisector = rec;
    second.startBisector = rec;
    return rec;
}
