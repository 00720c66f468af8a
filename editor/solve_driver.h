// solve_driver.h: the designer's solve of its outline: the document's outline goes to the
// engine as one ring, the engine's ridges come back into the document's ridges list.
//
// Index
//   - Beep:          solverBeeps, solverBeep
//   - The observer:  setSolveObserver
//   - Solving:       outlineSolvable, outlineRefusal, solveRoof, takeSolveResult
//   - Words:         solveOutcomeWords (said on the message line when a solve gives no full roof)
#pragma once
#include <cstdint>

#include "document/designer_state.h"                  // lastSolveOutcome: the designer's shared state
#include "editor/refusals.h"                           // RefusalWords
#include "solver/roof_solve.h"  // SolveOutcome, SolveObserver

//----------------------------------------------------------------------------------
// Beep
//----------------------------------------------------------------------------------
extern int32_t solverBeeps;                            // beeps sounded since the program started
void solverBeep();                                     // the bell character on the text console (stderr)

//----------------------------------------------------------------------------------
// The observer
//----------------------------------------------------------------------------------
// The observer every designer solve gets (the solve command's: input passes, progress drawing,
// debug pauses, the panel); null, as in the batch programs and most tests, for a silent solve.
void setSolveObserver(const SolveObserver *observer);
const SolveObserver *solveObserverInUse();             // the one set last (null: silent solves)

//----------------------------------------------------------------------------------
// Solving
//----------------------------------------------------------------------------------
// What is refused without solving: a corner that is not a finite number, a slope out of range, or walls all round.
bool outlineSolvable();
SolveRefusal outlineRefusal();                         // why outlineSolvable refuses; RefusedNothing when it does not
// The roof of outline into ridges, with the designer's Progress and Debug modes; a refusal
// clears the old roof and beeps, a stuck or abandoned solve keeps its partial roof and beeps,
// exhausted memory ends the designer as an exhausted item heap does (status 203). Reuses one
// solver object and its buffers from solve to solve, so a drag step allocates nothing new.
void solveRoof();
// The part of solveRoof after the engine: the result's ridges into ridges, the beep, the
// outcome. The caller has cleared ridges.
void takeSolveResult(const SolveResult &result);

//----------------------------------------------------------------------------------
// Words
//----------------------------------------------------------------------------------
// What the message line says of a solve that ended so (UTF-8 Czech, English); "" for a complete one.
RefusalWords solveOutcomeWords(SolveOutcome outcome, SolveRefusal refusal);
