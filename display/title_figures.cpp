// title_figures.cpp: the roof's figures and the view state in the caption language, and the
// window title they go into.
//
// Index
//   - Numbers
//   - Parts
//   - Title
#include "title_figures.h"

#include <cmath>   // Required for: std::isfinite(), std::fabs()
#include <cstdio>  // Required for: std::snprintf()

#include "document/design_units.h"
#include "display/view3d.h"
#include "document/designer_state.h"

//----------------------------------------------------------------------------------
// Numbers
//----------------------------------------------------------------------------------
std::string groupedNumber(double value, bool english, int decimals)
{
    // NaN and both infinities stop here, because their printed form has no digits to group and no
    // point to split at.
    if (!std::isfinite(value)) return "-";
    char digits[64];
    // The sign is left off so that the grouping below counts digits only; decimals must be at
    // least 1, since the split relies on a point in the text.
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::fabs(value));
    std::string text = digits;
    size_t point = text.find('.');
    std::string whole = text.substr(0, point), tenths = text.substr(point + 1);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 28284 gets one at i =
        // 2, giving 28,284, while i > 0 keeps 333333 from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += english ? ',' : ' ';
        grouped += whole[i];
    }
    // The rounded text decides the sign: at one decimal -0.04 prints as 0.0 and loses it, -0.06
    // becomes -0.1.
    bool negative = value < 0.0 && text.find_first_not_of("0.") != std::string::npos; // no "-0.0"
    return (negative ? "-" : "") + grouped + (english ? "." : ",") + tenths;
}

//----------------------------------------------------------------------------------
// Parts
//----------------------------------------------------------------------------------
std::string faceCountText(size_t faces, bool english)
{
    std::string n = std::to_string(faces);
    if (english) return n + (faces == 1 ? " face" : " faces");
    if (faces == 1) return n + " plocha";
    if (faces >= 2 && faces <= 4) return n + " plochy";
    // Zero comes here too, as do 5 and above, 22 included.
    return n + " ploch";
}

std::string roofFiguresText(const RoofModel *roof, bool english)
{
    if (roof == nullptr || !roof->built || roof->faces.empty()) return "";
    const RoofFigures &f = roof->figures;
    // Lengths take m once, areas twice and the volume three times: with m = 0.01, an area of
    // 282843 square units shows as 28.3.
    double m = metresPerWorldUnit;                     // the model is in world units; the title speaks metres
    std::string text = faceCountText(roof->faces.size(), english);
    text += english ? ", roof " : ", st\u0159echa ";
    text += groupedNumber(f.roofArea * m * m, english) + " m\u00b2";
    text += english ? ", plan " : ", p\u016fdorys ";
    text += groupedNumber(f.planArea * m * m, english) + " m\u00b2";
    text += english ? ", height " : ", v\u00fd\u0161ka ";
    text += groupedNumber(f.height * m, english) + " m";
    text += english ? ", volume " : ", objem ";
    text += groupedNumber(f.volume * m * m * m, english, 2) + " m\u00b3"; // a roofer orders by the tenth of a cubic metre and more
    return text;
}

std::string viewStateText(uint8_t state, bool english)
{
    switch (state) {
    case PlanWithInset: return english ? "plan + 3D" : "p\u016fdorys + 3D";
    case Full3d: return "3D";
    // PlanOnly lands here, and the empty text makes titleFigures leave out the separator as well.
    default: return "";
    }
}

//----------------------------------------------------------------------------------
// Title
//----------------------------------------------------------------------------------
const char *const titleSeparator = " \u2013 ";

std::string titleFigures()
{
    std::string text;
    // During a solve currentRoof returns the roof last shown, so its figures stay in the title; at
    // other times the call may rebuild the model if the outline or ridges changed.
    std::string figures = roofFiguresText(currentRoof(), englishUi);
    if (!figures.empty()) text += titleSeparator + figures;
    std::string state = viewStateText(view3dState, englishUi);
    if (!state.empty()) text += titleSeparator + state;
    return text;
}
