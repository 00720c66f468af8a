// input_field.h: the texts drawn over the plan: the typed input's field and its live readout
// beside the pointer, and the edges' dimension labels. They stand over whatever the plan
// shows and go again without a full redraw: each drawing keeps the pixels it covered.
//
// Index
//   - Texts:    planOverlayTexts
//   - Drawing:  drawTypedOverlay, typedOverlayShown
#pragma once
#include <vector>

#include "display/dimension_labels.h"

//----------------------------------------------------------------------------------
// Texts
//----------------------------------------------------------------------------------
// Everything the overlay shows now: the labels, then the readout and the field below it; none
// while the plan is hidden, and no label or readout over the 3D inset (the field moves beside it).
std::vector<PlanText> planOverlayTexts();

//----------------------------------------------------------------------------------
// Drawing
//----------------------------------------------------------------------------------
// Puts the overlay right after a pass: when its texts changed, or anything drew over them,
// the pixels it covered come back (those not drawn over since) and the texts are drawn anew.
// Nothing is drawn when nothing changed, so an idle designer stays idle.
void drawTypedOverlay();
const std::vector<PlanText> &typedOverlayShown();      // the texts on the screen now (tests read them)
