// wavefront_step.h: one level of the shrinking wavefront: merge, event search, advance,
// corners and ridges, removal, split, and the recursion to the next event.
#pragma once
#include <cstdint>

#include "solver/roof_records.h"

extern int32_t solverDepth;                            // step calls under way (shown under Scroll Lock)
extern bool solveIncomplete;                           // a step ended stuck or without candidate in this solve

void solveStep(ItemList &wavefront);                   // shrinks the wavefront to nothing (or stops on Esc / stuck)
void splitWavefront(OutlineEdge *q, OutlineEdge *p, ItemList &wavefront); // q's end corner lies on p
