// view3d_shading.h: the colour of each roof face, from its angle to a fixed light, so that
// neighbouring faces are told apart.
//
// Index
//   - Shades:  the ramp of roof colours, darkest first
//   - Faces:   faceShade, faceShades
//   - Walls:   wallColour
#pragma once
#include <cstdint>
#include <vector>

#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Shades
//----------------------------------------------------------------------------------
constexpr int shadeCount = 4;                          // shades the light chooses from
extern const uint8_t shadeColours[shadeCount];         // red, brown, magenta, light magenta: darkest first
constexpr int spareShadeCount = 3;                     // taken only where a face's neighbours hold all four
extern const uint8_t spareShadeColours[spareShadeCount];

//----------------------------------------------------------------------------------
// Faces
//----------------------------------------------------------------------------------
int faceShade(const RoofFace &face);                   // 0 (away from the light) to shadeCount - 1 (facing it)
// One colour per face: its own shade, or where a neighbour across a shared edge already has
// that colour, the nearest other shade that no neighbour has.
void faceShades(const RoofModel &model, std::vector<uint8_t> &colours);

//----------------------------------------------------------------------------------
// Walls
//----------------------------------------------------------------------------------
constexpr uint8_t litWallColour = 7;                   // a gable wall facing the light: light grey
constexpr uint8_t shadedWallColour = 8;                // one turned from it: dark grey
uint8_t wallColour(const RoofWall &wall);              // by the wall's angle to the light
