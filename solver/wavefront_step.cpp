// wavefront_step.cpp: the depth figure and the beep.
//
// Index
//   - Depth
//   - Beep
#include "wavefront_step.h"

#include <cstdio>  // Required for: fputc(), fflush()

//----------------------------------------------------------------------------------
// Depth
//----------------------------------------------------------------------------------
int32_t solverDepth = 0;                               // levels under way

//----------------------------------------------------------------------------------
// Beep
//----------------------------------------------------------------------------------
int32_t solverBeeps = 0;                               // for tests and the batch tool

void solverBeep()
{
    solverBeeps++;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}
