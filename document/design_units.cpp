// design_units.cpp: the designer's unit of length and the world unit's size in metres.
//
// Index
//   - State
//   - The unit
//   - Conversions
#include "document/design_units.h"

#include <cmath>    // Required for: std::fabs()
#include <cstring>  // Required for: std::strcmp()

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

uint8_t nextDesignUnit(uint8_t unit) { return static_cast<uint8_t>((unit + 1) % DesignUnitCount); }

bool designUnitFromName(const char *name, uint8_t &unit)
{
    if (name == nullptr) return false;
    for (uint8_t u = 0; u < DesignUnitCount; ++u)
        if (std::strcmp(name, designUnitName(u)) == 0) {
            unit = u;
            return true;
        }
    return false;
}

// A file's UNIT is written from a double, so a centimetre comes back as 0.01 give or take its
// last bits: a relative tolerance far below any other unit's difference.
bool designUnitOfMetres(double metres, uint8_t &unit)
{
    for (uint8_t u = 0; u < DesignUnitCount; ++u)
        if (std::fabs(metres - designUnitMetres(u)) <= 1e-12 * designUnitMetres(u)) {
            unit = u;
            return true;
        }
    return false;
}

//----------------------------------------------------------------------------------
// Conversions
//----------------------------------------------------------------------------------
double worldFromDesign(double length) { return length * designUnitMetres(designUnit) / metresPerWorldUnit; }

double designFromWorld(double length) { return length * metresPerWorldUnit / designUnitMetres(designUnit); }

double worldFromMetres(double length) { return length / metresPerWorldUnit; }

double metresFromWorld(double length) { return length * metresPerWorldUnit; }
