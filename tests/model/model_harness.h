// model_harness.h: outlines and ridges for the model tests, set directly or solved.
#pragma once
#include <cmath>
#include <vector>

#include "foundation/fp_env.h"
#include "model/roof_model.h"
#include "solver/roof_records.h"
#include "solver/solve_driver.h"
#include "solver/solver_hooks.h"

namespace model_harness {

// Replaces outline by the closed chain through pts; slopes in degrees per edge starting at
// that corner (empty: all 45). Clears ridges.
inline void setOutline(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {})
{
    listClear(outline);
    listClear(ridges);
    allSlopesEqual = true;
    startChain();
    for (size_t i = 0; i < pts.size(); i++) {
        double s = slopesDeg.empty() ? 45.0 : slopesDeg[i];
        if (s != 45.0) allSlopesEqual = false;
        addChainPoint(pts[i].x, pts[i].y, degToRad(s));
    }
    closeChain();
}

// The outline solved silently, with the traps armed as in the designer; true when complete.
inline bool solve(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg = {})
{
    setOutline(pts, slopesDeg);
    progressMode = false;
    debugMode = false;
    fpTrapsArm();
    solveRoof();
    fpTrapsDisarm();
    return lastSolveOutcome == SolveComplete;
}

// A ridge by hand, with its plane labels.
inline void addLabelledRidge(Point2 p, Point2 q, int32_t left, int32_t right)
{
    RidgeSeg *r = addRidge(p, q);
    r->leftEdge = left;
    r->rightEdge = right;
}

inline int countLines(RoofLineClass kind)
{
    int n = 0;
    for (const RoofLine &l : roofModel.lines) n += l.kind == kind;
    return n;
}

}  // namespace model_harness
