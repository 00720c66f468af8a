// wavefront_step.h: what the designer sees of the levels of a solve: the depth figure of the
// status panel and the beep of a solve that ends early.
//
// Index
//   - Depth:  solverDepth
//   - Beep:   solverBeeps, solverBeep
#pragma once
#include <cstdint>

//----------------------------------------------------------------------------------
// Depth
//----------------------------------------------------------------------------------
extern int32_t solverDepth;                            // levels of the solve under way (shown under Scroll Lock); 0 after

//----------------------------------------------------------------------------------
// Beep
//----------------------------------------------------------------------------------
extern int32_t solverBeeps;                            // beeps sounded since the program started
void solverBeep();                                     // the bell character on the text console (stderr)
