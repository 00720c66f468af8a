// solver_hooks.h: the only way a solve reaches the program around it. The designer sets the
// hooks at start-up; the batch tool, the tests and the benchmarks leave them empty, and a
// solve then runs silent. The solver includes no header of the designer.
//
// Index
//   - Modes:  debugMode, progressMode (toggled by the designer, read by the solver)
//   - Hooks:  SolverHooks, solverHooks
//   - Calls from the solver: solveAbandoned, pollInput
#pragma once
#include <cstdint>

#include "foundation/geometry.h"

struct RidgeSeg;

//----------------------------------------------------------------------------------
// Modes
//----------------------------------------------------------------------------------
extern bool debugMode;                                 // the solver shows each level and waits for a key
extern bool progressMode;                              // each ridge is drawn as it grows

//----------------------------------------------------------------------------------
// Hooks (any of them may be null: nothing is called)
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
extern SolverHooks solverHooks;                        // set by the designer at start-up

//----------------------------------------------------------------------------------
// Calls from the solver
//----------------------------------------------------------------------------------
extern bool solveAbandoned;                            // the last input pass answered Esc: the solve ends
bool pollInput();                                      // one input pass through the hook; gives solveAbandoned
