// design_units.h: the unit the designer types and shows lengths in, and what one world unit
// of the outline is in metres. The file keeps world units; its UNIT line says how many metres
// one is, so a file means the same wherever it is opened.
//
// Index
//   - The unit:        DesignUnit, designUnit, designUnitMetres, designUnitName, nextDesignUnit,
//                      designUnitFromName, designUnitOfMetres
//   - The world:       metresPerWorldUnit
//   - Conversions:     worldFromDesign, designFromWorld, worldFromMetres, metresFromWorld
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// The unit
//----------------------------------------------------------------------------------
enum DesignUnit : uint8_t { UnitMetre = 0, UnitCentimetre = 1, UnitMillimetre = 2, DesignUnitCount = 3 };
extern uint8_t designUnit;                             // a DesignUnit: lengths typed and shown in it
double designUnitMetres(uint8_t unit);                 // metres in one of the unit: 1, 0.01, 0.001
const char *designUnitName(uint8_t unit);              // "m", "cm", "mm"
uint8_t nextDesignUnit(uint8_t unit);                  // m -> cm -> mm -> m (the J key)
bool designUnitFromName(const char *name, uint8_t &unit); // "m", "cm" or "mm" exactly; false for anything else
bool designUnitOfMetres(double metres, uint8_t &unit); // the unit that is this many metres (1, 0.01, 0.001); false: none

//----------------------------------------------------------------------------------
// The world
//----------------------------------------------------------------------------------
extern double metresPerWorldUnit;                      // one world unit of the outline in metres; 1 unless a file said otherwise

//----------------------------------------------------------------------------------
// Conversions
//----------------------------------------------------------------------------------
double worldFromDesign(double length);                 // a length in the designer's unit, in world units
double designFromWorld(double length);                 // a length in world units, in the designer's unit
double worldFromMetres(double length);                 // metres in world units
double metresFromWorld(double length);                 // world units in metres
