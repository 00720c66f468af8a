// scale_bar.cpp: lengths in the designer's unit, and the scale bar drawn to the zoom.
//
// Index
//   - Lengths
//   - The bar
#include "scale_bar.h"

#include <cmath>   // Required for: std::pow(), std::floor(), std::log10(), std::isfinite()
#include <cstdio>  // Required for: std::snprintf()

#include "display/czech_text.h"
#include "display/grid_dots.h"
#include "display/pointer.h"
#include "display/view.h"
#include "display/view3d.h"
#include "document/design_units.h"
#include "foundation/fp_env.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Lengths
//----------------------------------------------------------------------------------
std::string lengthInUnitText(double metres)
{
    double value = metres / designUnitMetres(designUnit);
    char text[64];
    int traps = fpTrapsSuspend();                      // the C library's formatting may raise flags of its own
    std::snprintf(text, sizeof text, "%.6g", value);   // 1-2-5 lengths come out whole or with few decimals
    fpTrapsResume(traps);
    return std::string(text) + " " + designUnitName(designUnit);
}

std::string gridStepCaption(bool english)
{
    double metres = metresFromWorld(gridStep());
    return (english ? "Step " : "Krok ") + lengthInUnitText(metres);
}

//----------------------------------------------------------------------------------
// The bar
//----------------------------------------------------------------------------------
double scaleBarMetres(double pixelsPerMetre)
{
    if (!(pixelsPerMetre > 0.0) || !std::isfinite(pixelsPerMetre)) return 0.0;
    static constexpr double mantissas[] = {5.0, 2.0, 1.0};
    for (int exponent = 6; exponent >= -3; --exponent)   // 1000 km down to 1 mm
        for (double m : mantissas) {
            double metres = m * std::pow(10.0, exponent);
            if (metres * pixelsPerMetre <= scaleBarMostPixels) return metres;
        }
    return 0.0;                                        // zoomed in beyond a millimetre per bar
}

void drawScaleBar()
{
    if (planHidden()) return;
    double metres = scaleBarMetres(view.scale / metresPerWorldUnit);
    if (metres <= 0.0) return;
    int length = static_cast<int>(metres * view.scale / metresPerWorldUnit);
    if (length < 1) return;
    int right = scaleBarLeft + length;
    mouseHide();
    gfxSetColor(scaleBarColour);
    gfxSetLineThickness(1);
    gfxLine(scaleBarLeft, scaleBarRow, right, scaleBarRow);
    gfxLine(scaleBarLeft, scaleBarRow - 4, scaleBarLeft, scaleBarRow);
    gfxLine(right, scaleBarRow - 4, right, scaleBarRow);
    gfxSetTextStyle(textFont, 0, 1);
    drawCzechText(scaleBarLeft + 3, scaleBarRow - gfxTextHeight("M") - 4, lengthInUnitText(metres).c_str());
    mouseShow();
}
