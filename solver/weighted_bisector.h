// weighted_bisector.h: the line along which a corner travels as its two edges move inward
// at the speeds their slopes give them.
//
// Index
//   - Line coefficients:  LineCoef, coefOf, intersectCoef (the arithmetic of intersectSegments)
//   - Bisectors:          weightedBisector, weightedBisectorCoef, makeCornerBisector
#pragma once
#include "solver/roof_records.h"

//----------------------------------------------------------------------------------
// Line coefficients
//----------------------------------------------------------------------------------
// a x + b y + c = 0, computed once per line so that the event search does not redo it for
// every candidate; the arithmetic is that of lineCoefficients and intersectSegments.
struct LineCoef {
    double a, b, c;
};

LineCoef coefOf(const LineSeg &seg);                   // lineCoefficients in one record
// intersectSegments(s, t, checkRange = false) on given coefficients: same result, same point
// (s.start for parallel lines), but into `point` and `parallel` instead of the shared result.
bool intersectCoef(const LineSeg &s, const LineCoef &cs, const LineCoef &ct, Point2 &point, bool &parallel);

//----------------------------------------------------------------------------------
// Bisectors
//----------------------------------------------------------------------------------
bool weightedBisector(const OutlineEdge &first, const OutlineEdge &second, LineSeg &out, bool directed); // false: no bisector
// weightedBisector with the two edge lines' coefficients given.
bool weightedBisectorCoef(const OutlineEdge &first, const OutlineEdge &second, const LineCoef &c1, const LineCoef &c2,
                          LineSeg &out, bool directed);
BisectorRec *makeCornerBisector(OutlineEdge &first, OutlineEdge &second); // new record, linked into both edges
