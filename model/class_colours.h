// class_colours.h: the colours of the roof's classes, one table for every picture of it: the
// solid's three classes (the roof faces, the gable walls, the footprint) for the OBJ's
// materials and the glTF's, and the five line classes (ridge, hip, valley, eave, verge) for
// the drawings on paper and the designer's 3D view.
//
// A header of the model that the designer's display reads too (constants only).
//
// Index
//   - Solid classes:  ClassColour, classColours
//   - Line classes:   LineClassStyle, lineClassStyles, lineClassStyle
//
// On paper a line class is told by its dash pattern as well as its colour, so that a
// greyscale print keeps ridges, hips, valleys and verges apart. The screen's colour is the
// 16-colour palette's nearest light one to the paper's (the 3D view draws on black, where
// the eaves' black is white), but for the hips: blue, since the light blue is the plan's
// colour for every roof line and a plan line must never be taken for one of the 3D view.
#pragma once
#include <cstdint>

#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Solid classes
//----------------------------------------------------------------------------------
struct ClassColour {
    char name[16];                                     // the material's name (an array: the table needs no relocation)
    double r, g, b;                                    // base colour, linear RGB
};
constexpr int solidClassCount = 3;                     // roof, wall, footprint
constexpr ClassColour classColours[solidClassCount] = {
    {"roof", 0.62, 0.17, 0.10},                        // a tile red
    {"wall", 0.86, 0.84, 0.78},                        // light render
    {"footprint", 0.45, 0.45, 0.45},                   // grey
};

//----------------------------------------------------------------------------------
// Line classes
//----------------------------------------------------------------------------------
constexpr int lineClassCount = 5;                      // RoofLineClass: ridge, hip, valley, eave, verge
constexpr int dashSteps = 4;                           // on, off, on, off (mm); zeros end the pattern

struct LineClassStyle {
    char name[8];                                      // the class's name in the drawings' groups ("ridge")
    double r, g, b;                                    // on white paper, sRGB 0..1
    double width;                                      // printed line width, mm
    double dash[dashSteps];                            // printed dash pattern, mm; all zero: solid
    uint8_t screenColour;                              // the 16-colour palette's index for the 3D view
};
constexpr LineClassStyle lineClassStyles[lineClassCount] = {
    {"ridge", 0.85, 0.00, 0.00, 0.50, {0, 0, 0, 0}, 12},      // red, solid: the level line on top
    {"hip", 0.00, 0.20, 0.90, 0.35, {3.0, 1.2, 0, 0}, 1},     // blue, dashed (the plan's own light blue stays the plan's)
    {"valley", 0.00, 0.55, 0.00, 0.35, {4.0, 1.0, 0.6, 1.0}, 10}, // green, dash and dot
    {"eave", 0.00, 0.00, 0.00, 0.70, {0, 0, 0, 0}, 15},       // black (white on the screen), solid and widest
    {"verge", 0.75, 0.60, 0.00, 0.35, {0.6, 0.9, 0, 0}, 14},  // ochre (yellow on the screen), dotted
};

constexpr const LineClassStyle &lineClassStyle(RoofLineClass kind) { return lineClassStyles[kind < lineClassCount ? kind : LineEave]; }
