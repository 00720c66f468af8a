// dimension_labels.h: the length of every outline edge written beside its middle in the plan,
// in the designer's unit, while the labels are on (key M).
//
// Index
//   - PlanText, dimensionLabels, dimensionLabelText
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One text the plan's overlay draws.
struct PlanText {
    int x, y;                                          // its top-left corner, drawing-area pixels
    uint8_t colour;                                    // its colour
    bool boxed;                                        // on a filled box, as the input field
    std::string text;                                  // code page 852
    bool operator==(const PlanText &o) const { return x == o.x && y == o.y && colour == o.colour && boxed == o.boxed && text == o.text; }
};

std::string dimensionLabelText(double worldLength);    // "12.00" in the designer's unit, no unit name
// A label for every edge whose middle lies in the drawing area, beside the edge on its outer
// side; none while the labels are off. Edges of no length on the screen carry none.
std::vector<PlanText> dimensionLabels();
