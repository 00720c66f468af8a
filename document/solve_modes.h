// solve_modes.h: the designer's solve modes and the solver depth of its panel.
//
// Index
//   - Modes:  debugMode, progressMode (toggled by the designer, given to a solve as options)
//   - Depth:  solverDepth (levels of the solve under way, shown under Scroll Lock)
//
// The designer reaches a solve only through the observer of its options: the modes become the
// options of each solve, and the observer's levelDone sets the depth.
#pragma once
#include <cstdint>


//----------------------------------------------------------------------------------
// Modes
//----------------------------------------------------------------------------------
extern bool debugMode;                                 // a solve shows each level and waits for a key
extern bool progressMode;                              // each ridge is drawn as it grows

//----------------------------------------------------------------------------------
// Depth
//----------------------------------------------------------------------------------
extern int32_t solverDepth;                            // levels of the solve under way (shown under Scroll Lock); 0 after
