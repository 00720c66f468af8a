// design_units.cpp: the designer's unit of length and the world unit's size in metres.
//
// Index
//   - State
//   - The unit
//   - Conversions
#include "document/design_units.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
uint8_t designUnit = UnitMetre;
double metresPerWorldUnit = 1.0;

//----------------------------------------------------------------------------------
// The unit
//----------------------------------------------------------------------------------
double designUnitMetres(uint8_t unit)
{
    switch (unit) {
    case UnitCentimetre: return 0.01;
    case UnitMillimetre: return 0.001;
    default: return 1.0;
    }
}

const char *designUnitName(uint8_t unit)
{
    switch (unit) {
    case UnitCentimetre: return "cm";
    case UnitMillimetre: return "mm";
    default: return "m";
    }
}

//----------------------------------------------------------------------------------
// Conversions
//----------------------------------------------------------------------------------
double worldFromDesign(double length) { return length * designUnitMetres(designUnit) / metresPerWorldUnit; }

double designFromWorld(double length) { return length * metresPerWorldUnit / designUnitMetres(designUnit); }
