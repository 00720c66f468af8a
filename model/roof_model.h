// roof_model.h: the roof as a model: one face per roof plane, the lines where the planes
// meet, and a roofer's figures, built from the outline and the ridges of a solve and checked
// against itself.
//
// Index
//   - Records:  Point3, RoofFace, RoofLineClass, RoofLine, RoofFigures
//   - Model:    RoofModel, roofModel
//   - Build:    buildRoofModel
//
// Coordinates are the designer's world units: x to the right, y growing downward (as on the
// screen), z the height above the eaves. Exports turn y round where their format wants it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/geometry.h"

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
    int32_t edgeCount;                                 // outline edges of its plane (collinear, equal slope)
    double slope;                                      // radians
    double planArea;                                   // area in plan
    double roofArea;                                   // true, sloped area
    Point2 drain;                                      // unit plan direction water runs to
};

enum RoofLineClass : uint8_t { LineRidge, LineHip, LineValley, LineEave };

struct RoofLine {
    RoofLineClass kind;                                // ridge (level), hip, valley or eave
    int32_t a;                                         // index of its first end in vertices
    int32_t b;                                         // index of its second end
    double length;                                     // 3D length
};

struct RoofFigures {
    double planArea;                                   // sum of the faces' plan areas
    double roofArea;                                   // sum of the faces' sloped areas
    double ridgeLength;                                // level ridges
    double hipLength;                                  // hips
    double valleyLength;                               // valleys
    double eaveLength;                                 // eaves (the outline)
    double height;                                     // highest point above the eaves
    double volume;                                     // under the roof, above the eaves' plane
};

//----------------------------------------------------------------------------------
// Model
//----------------------------------------------------------------------------------
struct RoofModel {
    std::vector<Point3> vertices;                      // every distinct corner of the roof, once
    std::vector<int32_t> faceVertices;                 // the faces' boundaries as indices into vertices
    std::vector<RoofFace> faces;                       // one per roof plane
    std::vector<RoofLine> lines;                       // ridges, hips, valleys, eaves
    RoofFigures figures;                               // the roof's totals
    bool built;                                        // a model of a complete roof is here
    bool checksPassed;                                 // every self-check held
    std::string message;                               // what failed, empty when all held
};
extern RoofModel roofModel;                            // the model of the last complete solve

//----------------------------------------------------------------------------------
// Build
//----------------------------------------------------------------------------------
bool buildRoofModel();                                 // from outline and ridges; false when a check fails
