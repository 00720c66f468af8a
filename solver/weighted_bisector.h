// weighted_bisector.h: the line along which a corner travels as its two edges move inward
// at the speeds their slopes give them.
#pragma once
#include "solver/roof_records.h"

bool weightedBisector(const OutlineEdge &first, const OutlineEdge &second, LineSeg &out, bool directed); // false: no bisector
BisectorRec *makeCornerBisector(OutlineEdge &first, OutlineEdge &second); // new record, linked into both edges
