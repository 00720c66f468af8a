// model_build.h (inner): what the steps of one model build share: the plan graph, the plane
// of each face, the tolerances of this outline, and the scratch every step keeps for the next
// build. Only the model's own sources include it.
//
// Index
//   - Planes:   FacePlane, planeHeight, planeGradient
//   - State:    WallPiece, ModelBuild (a RoofModelBuilder's scratch)
//   - Corners:  stepGable, cornerAt, groundVertex
//   - Steps:    makeRoofLines, makeRoofWalls, sumRoofFigures, runRoofChecks, noteModelFailure
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/plan_graph.h"
#include "model/roof_model.h"
#include "solver/roof_solve.h"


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
// One graph line on a gable's line, from the nearer end to the farther one along the gable:
// a piece of the gable edge (its foot on the ground) or of a step (its foot on the lower roof).
struct WallPiece {
    double from, to;                                   // places of its ends along the gable's line
    int32_t p0, p1;                                    // graph vertices of its ends
    int32_t top0, top1;                                // model vertices of the wall's top at them
    int32_t foot0, foot1;                              // model vertices of the wall's foot at them
    int32_t topFace, footFace;                         // the faces on its top and on its foot (-1: the ground)
    bool topLeft;                                      // the top's face lies left of p0->p1 as seen on the screen
    bool onEdge;                                       // a piece of the gable edge itself
};

// The working state of one build, kept by its RoofModelBuilder with its memory for the next.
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
    std::vector<double> flatZ, flatTan;                // per model vertex: its height on its flattest face, and that face's tangent
    std::vector<const RoofRidge *> ridgeRecords;       // the build's ridges by position in its list (the caller's, while it runs)
    double lengthTol;                                  // joins points, judges lengths
    double heightTol;                                  // judges heights (the length tolerance times the steepest tangent)
    double heightPerTan;                               // heightTol of a plane of tangent 1: a height on a plane is a plan distance times its tangent
    double areaTol;                                    // judges areas
    bool outlineCounterClockwise;                      // outline's positive turn in the world's x-right, y-up sums

    // Scratch of the steps, each cleared where it is used.
    PlanScratch plan;                                  // the plan graph's
    std::vector<PlanSegment> segments;                 // the outline's edges and the ridges, as segments
    std::vector<int32_t> pending, nearFaces, gapFaces; // regions cut off from their edges, faces at a corner
    std::vector<PlanEdge> keptEdges;                   // the merge of faces of one plane
    std::vector<int32_t> cornerParent, vertexOfRoot;   // the faces' corners joined into vertices
    std::vector<double> cornerZ;                       // per half-edge: its corner's height on its face's plane
    std::vector<int32_t> edgeFace, eaveStart, eaveEnd; // per outline edge: its face and its eave's ends
    std::vector<uint8_t> walled;                       // per outline edge: a wall stands on it
    std::vector<WallPiece> pieces;                     // one gable's pieces
    std::vector<RoofLine> verges;                      // the walls' verges
    std::vector<int32_t> ring, foot, top;              // one wall's corners
    std::vector<int32_t> seenIn;                       // per graph vertex: the last face that met it, + 1
};

//----------------------------------------------------------------------------------
// Corners
//----------------------------------------------------------------------------------
// A graph line that is a step (a gable's wall between a lower and a higher roof inside the
// building): the outline index its record names as the gable, else -1. Faces on either side
// of a step keep their own corners where their heights differ.
int32_t stepGable(const ModelBuild &b, const PlanEdge &e);
// The model vertex of the corner of h's cycle at graph vertex p, an end of h; -1 outside the roof.
int32_t cornerAt(const ModelBuild &b, int32_t h, int32_t p);
// A model vertex at graph vertex p at the eaves' height: one of the faces' corners there, or a
// copy made for the walls and the footprint.
int32_t groundVertex(ModelBuild &b, RoofModel &m, int32_t p);
// Model vertex v stands at the eaves' height, judged on its flattest face, whose height there
// is the surest (a steep plane's is a plan distance times its large tangent), by that face's
// tangent: not by the steepest plane of the whole roof, which would take the top of a low
// gable wall beside flat planes for the ground.
bool atEaves(const ModelBuild &b, int32_t v);

//----------------------------------------------------------------------------------
// Steps
//----------------------------------------------------------------------------------
void makeRoofLines(ModelBuild &b, RoofModel &m);       // ridges, hips, valleys and eaves
void makeRoofWalls(ModelBuild &b, RoofModel &m);       // the gable walls, their verges, the footprint at the eaves
void sumRoofFigures(RoofModel &m);                     // per-face and whole-roof figures
void runRoofChecks(ModelBuild &b, RoofModel &m);       // the self-checks, into m.checks and m.message
void noteModelFailure(RoofModel &m, const char *what); // checksPassed false; the first failure's text is kept
bool planesIdentical(const FacePlane &p, const FacePlane &q, double tol); // one line, one side, one slope
