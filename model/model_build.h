// model_build.h: what the steps of one model build share: the plan graph, the plane of each
// face and the tolerances of this outline. Only the model's own sources include it.
//
// Index
//   - Planes:   FacePlane, planeHeight, planeGradient
//   - State:    ModelBuild, modelBuild
//   - Corners:  stepGable, cornerAt
//   - Steps:    makeRoofLines, sumRoofFigures, runRoofChecks, failModel
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/plan_graph.h"
#include "model/roof_model.h"

struct RidgeSeg;

//----------------------------------------------------------------------------------
// Planes
//----------------------------------------------------------------------------------
// The roof plane over an outline edge: height = tan(slope) times the distance from the
// edge's line, measured toward the inside of the outline.
struct FacePlane {
    Point2 origin;                                     // start corner of the edge
    Point2 inward;                                     // unit normal of the edge, toward the inside
    Point2 along;                                      // unit direction of the edge
    double slope;                                      // radians
    double tanSlope;                                   // its tangent
    int32_t edge;                                      // outline index of the edge
    bool wall;                                         // a gable: a vertical wall, no roof plane (tanSlope 0)
};

inline double planeHeight(const FacePlane &f, const Point2 &p)
{
    return f.tanSlope * ((p.x - f.origin.x) * f.inward.x + (p.y - f.origin.y) * f.inward.y);
}
inline Point2 planeGradient(const FacePlane &f) { return {f.tanSlope * f.inward.x, f.tanSlope * f.inward.y}; } // uphill, per unit

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
struct ModelBuild {
    PlanGraph graph;                                   // the subdivision of outline and ridges
    std::vector<FacePlane> edgePlanes;                 // per outline edge (by outline index); tanSlope 0 for a repeated corner
    std::vector<uint8_t> edgeKept;                     // per outline edge: it has a length (not a repeated corner)
    std::vector<Point2> edgeStart, edgeEnd;            // per outline edge: its corners
    std::vector<int32_t> faceOfCycle;                  // per graph cycle: the model face, -1 for none
    std::vector<int32_t> faceCycle;                    // per model face: its graph cycle
    std::vector<FacePlane> facePlanes;                 // per model face: the plane it lies in
    std::vector<int32_t> cornerVertex;                 // per half-edge: model vertex of its cycle's corner at its origin, -1 outside the roof
    std::vector<int32_t> pointOfVertex;                // per model vertex: the graph vertex it stands on
    std::vector<int32_t> groundAt;                     // per graph vertex: a model vertex there at the eaves' height, -1 none yet
    std::vector<int32_t> footprintPoints;              // the outside cycle's graph vertices, in its order
    std::vector<double> heightLow, heightHigh;         // per model vertex: lowest and highest height its faces give
    std::vector<const RidgeSeg *> ridgeRecords;        // the ridges by position in the list
    double lengthTol;                                  // joins points, judges lengths
    double heightTol;                                  // judges heights (the length tolerance times the steepest tangent)
    double areaTol;                                    // judges areas
    bool outlineCounterClockwise;                      // outline's positive turn in the world's x-right, y-up sums
};
extern ModelBuild modelBuild;                          // the last build's working state

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A graph line that is a step (a gable's wall between a lower and a higher roof inside the
// building): the outline index its record names as the gable, else -1. Faces on either side
// of a step keep their own corners where their heights differ.
int32_t stepGable(const PlanEdge &e);
// The model vertex of the corner of h's cycle at graph vertex p, an end of h; -1 outside the roof.
int32_t cornerAt(int32_t h, int32_t p);
// A model vertex at graph vertex p at the eaves' height: one of the faces' corners there, or a
// copy made for the walls and the footprint.
int32_t groundVertex(int32_t p);

//----------------------------------------------------------------------------------
// Steps
//----------------------------------------------------------------------------------
void makeRoofLines();                                  // ridges, hips, valleys and eaves of roofModel
void makeRoofWalls();                                  // the gable walls, their verges, the footprint at the eaves
void sumRoofFigures();                                 // per-face and whole-roof figures
void runRoofChecks();                                  // the self-checks, into roofModel.checks and message
void noteModelFailure(const std::string &what);        // checksPassed false; the first failure's text is kept
bool planesIdentical(const FacePlane &p, const FacePlane &q, double tol); // one line, one side, one slope
