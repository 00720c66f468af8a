// document_solve.cpp: the solver tests' outline built in the designer's document and solved
// by the designer's solve driver, for the tests of the designer's own path to the engine.
#include "tests/solver/solver_harness.h"

#include "document/outline_document.h"
#include "editor/solve_driver.h"

void setOutline(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg)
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

std::vector<Seg> ridgeSegs()
{
    std::vector<Seg> out;
    for (RidgeSeg *r = listHeadAs<RidgeSeg>(ridges); r != nullptr; r = nextAs(r)) out.push_back({r->line.start, r->line.end});
    return out;
}

std::vector<Seg> solvedRidges(const std::vector<Point2> &pts, const std::vector<double> &slopesDeg)
{
    setOutline(pts, slopesDeg);
    solveRoof();
    return ridgeSegs();
}

