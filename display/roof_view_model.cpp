// roof_view_model.cpp: the designer's roof model, built from the document's views of its
// outline and ridges.
//
// Index
//   - State
//   - The designer's model
#include "display/roof_view_model.h"

#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static RoofModelBuilder builder;                       // the designer's model and its scratch, kept from build to build

//----------------------------------------------------------------------------------
// The designer's model
//----------------------------------------------------------------------------------
// The document's outline and ridges are read here alone, as rings and plain ridge records.
const RoofModel &buildDesignerRoofModel() { return buildRoofModel(builder, documentRings(), documentRidges()); }

const RoofModel &designerRoofModel() { return builder.model; }
