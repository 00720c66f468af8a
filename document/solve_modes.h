// solve_modes.h: the designer's solve modes and the solver depth of its panel, and the reach
// the engine under the adapter of solver/roof_solve.cpp still has into them.
//
// Index
//   - Modes:  debugMode, progressMode (toggled by the designer, given to a solve as options)
//   - Depth:  solverDepth (levels of the solve under way, shown under Scroll Lock)
//   - The engine's reach: SolverHooks, solverHooks, solveAbandoned, pollInput
//
// The designer reaches a solve only through the observer of its options. The engine's reach
// here is set by solveRings for the length of one solve and put back after it; it goes when
// the engine keeps its whole state in its solver object.
#pragma once
#include <cstdint>

#include "foundation/geometry.h"

struct RidgeSeg;

//----------------------------------------------------------------------------------
// Modes
//----------------------------------------------------------------------------------
extern bool debugMode;                                 // a solve shows each level and waits for a key
extern bool progressMode;                              // each ridge is drawn as it grows

//----------------------------------------------------------------------------------
// Depth
//----------------------------------------------------------------------------------
extern int32_t solverDepth;                            // levels of the solve under way (shown under Scroll Lock); 0 after

//----------------------------------------------------------------------------------
// The engine's reach (any of the functions may be null: nothing is called)
//----------------------------------------------------------------------------------
struct SolverHooks {
    bool (*inputPass)();                               // one input pass; true when Esc abandons the solve
    void (*ridgeAdded)(RidgeSeg *ridge);               // a new ridge at the tail of ridges (progress drawing)
    void (*ridgeMoved)(RidgeSeg *ridge, const Point2 &oldEnd); // its end moved on (progress drawing)
    // Debug mode: the wavefront of a level (and the corner of a split), shown; with wait, the
    // pause that follows. True when Esc during the pause abandons the solve.
    bool (*levelShown)(const LineSeg *wavefront, int32_t count, uint8_t colour,
                       const Point2 *eventPoint, bool wait);
    void (*levelDone)();                               // a level ended: the panel's figures may have changed
};
extern SolverHooks solverHooks;                        // set by solveRings around one solve, empty otherwise

extern bool solveAbandoned;                            // the last input pass answered Esc: the solve ends
bool pollInput();                                      // one input pass through the hook; gives solveAbandoned
