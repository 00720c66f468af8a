// title_figures.h: the roof's figures and the drawing area's state in the window title.
//
// Index
//   - Numbers:  one decimal, thousands grouped as the caption language writes them
//   - Parts:    the face count with its plural, the figures, the view state
//   - Title:    the part after the file name in the window title
//
// The title is UTF-8 (it lies outside the 640x480 screen and its code page).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// Numbers
//----------------------------------------------------------------------------------
std::string groupedNumber(double value, bool english, int decimals = 1); // 28,284.3 / 28 284,3

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
std::string faceCountText(size_t faces, bool english); // 1 face, 4 faces / 1 plocha, 2-4 plochy, 5 ploch
// "4 faces, roof 28,284.3 m², plan 20,000.0 m², height 50.0 m, volume 333,333.3 m³" (the model's
// world units taken as metresPerWorldUnit each); empty without a complete roof.
std::string roofFiguresText(const RoofModel *roof, bool english);
std::string viewStateText(uint8_t state, bool english); // a View3dState: "", "plan + 3D", "3D"

//----------------------------------------------------------------------------------
// Title
//----------------------------------------------------------------------------------
extern const char *const titleSeparator;               // " – " between the title's parts
// What follows the file name: " – figures" and " – view state", each only when there is one.
std::string titleFigures();
