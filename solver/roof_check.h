// roof_check.h: the ridge table of a solve and the check that every solve makes of its roof:
// each ridge end lies on both planes of its ridge at the sweep it was made at.
//
// Index
//   - Ridge table:  EngineRidge
//   - Check:        roofResidual, roofChecks
#pragma once
#include <cstdint>
#include <vector>

#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// Ridge table
//----------------------------------------------------------------------------------
struct EngineRidge {
    RidgeSeg *seg;                                     // the ridge in the ridges list
    int32_t leftPlane, rightPlane;                     // planes of the engine on either side
    double startSweep, endSweep;                       // where its ends were made
    bool atOneSweep;                                   // planes met along it at one sweep (a fold, a finished loop, a steeper edge)
};

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
// The larger distance of point p from planes a and b at sweep t (plan view); infinite when
// p or t is not a finite number.
double endResidual(const Point2 &p, double sweep, int32_t a, int32_t b);
// The largest distance of a ridge end from either of its planes at its sweep (plan view).
double roofResidual(const std::vector<EngineRidge> &table);
// Every residual within the shared tolerance of the outline's size, and every end finite.
bool roofChecks(const std::vector<EngineRidge> &table, double size);
