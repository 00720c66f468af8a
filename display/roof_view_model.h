// roof_view_model.h: the designer's roof model: the model of the roof of the last solve, built
// from the document's outline and ridges into the one builder the designer keeps, for the 3D
// view and the slot export.
//
// Index
//   - The designer's model:  buildDesignerRoofModel, designerRoofModel
#pragma once
#include "model/roof_model.h"

//----------------------------------------------------------------------------------
// The designer's model
//----------------------------------------------------------------------------------
// Builds the model of the outline and ridges on the screen (the builder's memory kept for the
// next build) and gives it; built is false when no roof could be traced from them.
const RoofModel &buildDesignerRoofModel();
const RoofModel &designerRoofModel();                  // the last one built (none built yet: an empty model)
