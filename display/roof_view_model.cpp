// roof_view_model.cpp: the designer's roof model, built from the document's views of its
// outline and ridges.
//
// Index
//   - State
//   - The designer's model
#include "display/roof_view_model.h"

#include <vector>  // Required for: the rings and ridges kept between builds

#include "document/outline_document.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
static RoofModelBuilder builder;                       // the designer's model and its scratch, kept from build to build
static std::vector<RoofRing> modelRings;               // the outline as rings, its room kept: a drag step allocates nothing
static std::vector<RoofRidge> modelRidges;             // the ridges as plain records, likewise

//----------------------------------------------------------------------------------
// The designer's model
//----------------------------------------------------------------------------------
// The document's outline and ridges are read here alone, as rings and plain ridge records.
const RoofModel &buildDesignerRoofModel()
{
    documentRingsInto(modelRings);
    documentRidgesInto(modelRidges);
    return buildRoofModel(builder, modelRings, modelRidges);
}

const RoofModel &designerRoofModel() { return builder.model; }
