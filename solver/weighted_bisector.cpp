// weighted_bisector.cpp: placeholder until the solver lands.
#include "weighted_bisector.h"

bool weightedBisector(const OutlineEdge &, const OutlineEdge &, LineSeg &out, bool) { out = {}; return false; }
BisectorRec *makeCornerBisector(OutlineEdge &, OutlineEdge &) { return nullptr; }
