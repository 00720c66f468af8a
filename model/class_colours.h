// class_colours.h: the colours of the solid's three classes (the roof faces, the gable walls,
// the footprint), one table for the OBJ's materials and the glTF's.
//
// An inner header of the model: only the model's own sources include it.
//
// Index
//   - ClassColour, classColours
#pragma once

//----------------------------------------------------------------------------------
// ClassColour, classColours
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
