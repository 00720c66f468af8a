// wavefront_step.h: one level of the shrinking wavefront: merge, event search, advance,
// corners and ridges, removal, split, and the recursion to the next event.
//
// Index
//   - Depth and outcome:  solverDepth, solveIncomplete, solveHalted
//   - Guards:             the scale-fitted split tolerance, the height limit, the step budget
//   - Steps:              solveStep, splitWavefront, cornerOnEdge, solverBeep
#pragma once
#include <cstdint>

#include "solver/roof_records.h"

//----------------------------------------------------------------------------------
// Depth and outcome
//----------------------------------------------------------------------------------
extern int32_t solverDepth;                            // step calls under way (shown under Scroll Lock)
extern bool solveIncomplete;                           // a step ended stuck or without candidate in this solve
extern bool solveHalted;                               // the step budget ran out: every level returns

//----------------------------------------------------------------------------------
// Guards, set by the solve driver for each solve
//----------------------------------------------------------------------------------
extern double splitTolerance;                          // world units: a corner this close to an edge touches it
extern double heightLimit;                             // an event above this height cannot be a real one
extern int64_t stepBudget;                             // wavefront steps one solve may take in all
extern int64_t stepsTaken;                             // steps taken so far in this solve
extern int32_t solverBeeps;                            // beeps sounded since the program started

//----------------------------------------------------------------------------------
// Steps
//----------------------------------------------------------------------------------
void solveStep(ItemList &wavefront);                   // shrinks the wavefront to nothing (or stops on Esc / stuck)
void splitWavefront(OutlineEdge *q, OutlineEdge *p, ItemList &wavefront); // q's end corner lies on p
bool cornerOnEdge(const Point2 &x, const LineSeg &edge); // within splitTolerance of the segment, in world units
void solverBeep();                                     // the bell character on the text console (stderr)
