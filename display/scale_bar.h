// scale_bar.h: the scale bar in the lower-left corner of the drawing area: a round length in
// the designer's unit, drawn to the zoom and labelled ("5 m"), and the texts of lengths in
// that unit which the panel's Krok row shares.
//
// Index
//   - Lengths:  lengthInUnitText, gridStepCaption
//   - The bar:  scaleBarMetres, drawScaleBar
#pragma once
#include <string>

//----------------------------------------------------------------------------------
// Lengths
//----------------------------------------------------------------------------------
std::string lengthInUnitText(double metres);           // in the designer's unit, a decimal point: "0.5 m", "50 cm"
std::string gridStepCaption(bool english);             // "Krok 0.5 m" / "Step 0.5 m": the Krok grid's step at this zoom

//----------------------------------------------------------------------------------
// The bar
//----------------------------------------------------------------------------------
constexpr int scaleBarLeft = 8;                        // drawing-area pixels of the bar's left end
constexpr int scaleBarRow = 470;                       // and of its line
constexpr double scaleBarMostPixels = 120.0;           // the bar is the longest round length up to this
constexpr unsigned char scaleBarColour = 7;            // light grey
double scaleBarMetres(double pixelsPerMetre);          // a 1-2-5 length of 1 mm to 1000 km; 0 when none fits
void drawScaleBar();                                   // in the plan (not in full 3D or under the key table)
