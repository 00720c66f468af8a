// view3d_render.h: the roof seen in a parallel (axonometric) projection, drawn into a picture
// of its own: filled faces hidden by a depth buffer, the roof's lines over them.
//
// Index
//   - Camera:      View3dCamera, the angles and zoom a user turns
//   - Projection:  Projection3d, fitProjection, projectPoint
//   - Picture:     View3dPicture, colours, depths and the face of every pixel
//   - Rendering:   View3dRenderer (the renderer's scratch), renderRoof
//
// World coordinates are the designer's: x to the right, y growing downward in plan, z up. At
// azimuth 0 the viewer stands beyond the plan's bottom edge (large y) and looks up the screen;
// at elevation 90 degrees the picture is the plan seen from above, x right and y down.
#pragma once
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "model/class_colours.h"
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Camera
//----------------------------------------------------------------------------------
struct View3dCamera {
    int azimuth;                                       // degrees about the vertical axis, 0-359
    int elevation;                                     // degrees above the ground, 5-90
    int zoomSteps;                                     // the fitted scale times 1.1 to this power
};
constexpr View3dCamera defaultCamera = {30, 35, 0};   // what R and a fresh start give
constexpr int azimuthStep = 15;                        // degrees per left or right arrow
constexpr int elevationStep = 10;                      // degrees per up or down arrow
constexpr int lowestElevation = 5;                     // the view never goes below the eaves' plane
constexpr int highestElevation = 90;                   // straight from above

//----------------------------------------------------------------------------------
// Projection
//----------------------------------------------------------------------------------
struct Projection3d {
    double cosA, sinA;                                 // the azimuth's turn of the plan
    double cosE, sinE;                                 // the elevation's tilt
    double scale;                                      // pixels per world unit
    double centreX, centreY, centreZ;                  // the world point at the picture's centre
    double halfWidth, halfHeight;                      // the picture's centre in pixels
};

struct Projected {
    double u;                                          // picture x, pixels
    double v;                                          // picture y, pixels, growing downward
    double depth;                                      // towards the viewer, in pixels: larger is nearer
};

// The whole roof (or footprint) fits the picture at every azimuth and elevation, so turning
// the view never changes its size; zoomSteps scales that fit.
Projection3d fitProjection(const View3dCamera &camera, const RoofModel *model, const std::vector<Point2> &footprint,
                           int width, int height);
Projected projectPoint(const Projection3d &p, double x, double y, double z);

//----------------------------------------------------------------------------------
// Picture
//----------------------------------------------------------------------------------
constexpr int32_t noFace = -1;                         // background in View3dPicture::face
constexpr int32_t footprintFace = -2;                  // the footprint on the ground
constexpr int32_t wallFace = -3;                       // a gable wall
constexpr uint8_t footprintColour = 8;                 // dark grey
// The line classes in the paper's colours (model/class_colours.h), on the black screen.
constexpr uint8_t ridgeColour3d = lineClassStyle(LineRidge).screenColour;   // level ridges: light red
constexpr uint8_t hipColour3d = lineClassStyle(LineHip).screenColour;       // hips: blue
constexpr uint8_t valleyColour3d = lineClassStyle(LineValley).screenColour; // valleys: light green
constexpr uint8_t eaveColour3d = lineClassStyle(LineEave).screenColour;     // eaves and an unroofed outline: white (black on paper)
constexpr uint8_t vergeColour3d = lineClassStyle(LineVerge).screenColour;   // verges (the tops of the gable walls): yellow (ochre on paper)

struct View3dPicture {
    int width = 0;                                     // pixels
    int height = 0;                                    // pixels
    std::vector<uint8_t> colour;                       // colour numbers, row by row
    std::vector<float> depth;                          // nearest surface drawn; lowest float where none
    std::vector<int32_t> face;                         // the face whose pixel shows, noFace, footprintFace
};

//----------------------------------------------------------------------------------
// Rendering
//----------------------------------------------------------------------------------
struct ScanEdge {
    int firstRow, lastRow;                             // rows whose centre line it crosses
    double u0, v0;                                     // its upper end
    double slope;                                      // u per v
};

// What a render works in, kept by its owner (the view) from render to render with its memory.
struct View3dRenderer {
    std::vector<ScanEdge> scanEdges;                   // the polygon being filled
    std::vector<const ScanEdge *> activeEdges;         // those crossing the row
    std::vector<double> crossings;                     // where they cross it
    std::vector<double> faceGradients;                 // per face, for the slack of lines over it
    double footprintGradient = 0.0;                    // the footprint's
    std::vector<Projected> projected;                  // the footprint's corners, then the model's vertices
    std::vector<Projected> corners;                    // one face's or wall's corners
};

// model: a complete roof, or nullptr for the footprint alone. footprint: the outline's corners
// in order. faceColours: one colour per face of the model (see faceShades). An outline still
// being drawn is not closed: its edges show, no footprint is filled and no closing edge drawn.
void renderRoof(View3dRenderer &renderer, const RoofModel *model, const std::vector<uint8_t> &faceColours, const std::vector<Point2> &footprint,
                const Projection3d &projection, int width, int height, View3dPicture &picture,
                bool footprintClosed = true);
