// roof_model.h: the roof as a model: one face per roof plane, the lines where the planes
// meet, and a roofer's figures, built from the outline and the ridges of a solve and checked
// against itself.
//
// A public header of the model library.
//
// Index
//   - Records:  Point3, RoofFace, RoofLineClass, RoofLine, RoofFigures, RoofChecks
//   - Model:    RoofModel
//   - Build:    RoofModelBuilder, buildRoofModel
//
// A build reads only its parameters (the rings with their slopes, the ridges of a solve) and
// writes only its builder: any number run at once, on as many threads, each with its own
// builder. It leaves the calling thread's floating-point environment as it found it.
//
// Coordinates are the designer's world units: x to the right, y growing downward (as on the
// screen), z the height above the eaves. Exports turn y round where their format wants it.
// A face's corners run clockwise as seen on the screen (a positive area in the sums of x and
// y as they are). Turning y round keeps that picture, so the exports that do so (OBJ, DXF)
// write the corners the other way round, counter-clockwise from above: normals up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "solver/roof_solve.h"

//----------------------------------------------------------------------------------
// Records
//----------------------------------------------------------------------------------
struct Point3 {
    double x;                                          // world units
    double y;                                          // world units, growing downward
    double z;                                          // height above the eaves
};

struct RoofFace {
    int32_t first;                                     // index of its first corner in faceVertices
    int32_t count;                                     // corners on its boundary, T-junctions included
    int32_t edge;                                      // outline index of the (first) edge it rises from
    int32_t edgeCount;                                 // outline edges on its boundary (collinear, equal slope); 0: the far part of a face pinched at a corner
    double slope;                                      // radians
    double planArea;                                   // area in plan
    double roofArea;                                   // true, sloped area
    Point2 drain;                                      // unit plan direction water runs to
};

enum RoofLineClass : uint8_t { LineRidge, LineHip, LineValley, LineEave, LineVerge };

// The wall of a gable end above the eaves: a vertical face over the gable edge, up to the
// verges where the roof planes meet it (a triangle, or a trapezoid for a shed's high wall).
// Where a reflex corner beside the gable slid along its line into the building, the wall
// continues on that line over the step between the lower roof on the gable's outer side and
// the higher one on its inner side: one wall per run of the line it covers.
struct RoofWall {
    int32_t first;                                     // index of its first corner in wallVertices
    int32_t count;                                     // corners, the ground ones and those on the lower roof included
    int32_t edge;                                      // outline index of the gable edge
    double area;                                       // its true (vertical) area
    Point2 outward;                                    // unit plan normal away from the building
};

struct RoofLine {
    RoofLineClass kind;                                // ridge (level), hip, valley, eave or verge (a roof plane on a gable wall, a step's top and foot too)
    int32_t a;                                         // index of its first end in vertices
    int32_t b;                                         // index of its second end
    double length;                                     // 3D length
    int32_t leftFace;                                  // face left of a->b as seen on the screen, -1 outside the roof
    int32_t rightFace;                                 // face right of a->b, -1 outside the roof
    int32_t edge;                                      // outline index of an eave, or of a verge's gable; -1 for the other lines
};

struct RoofFigures {
    double planArea;                                   // sum of the faces' plan areas
    double roofArea;                                   // sum of the faces' sloped areas
    double ridgeLength;                                // level ridges
    double hipLength;                                  // hips
    double valleyLength;                               // valleys
    double eaveLength;                                 // eaves (the outline but its gables)
    double vergeLength;                                // verges (the gable walls' tops, and their feet over steps)
    double wallArea;                                   // gable walls above the eaves and over steps, apart from the roof
    double height;                                     // highest point above the eaves
    Point3 highest;                                    // where that is (the first such corner)
    double volume;                                     // under the roof, above the eaves' plane
};

// What each self-check found. The gaps are the largest deviations met, in world units (areas
// in square units); a check holds when its gap is within the shared tolerance.
struct RoofChecks {
    bool facesTile;                                    // the faces' plan areas add up to the outline's
    bool facesSimple;                                  // no face meets itself at a corner or along a line
    bool heightsAgree;                                 // a corner shared by faces (not across a step) has one height on all of them
    bool ridgesOnPlanes;                               // each ridge's ends lie on the planes on both its sides; a step's on its gable's line and on each side's plane at that side's height
    bool stepsRise;                                    // each step is lower on its gable's outer side than on its inner side
    bool labelsAgree;                                  // ridges that name their planes name the faces beside them
    double outlineArea;                                // plan area of the outline itself
    double areaGap;                                    // |faces' plan areas - outline's area|
    double heightGap;                                  // largest height difference at a shared corner
    double ridgeGap;                                   // largest height difference at a ridge end
    int32_t labelledRidges;                            // ridges that named both their planes
    int32_t crossings;                                 // places where two drawn lines crossed (split there)
};

//----------------------------------------------------------------------------------
// Model
//----------------------------------------------------------------------------------
struct RoofModel {
    std::vector<Point3> vertices;                      // every distinct corner of the roof, once
    std::vector<int32_t> faceVertices;                 // the faces' boundaries as indices into vertices
    std::vector<RoofFace> faces;                       // one per roof plane
    std::vector<RoofLine> lines;                       // ridges, hips, valleys, eaves, verges
    std::vector<int32_t> wallVertices;                 // the walls' boundaries as indices into vertices
    std::vector<RoofWall> walls;                       // one per run of a gable's line that carries a wall (its edge and steps)
    RoofFigures figures = {};                          // the roof's totals
    bool built = false;                                // a model of a complete roof is here
    bool checksPassed = false;                         // every self-check held
    std::string message;                               // what failed, empty when all held
    RoofChecks checks = {};                            // each self-check on its own
    std::vector<int32_t> footprint;                    // the outline as vertices at the eaves' height, every one on it, counter-clockwise on the screen
    double size = 0.0;                                 // larger side of the outline's bounding box
};

//----------------------------------------------------------------------------------
// Build
//----------------------------------------------------------------------------------
struct ModelBuild;                                     // the steps' scratch (inner: model/model_build.h)

// One build: its model and the scratch it reuses. A repeated build into the same builder
// takes no new memory once its vectors have grown to the largest roof met. Move it, never copy it.
struct RoofModelBuilder {
    std::unique_ptr<ModelBuild> work;                  // made by the first build, kept for the next
    RoofModel model;                                   // of the last buildRoofModel
    RoofModelBuilder();
    ~RoofModelBuilder();
    RoofModelBuilder(RoofModelBuilder &&) noexcept;
    RoofModelBuilder &operator=(RoofModelBuilder &&) noexcept;
};

// The model of the rings' roof with the ridges of its solve, into builder.model, which it
// returns. Ridges are labelled with the rings' edge numbers. model.built is false when no roof
// could be traced (too few edges, a region that rises from no edge or from two lines, a line
// outside the outline, courtyards, exhausted memory); model.checksPassed is false when any
// self-check failed, and model.message says which.
const RoofModel &buildRoofModel(RoofModelBuilder &builder, const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges);
// The same with a builder of its own, for a one-off build.
RoofModel buildRoofModel(const std::vector<RoofRing> &rings, const std::vector<RoofRidge> &ridges);
