// model_harness.h: outlines and ridges for the model tests, set directly or solved.
#pragma once
#include <cmath>
#include <vector>

#include "foundation/fp_env.h"
#include "model/roof_model.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "document/solve_modes.h"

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

// A ridge drawn by hand, labelled with the planes on its sides; wall >= 0 makes it a step of
// that gable (its wall between the lower roof on the gable's outer side and the higher one).
struct HandRidge {
    Point2 p, q;                                       // start and end
    int32_t left, right;                               // outline index of the plane on each side (screen view)
    int32_t wall;                                      // the gable of a step, -1 for a ridge, hip or valley
};

// The outline with ridges drawn by hand in place of a solve.
inline void setRoofByHand(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg, const std::vector<HandRidge> &lines)
{
    setOutline(pts, slopesDeg);
    for (const HandRidge &h : lines) {
        RidgeSeg *r = addRidge(h.p, h.q);
        r->leftEdge = h.left;
        r->rightEdge = h.right;
        r->wallEdge = h.wall;
    }
}

// An L whose reflex corner (100, 100) stands beside a gable.
inline const std::vector<Point2> stepEll = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};

// The L with its edge 2 ((200, 100) to (100, 100)) a gable, worked by hand as the limit of that
// edge's slope going to 90 degrees. Above y = 100 (the gable edge's side) the roof is the upper
// half of the 200 x 200 square's pyramid: hips from (0, 0) and (200, 0) to its top (100, 100) at
// 100, the gable's wall under the right-hand face. The wing below y = 100 is hipped from its
// three edges: the x = 0 and x = 100 planes meet in the ridge x = 50 from y = 100 to 150. The
// reflex corner slid from (100, 100) to (50, 100) as the level rose to 50: along that piece of
// y = 100 the wing's x = 100 face (height 100 - x) lies on the gable's outer side, the x = 0 face
// (height x) on its inner side, and the wall stands between them, from nothing at (50, 100) to
// 100 at (100, 100).
inline const std::vector<HandRidge> stepEllRidges = {
    {{0, 0}, {100, 100}, 0, 5, -1},   {{200, 0}, {100, 100}, 1, 0, -1}, {{100, 100}, {50, 100}, 3, 5, 2},
    {{50, 100}, {50, 150}, 3, 5, -1}, {{0, 200}, {50, 150}, 5, 4, -1}, {{100, 200}, {50, 150}, 4, 3, -1},
};

inline int countLines(RoofLineClass kind)
{
    int n = 0;
    for (const RoofLine &l : roofModel.lines) n += l.kind == kind;
    return n;
}

}  // namespace model_harness
