// wavefront_step.cpp: placeholder until the solver lands.
#include "wavefront_step.h"

int32_t solverDepth = 0;                               // step calls under way
bool solveIncomplete = false;                          // a step ended stuck in this solve

void solveStep(ItemList &wavefront) { listClear(wavefront); }
void splitWavefront(OutlineEdge *, OutlineEdge *, ItemList &) {}
